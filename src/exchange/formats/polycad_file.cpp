/*
 * Reads surfaces and contours from text in which the position of a line decides its meaning.
 * ReadPolyCadFile first collects the indices of the section headers, then has ReadPolyCadSurface
 * read each section and ReadPolyCadContours the contours. They share one TPolyCadLines cursor,
 * which both place with MoveTo before reading. A refusal is thrown as TPolyCadError from any depth
 * and caught in one place, where the cursor still stands just past the line at fault.
 */
#include "exchange/formats/polycad_file.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "exchange/formats/text_file.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/number_text.h"

namespace navo {

namespace {

// A refusal of the file at the line being read.
class TPolyCadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's non-empty lines with their line numbers, read one after another.
class TPolyCadLines {
 public:
  // Keeps trimmed copies of the lines, and beside them their numbers in the file. Of the three
  // lines "A", "" and "B", the last gets index 1 but number 3.
  explicit TPolyCadLines(std::string_view Text) {
    const std::vector<std::string_view> all = TextLines(Text);
    for (size_t i = 0; i < all.size(); ++i) {
      std::string line = Trim(std::string(all[i]));
      if (line.empty()) continue;
      FLines.push_back(std::move(line));
      FNumbers.push_back(static_cast<int32_t>(i + 1));
    }
  }
  size_t Count() const { return FLines.size(); }
  size_t Left() const { return FLines.size() - FPos; }
  const std::string& Line(size_t I) const { return FLines[I]; }
  // The number in the file of the line last read.
  int32_t LineNumber() const { return FPos == 0 ? 1 : FNumbers[FPos - 1]; }
  void MoveTo(size_t I) { FPos = I + 1; }
  const std::string& Next() {
    // FPos stays at the end here, so a file cut short is reported at its last non-empty line.
    if (FPos >= FLines.size()) throw TPolyCadError(GetUserString(115));
    return FLines[FPos++];
  }
  void Skip(int32_t Count) {
    for (int32_t i = 0; i < Count; ++i) Next();
  }
  // The text after the first "=" of the next line.
  std::string Value() {
    const std::string& line = Next();
    const size_t eq = line.find('=');
    if (eq == std::string::npos) throw TPolyCadError(GetUserString(5159));
    return Trim(line.substr(eq + 1));
  }
  int32_t Integer(int32_t Section) {
    const std::optional<int32_t> v = TextToInteger(Value());
    if (!v) throw TPolyCadError(GetUserString(116) + " " + std::to_string(Section));
    return *v;
  }
  float Number(int32_t Section) {
    const std::optional<float> v = Finite(Value());
    if (!v) throw TPolyCadError(GetUserString(117) + " " + std::to_string(Section));
    return *v;
  }
  // The check follows the narrowing to float, so a number too large for a float counts as no
  // number.
  static std::optional<float> Finite(std::string_view Text) {
    const std::optional<long double> v = TextToFloat(Text);
    if (!v || !std::isfinite(static_cast<float>(*v))) return std::nullopt;
    return static_cast<float>(*v);
  }

