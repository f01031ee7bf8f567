/*
 * Reads a hull from a text with one value per line, moving a shared index, next, through the
 * lines. The lambdas work on that index: value advances it past a good number, sections fills one
 * set of sections, and refuse turns its position into the line reported. The order of the calls is
 * the file's layout, so moving one shifts all that follows.
 */
#include "exchange/formats/carlsson_file.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "exchange/formats/text_file.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/number_text.h"

namespace navo {

namespace {

constexpr float kInchesPerFoot = 12.0f;
constexpr int32_t kMainSections = 5, kBulkheads = 13, kStations = 8;

// The first word of a line as a finite number.
std::optional<float> CarlssonValue(std::string_view Line) {
  std::string text = Trim(std::string(Line));
  text = text.substr(0, text.find_first_of(" \t"));
  const std::optional<long double> v = TextToFloat(text);
  // Finiteness is tested after narrowing, so a number too large for a float is refused as well.
  if (!v || !std::isfinite(static_cast<float>(*v))) return std::nullopt;
  return static_cast<float>(*v);
}

}  // namespace

TNavoCarlssonRead ReadCarlssonFile(std::string_view Text) {
  const std::vector<std::string_view> lines = TextLines(Text);
  size_t next = 0;
  TNavoCarlssonRead result;
  const auto refuse = [&](const std::string& Why) {
    result = {};
    result.Line = static_cast<int32_t>(std::min(next + 1, lines.size() + 1));
    result.Error = Why;
    return result;
  };
  // The value of the next line; a bad one stays the next line, for the refusal to name.
  const auto value = [&]() -> std::optional<float> {
    if (next >= lines.size()) return std::nullopt;
    const std::optional<float> v = CarlssonValue(lines[next]);
    if (v) ++next;
    return v;
  };
  TNavoCarlssonHull& hull = result.Hull;
  const std::optional<float> n = value();
  if (!n) return refuse(GetUserString(lines.empty() ? 1263 : 5102));
  // Every point takes three lines of each of the 18 sections.
  const size_t most = lines.size() / (3 * (kMainSections + kBulkheads));
  if (*n != std::floor(*n) || *n < 2 || *n > static_cast<float>(most)) {
    next = 0;
    return refuse(FormatUserString(5103, {std::to_string(most)}));
  }
  hull.PointsPerSection = static_cast<int32_t>(*n);
  const auto sections = [&](int32_t Count, std::vector<std::vector<T3DCoordinate>>& Out) {
    for (int32_t s = 0; s < Count; ++s) {
      std::vector<T3DCoordinate> section;
      for (int32_t k = 0; k < hull.PointsPerSection; ++k) {
        float v[3];
        for (float& c : v) {
          const std::optional<float> read = value();
          if (!read) return false;
          c = *read / kInchesPerFoot;
        }
        // The file gives half-breadth, height, position: 6, 24 and 120 inches become X 10, Y 0.5,
        // Z 2.
        section.push_back({v[2], v[0], v[1]});
      }
      Out.push_back(std::move(section));
    }
    return true;
  };
  const auto cut = [&] { return refuse(GetUserString(next >= lines.size() ? 1188 : 5104)); };
  if (!sections(kMainSections, hull.Sections)) return cut();
  ++next;
  if (!sections(kBulkheads, hull.Bulkheads)) return cut();
  for (int32_t i = 0; i < kStations; ++i) {
    const std::optional<float> v = value();
    if (!v) return cut();
    hull.Stations.push_back(*v / kInchesPerFoot);
  }
  next += 9;
  // Both texts may be missing: a file that ends before them is still accepted and leaves them
  // empty.
  if (next < lines.size()) hull.Designer = Trim(std::string(lines[next++]));
  if (next < lines.size()) hull.Name = Trim(std::string(lines[next++]));
  // Positions run aft from the foremost point: the model's X runs forward from it.
  const auto turn = [](std::vector<std::vector<T3DCoordinate>>& Sections) {
    // The first point exists, since each set was read in full with at least 2 points per section.
    // Positions 0, 4 and 10 turn into 10, 6 and 0.
    float maxX = Sections.front().front().X;
    for (const auto& s : Sections)
      for (const T3DCoordinate& p : s) maxX = std::max(maxX, p.X);
    for (auto& s : Sections)
      for (T3DCoordinate& p : s) p.X = maxX - p.X;
    return maxX;
  };
  const float maxX = turn(hull.Sections);
  hull.SectionsFront = maxX;
  // Each set is turned about its own largest position, so the two may have different origins.
  hull.BulkheadsFront = turn(hull.Bulkheads);
  result.Ok = true;
  return result;
}

}  // namespace navo
