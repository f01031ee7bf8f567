/*
 * Reads chine curves from a text file into splines, with one current spline that gathers points
 * until an empty line closes it. Closing either moves it into the result or discards it as too
 * short, and then starts a new one. Refusals during reading go through refuse, which empties the
 * list and names the line last read. The unit is passed on without judging its value.
 */
#include "exchange/formats/chine_file.h"

#include <cmath>
#include <fstream>
#include <optional>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/geometry_error.h"
#include "geometry/number_text.h"
#include "foundation/user_string_format.h"

namespace navo {

namespace {

// One point of a chine from Line (upper-cased and trimmed, not empty); none when it
// holds no three finite single-precision numbers.
std::optional<T3DCoordinate> ChinePointOfLine(int32_t LineNr, std::string Line, std::string& Why) {
  float c[3];
  try {
    for (float& value : c) {
      const long double read = ReadFloatFromLine(LineNr, Line);
      value = static_cast<float>(read);
      if (!std::isfinite(value)) {
        Why = GetUserString(5100);
        return std::nullopt;
      }
    }
  } catch (const TNavoGeometryError&) {
    Why = GetUserString(1268);
    return std::nullopt;
  }
  return T3DCoordinate{c[0], c[1], c[2]};
}

}  // namespace

bool TNavoChineFile::Read(const std::string& FileName, TNavoChineFileContents& Contents, std::string& Message) {
  std::ifstream file(FileName, std::ios::binary);
  if (!file) {
    Message = GetUserString(106) + " " + FileName;
    return false;
  }
  Contents = {};
  int32_t lineNr = 0;
  const auto refuse = [&](const std::string& Why) {
    Message = FormatUserString(1180, {std::to_string(lineNr), FileName, Why});
    Contents.Chines.clear();
    return false;
  };
  std::string line;
  ++lineNr;
  if (!std::getline(file, line)) return refuse(GetUserString(1263));
  // The identifier is the line's first word; what follows it is a comment.
  for (char& c : line)
    if (c == '\t') c = ' ';
  line = Trim(line);
  // Without a blank, find gives npos and the whole line is taken; "1 feet" gives 1.
  const std::optional<int32_t> unit = TextToInteger(line.substr(0, line.find(' ')));
  if (!unit) return refuse(GetUserString(5105));
  Contents.Unit = *unit;

  const auto tooMany = [&] { return static_cast<int32_t>(Contents.Chines.size()) > kMaxChines; };
  auto current = std::make_unique<TNavoSpline>();
  const auto close = [&] {
    if (current->NumberOfPoints() >= 2) Contents.Chines.push_back(std::move(current));
    // The move leaves current null, so a new spline is needed before its points are counted again.
    current = std::make_unique<TNavoSpline>();
  };
  while (std::getline(file, line)) {
    ++lineNr;
    for (char& c : line)
      if (c == '\t') c = ' ';
    line = UpperCase(Trim(line));
    // The line is upper-cased by now, so "eof" ends the list too, and whatever follows is not
    // read.
    if (line == "EOF") break;
    if (line.empty()) {
      close();
      // Checked after each close, so the list never grows more than one past the limit.
      if (tooMany()) return refuse(FormatUserString(5106, {std::to_string(kMaxChines)}));
      continue;
    }
    std::string why;
    const std::optional<T3DCoordinate> point = ChinePointOfLine(lineNr, line, why);
    if (!point) return refuse(why);
    // Tested before adding, so a chine may hold exactly the limit and the next point is refused.
    if (current->NumberOfPoints() >= kMaxPointsPerChine)
      return refuse(FormatUserString(5107, {std::to_string(kMaxPointsPerChine)}));
    current->Add(*point);
  }
  // The last chine may end without an empty line; after one, current holds no points and is
  // dropped.
  close();
  if (tooMany()) return refuse(FormatUserString(5106, {std::to_string(kMaxChines)}));
  // This concerns the file as a whole, so the message carries no line number.
  if (Contents.Chines.empty()) {
    Message = FormatUserString(1270, {FileName});
    return false;
  }
  return true;
}

}  // namespace navo