 private:
  std::vector<std::string> FLines;
  std::vector<int32_t> FNumbers;
  size_t FPos = 0;
};

std::vector<std::string> PolyCadWords(const std::string& Line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < Line.size()) {
    const size_t start = Line.find_first_not_of(" \t", pos);
    if (start == std::string::npos) break;
    pos = Line.find_first_of(" \t", start);
    if (pos == std::string::npos) pos = Line.size();
    words.push_back(Line.substr(start, pos - start));
  }
  return words;
}

// Header is an index among the non-empty lines; Section, counted from 1, only goes into the
// messages. When several sections carry particulars, the last one read wins.
void ReadPolyCadSurface(TPolyCadLines& In, size_t Header, int32_t Section, TNavoPolyCadFile& File) {
  In.MoveTo(Header);
  const std::string& head = In.Line(Header);
  if (head.find("[TYachtLines]") != std::string::npos) {
    File.Length = In.Number(Section);
    In.Skip(2);
    File.Beam = In.Number(Section);
    In.Skip(2);
    File.Draft = In.Number(Section);
    File.HasParticulars = true;
    // Together with the two lines skipped for every kind of section, this puts the column count on
    // the 22nd non-empty line after a "[TYachtLines]" header. For "[TShipLines]" it is the 30th,
    // and for a plain surface the 3rd. A change to one skip shifts all that is read after it.
    In.Skip(12);
  } else if (head.find("[TShipLines]") != std::string::npos) {
    In.Skip(1);
    File.Length = In.Number(Section);
    File.Beam = In.Number(Section);
    In.Skip(1);
    File.Draft = In.Number(Section);
    File.HasParticulars = true;
    In.Skip(22);
  }
  In.Skip(2);
  TNavoPolyCadSurface surface;
  surface.Columns = In.Integer(Section);
  surface.Rows = In.Integer(Section);
  // A section too small for a surface is passed over without a refusal, though its particulars are
  // kept. Its remaining lines need no skipping, because the next section is reached by its header
  // index.
  if (surface.Columns <= 1 || surface.Rows <= 1) return;
  // One line per point: more points than lines left cannot be there.
  if (static_cast<uint64_t>(surface.Columns) * static_cast<uint64_t>(surface.Rows) > In.Left())
    throw TPolyCadError(GetUserString(115));
  // Columns form the outer loop, so with 3 columns and 2 rows the first two point lines make up
  // column 0.
  for (int32_t c = 0; c < surface.Columns; ++c) {
    std::vector<T3DCoordinate> column;
    for (int32_t r = 0; r < surface.Rows; ++r) {
      const std::vector<std::string> words = PolyCadWords(In.Next());
      // Four words are required although only the first three are used.
      if (words.size() < 4) throw TPolyCadError(GetUserString(5160));
      float xyz[3];
      for (int k = 0; k < 3; ++k) {
        const std::optional<float> v = TPolyCadLines::Finite(words[static_cast<size_t>(k)]);
        // Messages 119, 120 and 121 stand for X, Y and Z in this order.
        if (!v) throw TPolyCadError(GetUserString(119 + k) + " " + std::to_string(Section));
        xyz[k] = *v;
      }
      column.push_back({xyz[0], xyz[1], xyz[2]});
    }
    surface.Points.push_back(std::move(column));
  }
  File.Surfaces.push_back(std::move(surface));
}

// Only the first "[TContours]" section is read. A file without one is accepted and leaves Contours
// empty.
void ReadPolyCadContours(TPolyCadLines& In, TNavoPolyCadFile& File) {
  for (size_t i = 0; i < In.Count(); ++i) {
    if (In.Line(i).find("[TContours]") == std::string::npos) continue;
    In.MoveTo(i);
    const int32_t n = In.Integer(0);
    if (n < 0 || static_cast<size_t>(n) > In.Left()) throw TPolyCadError(GetUserString(115));
    for (int32_t k = 0; k < n; ++k) {
      std::string line = In.Next();
      // The "name=" part is optional: both "a=2 1.5" and "2 1.5" give type 2 at distance 1.5.
      if (const size_t eq = line.find('='); eq != std::string::npos) line = line.substr(eq + 1);
      const std::vector<std::string> words = PolyCadWords(line);
      const std::optional<int32_t> type = words.empty() ? std::nullopt : TextToInteger(words[0]);
      const std::optional<float> distance = words.size() < 2 ? std::nullopt : TPolyCadLines::Finite(words[1]);
      if (!type || !distance) throw TPolyCadError(GetUserString(122));
      File.Contours.push_back({*type, *distance});
    }
    return;
  }
}

}  // namespace

TNavoPolyCadRead ReadPolyCadFile(std::string_view Text) {
  TNavoPolyCadRead result;
  TPolyCadLines in(Text);
  std::vector<size_t> headers;
  for (size_t i = 0; i < in.Count(); ++i) {
    const std::string& line = in.Line(i);
    if (line.find("[TBSplineSurface]") != std::string::npos || line.find("[TShipLines]") != std::string::npos ||
        line.find("[TYachtLines]") != std::string::npos)
      headers.push_back(i);
  }
  if (headers.empty()) {
    result.NoSurfaces = true;
    result.Error = GetUserString(124);
    return result;
  }
  try {
    for (size_t h = 0; h < headers.size(); ++h)
      ReadPolyCadSurface(in, headers[h], static_cast<int32_t>(h + 1), result.File);
    ReadPolyCadContours(in, result.File);
  } catch (const TPolyCadError& error) {
    const int32_t line = in.LineNumber();
    // Throws away the surfaces read before the refusal, so a caller gets either the whole file or
    // none of it.
    result = {};
    result.Line = line;
    result.Error = error.what();
    return result;
  }
  result.Ok = true;
  return result;
}

}  // namespace navo
