#include "exchange/formats/michlet_waves.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/number_text.h"
#include "foundation/user_string_format.h"

namespace navo {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295769;

// Splits Text at its line ends ("\n", a "\r" before it dropped).
std::vector<std::string_view> MichletLines(std::string_view Text) {
  std::vector<std::string_view> lines;
  while (!Text.empty()) {
    const size_t end = Text.find('\n');
    std::string_view line = Text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    Text.remove_prefix(end + 1);
  }
  return lines;
}

// The comma-separated fields of Line, blanks around each trimmed. A trailing comma ends
// the list; without it, the rest of the line is the last field.
std::vector<std::string> MichletFields(std::string_view Line) {
  std::vector<std::string> fields;
  while (true) {
    const size_t comma = Line.find(',');
    fields.push_back(Trim(std::string(Line.substr(0, comma))));
    if (comma == std::string_view::npos) break;
    Line.remove_prefix(comma + 1);
    if (Trim(std::string(Line)).empty()) break;
  }
  return fields;
}

class TMichletReader {
 public:
  explicit TMichletReader(std::string_view Text) : FLines(MichletLines(Text)) {}

  TNavoMichletWavesRead Read() {
    TNavoMichletWavesRead result;
    FResult = &result;
    if (FLines.empty()) return Refuse(0, GetUserString(1263));
    const std::string header = Trim(std::string(FLines[0]));
    const bool rectangular = header == "RECTANGULAR PATCH";
    if (!rectangular && header != "SECTORIAL PATCH") return Refuse(1, GetUserString(102));
    if (FLines.size() >= 3) result.Waves.Speed = Trim(std::string(FLines[2]));
    std::optional<int32_t> columns = Count(5);
    if (!columns) return result;
    std::optional<int32_t> rows = Count(7);
    if (!rows) return result;
    const int32_t used = rectangular ? *rows / 2 : *rows - 1;
    if (*columns < 1 || used < 1) return Refuse(*columns < 1 ? 5 : 7, GetUserString(102));
    const int32_t listLine = rectangular ? 13 : 21;
    std::vector<double> positions;
    if (!Values(listLine, 1, *columns, positions)) return result;
    // The rows must all be there: a count beyond the file's lines is refused before
    // anything is sized on it.
    if (static_cast<int64_t>(FLines.size()) < static_cast<int64_t>(listLine) + used)
      return Refuse(static_cast<int32_t>(FLines.size()) + 1, FormatUserString(5153, {std::to_string(used)}));
    std::vector<std::vector<T3DCoordinate>>& out = result.Waves.Rows;
    out.reserve(used);
    for (int32_t r = 0; r < used; ++r) {
      const int32_t lineNr = listLine + 1 + r;
      std::vector<double> values;
      if (!Values(lineNr, 0, *columns + 1, values)) return result;
      // The last row read lies on the centre line.
      const double across = r == used - 1 ? 0.0 : values[0];
      std::vector<T3DCoordinate> row;
      row.reserve(*columns);
      for (int32_t j = 0; j < *columns; ++j) {
        const double z = values[j + 1];
        if (rectangular) {
          row.push_back(Point(positions[j], across, z));
        } else {
          const double angle = -across * kDegreesToRadians;
          row.push_back(Point(positions[j] * std::cos(angle), positions[j] * std::sin(angle), z));
        }
      }
      out.push_back(std::move(row));
    }
    DropFlatEdge(out);
    result.Ok = true;
    return result;
  }

 private:
  TNavoMichletWavesRead& Refuse(int32_t Line, const std::string& Why) {
    FResult->Ok = false;
    FResult->Line = Line;
    FResult->Error = Why;
    FResult->Waves = {};
    return *FResult;
  }

  static T3DCoordinate Point(double X, double Y, double Z) {
    return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)};
  }

  // The count in the third field of line LineNr.
  std::optional<int32_t> Count(int32_t LineNr) {
    if (static_cast<int32_t>(FLines.size()) < LineNr) {
      Refuse(LineNr, GetUserString(5154));
      return std::nullopt;
    }
    const std::vector<std::string> fields = MichletFields(FLines[LineNr - 1]);
    const std::optional<int32_t> count = fields.size() >= 3 ? TextToInteger(fields[2]) : std::nullopt;
    if (!count) Refuse(LineNr, GetUserString(5155));
    return count;
  }

  // Count values from the fields of line LineNr, the first Skip fields left out; false
  // (refused) when the line holds fewer or one is no finite number.
  bool Values(int32_t LineNr, size_t Skip, int32_t Count, std::vector<double>& Out) {
    if (static_cast<int32_t>(FLines.size()) < LineNr) {
      Refuse(LineNr, GetUserString(1188));
      return false;
    }
    const std::vector<std::string> fields = MichletFields(FLines[LineNr - 1]);
    if (fields.size() < Skip + static_cast<size_t>(Count)) {
      Refuse(LineNr, FormatUserString(5156, {std::to_string(Count),
                                             std::to_string(fields.size() > Skip ? fields.size() - Skip : 0)}));
      return false;
    }
    Out.resize(Count);
    for (int32_t i = 0; i < Count; ++i) {
      const std::optional<long double> value = TextToFloat(fields[Skip + i]);
      if (!value || !std::isfinite(static_cast<float>(*value))) {
        Refuse(LineNr, FormatUserString(5157, {fields[Skip + i]}));
        return false;
      }
      Out[i] = static_cast<double>(*value);
    }
    return true;
  }

  // Of the flat rows the patch starts with, all but the last go. Flat rows further on
  // are part of the wave field.
  static void DropFlatEdge(std::vector<std::vector<T3DCoordinate>>& Rows) {
    size_t flat = 0;
    while (flat < Rows.size()) {
      bool isFlat = true;
      for (const T3DCoordinate& p : Rows[flat]) isFlat = isFlat && std::fabs(p.Z) <= kMichletFlatElevation;
      if (!isFlat) break;
      ++flat;
    }
    if (flat > 1) Rows.erase(Rows.begin(), Rows.begin() + static_cast<std::ptrdiff_t>(flat - 1));
  }

  std::vector<std::string_view> FLines;
  TNavoMichletWavesRead* FResult = nullptr;
};

// Files beyond this are taken for something else.
constexpr std::uintmax_t kMaxMichletFileBytes = 512u * 1024 * 1024;

}  // namespace

TNavoMichletWavesRead ReadMichletWaves(std::string_view Text) { return TMichletReader(Text).Read(); }

bool ReadMichletWavesFile(const std::string& FileName, TNavoMichletWaves& Waves, std::string& Message) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(FileName, error);
  std::ifstream in(FileName, std::ios::binary);
  if (error || !in) {
    Message = GetUserString(106) + " " + FileName;
    return false;
  }
  if (size > kMaxMichletFileBytes) {
    Message = FormatUserString(1271, {FileName});
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TNavoMichletWavesRead read = ReadMichletWaves(text);
  if (!read.Ok) {
    Message = read.Line > 0 ? FormatUserString(1180, {std::to_string(read.Line), FileName, read.Error})
                            : FormatUserString(5158, {FileName, read.Error});
    return false;
  }
  Waves = std::move(read.Waves);
  return true;
}

}  // namespace navo
