#include "exchange/formats/offsets_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "foundation/stored_coordinates.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/number_text.h"

namespace navo {

namespace {

std::string Fixed3(float Value) {
  std::string text;
  FormatValue(3, text, Value);
  return text;
}

// Eight blanks, then one value per waterline.
std::string OffsetsEndsLine(const std::vector<float>& Values) {
  std::string line(8, ' ');
  for (float v : Values) line += " " + PadRight(Fixed3(v), 8);
  return line;
}

constexpr const char* kEndsEarly = "the file ends early.";

// Refuses (in Result) a station given twice: two rows at one x make faces of no area
// between them, or a second shape at one place, which no hull has. Lines[i] is the line
// of Stations[i].
void RefuseRepeatedStation(const std::vector<TNavoOffsetsStation>& Stations, const std::vector<int32_t>& Lines,
                           TNavoOffsetsRead& Result) {
  constexpr float kSameX = 1e-4f;
  std::vector<size_t> order(Stations.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t A, size_t B) { return Stations[A].X < Stations[B].X; });
  for (size_t k = 1; k < order.size(); ++k) {
    const TNavoOffsetsStation& a = Stations[std::min(order[k - 1], order[k])];
    const TNavoOffsetsStation& b = Stations[std::max(order[k - 1], order[k])];
    if (!(std::fabs(a.X - b.X) <= kSameX)) continue;
    const bool sameShape = a.HalfBreadths == b.HalfBreadths && a.DeckZ == b.DeckZ &&
                           a.DeckHalfBreadth == b.DeckHalfBreadth && a.KeelZ == b.KeelZ && a.FlatZ == b.FlatZ &&
                           a.FlatHalfBreadth == b.FlatHalfBreadth;
    Result.Line = Lines[std::max(order[k - 1], order[k])];
    Result.Error = "the station at x " + Fixed3(b.X) + " is given on line " +
                   std::to_string(Lines[std::min(order[k - 1], order[k])]) + " already" +
                   (sameShape ? "" : ", with other offsets") + "; each station is given once.";
    return;
  }
}

// Numbers separated by blanks and line ends, read as a stream that may also skip the
// rest of the current line.
class TOffsetsStream {
 public:
  explicit TOffsetsStream(std::string_view Text) : FText(Text) {}

  int32_t Line() const { return FLine; }
  // The next number, across line ends; nullopt at the end of the text (Why set) or on a
  // token that is no finite number.
  std::optional<double> Number(std::string& Why) {
    while (FPos < FText.size() && IsBlank(FText[FPos])) Step();
    return Token(Why);
  }
  // The next number on the current line; nullopt at its end (Why empty) or on a bad token.
  std::optional<double> NumberOnLine(std::string& Why) {
    while (FPos < FText.size() && IsBlank(FText[FPos]) && FText[FPos] != '\n') ++FPos;
    if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r') {
      Why.clear();
      return std::nullopt;
    }
    return Token(Why);
  }
  // Whether the current line still holds a number (its rest is not all blanks or words).
  bool NumberFollowsOnLine() const {
    size_t at = FPos;
    while (at < FText.size() && IsBlank(FText[at]) && FText[at] != '\n') ++at;
    size_t end = at;
    while (end < FText.size() && !IsBlank(FText[end])) ++end;
    return end > at && TextToFloat(FText.substr(at, end - at)).has_value();
  }
  void SkipLine() {
    while (FPos < FText.size() && FText[FPos] != '\n') ++FPos;
    if (FPos < FText.size()) Step();
  }

 private:
  static bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n'; }
  void Step() {
    if (FText[FPos] == '\n') ++FLine;
    ++FPos;
  }
  std::optional<double> Token(std::string& Why) {
    if (FPos >= FText.size()) {
      Why = kEndsEarly;
      return std::nullopt;
    }
    const size_t start = FPos;
    while (FPos < FText.size() && !IsBlank(FText[FPos])) ++FPos;
    const std::string_view token = FText.substr(start, FPos - start);
    const std::optional<long double> value = TextToFloat(token);
    if (!value || !std::isfinite(static_cast<float>(*value))) {
      Why = "\"" + std::string(token.substr(0, 40)) + "\" is no number (\".\" is the decimal point).";
      return std::nullopt;
    }
    return static_cast<double>(*value);
  }

  std::string_view FText;
  size_t FPos = 0;
  int32_t FLine = 1;
};

}  // namespace

std::vector<std::string> OffsetsTableLines(const TNavoOffsetsTable& Table) {
  const auto flag = [](bool On, const char* What) { return std::string(On ? "1" : "0") + " // " + What; };
  std::vector<std::string> lines = {
      std::to_string(Table.Heights.size()) + " // Number of waterlines",
      std::to_string(Table.Stations.size()) + " // Number of stations",
      flag(Table.Deck, "Read deckline"),
      flag(Table.Contour, "Read contour"),
      flag(Table.AftContour, "Read aft contour"),
      flag(Table.ForwardContour, "Read forward contour"),
      flag(Table.FlatOfBottom, "Read flat of bottom"),
      Fixed3(Table.Length) + " // Length",
      Fixed3(Table.Beam) + " // Beam",
      Fixed3(Table.Draft) + " // Draft",
      OffsetsEndsLine(Table.Heights)};
  if (Table.AftContour) lines.push_back(OffsetsEndsLine(Table.AftEnds));
  for (const TNavoOffsetsStation& s : Table.Stations) {
    std::string line = PadRight(Fixed3(s.X), 8);
    for (float hb : s.HalfBreadths) line += " " + PadRight(Fixed3(hb), 8);
    if (Table.Deck) line += " " + PadRight(Fixed3(s.DeckZ), 8) + " " + PadRight(Fixed3(s.DeckHalfBreadth), 8);
    if (Table.Contour) line += " " + PadRight(Fixed3(s.KeelZ), 8);
    if (Table.FlatOfBottom)
      line += " " + PadRight(Fixed3(s.FlatZ), 8) + " " + PadRight(Fixed3(s.FlatHalfBreadth), 8);
    lines.push_back(line);
  }
  if (Table.ForwardContour) lines.push_back(OffsetsEndsLine(Table.ForwardEnds));
  return lines;
}

TNavoOffsetsRead ReadOffsetsTable(std::string_view Text) {
  TNavoOffsetsRead result;
  TOffsetsStream in(Text);
  std::string why;
  bool failed = false;
  const auto refuse = [&](const std::string& Why) {
    result = {};
    result.Line = in.Line();
    result.Error = Why;
    failed = true;
  };
  const auto number = [&]() -> float {
    if (failed) return 0;
    const std::optional<double> v = in.Number(why);
    if (!v) refuse(why);
    return v ? static_cast<float>(*v) : 0.0f;
  };
  // A length or a coordinate: within the model space, as the model's file keeps it.
  const auto place = [&](float V) -> float {
    if (!failed && !InModelSpace(V)) refuse(CoordinateRefusalText("", "coordinate", V));
    return V;
  };
  const auto length = [&]() -> float { return place(number()); };
  // A count or flag: a whole number.
  const auto whole = [&](const char* What) -> int64_t {
    const float v = number();
    if (failed) return 0;
    if (v != std::floor(v) || v < 0 || v > 2147483647.0f) {
      refuse(std::string(What) + " must be a whole number.");
      return 0;
    }
    return static_cast<int64_t>(v);
  };
  // The ends of one contour: up to W values from the current line, missing ones 0.
  const auto ends = [&](size_t W, std::vector<float>& Out) {
    if (failed) return;
    for (size_t w = 0; w < W; ++w) {
      const std::optional<double> v = in.NumberOnLine(why);
      if (!v && !why.empty()) return refuse(why);
      if (!v) break;
      Out.push_back(place(static_cast<float>(*v)));
      if (failed) return;
    }
    Out.resize(W, 0.0f);  // no more than the heights already read
    in.SkipLine();
  };
  TNavoOffsetsTable& t = result.Table;
  const int64_t w = whole("The number of waterlines");
  in.SkipLine();
  const int64_t s = whole("The number of stations");
  in.SkipLine();
  bool* flags[] = {&t.Deck, &t.Contour, &t.AftContour, &t.ForwardContour, &t.FlatOfBottom};
  for (bool* f : flags) {
    *f = whole("A flag") == 1;
    in.SkipLine();
  }
  for (float* v : {&t.Length, &t.Beam, &t.Draft}) {
    *v = length();
    in.SkipLine();
  }
  if (!failed && (w < 1 || s < 1)) refuse("at least one waterline and one station are needed.");
  // Every value is read before the next is sized: a count beyond the file's numbers ends
  // at the file's end, having held no more than the file.
  for (int64_t i = 0; i < w && !failed; ++i) t.Heights.push_back(length());
  if (!failed) in.SkipLine();
  if (t.AftContour) ends(t.Heights.size(), t.AftEnds);
  // A row is written on one line. One that runs on past its line's end while that line
  // is short would take the next row's first numbers: the short line is named instead.
  const int64_t rowSize = 1 + w + (t.Deck ? 2 : 0) + (t.Contour ? 1 : 0) + (t.FlatOfBottom ? 2 : 0);
  std::vector<int32_t> stationLines;
  for (int64_t i = 0; i < s && !failed; ++i) {
    TNavoOffsetsStation station;
    station.X = length();
    if (failed) break;
    const int32_t rowLine = in.Line();
    int64_t onRowLine = 0;
    const auto rowNumber = [&]() {
      const float v = length();
      if (!failed && in.Line() == rowLine) ++onRowLine;
      return v;
    };
    for (int64_t k = 0; k < w && !failed; ++k) station.HalfBreadths.push_back(rowNumber());
    if (t.Deck) {
      station.DeckZ = rowNumber();
      station.DeckHalfBreadth = rowNumber();
    }
    if (t.Contour) station.KeelZ = rowNumber();
    if (t.FlatOfBottom) {
      station.FlatZ = rowNumber();
      station.FlatHalfBreadth = rowNumber();
    }
    if (failed && result.Error != kEndsEarly) break;
    if (!failed && (in.Line() == rowLine || !in.NumberFollowsOnLine())) {
      in.SkipLine();
      stationLines.push_back(rowLine);
      t.Stations.push_back(std::move(station));
      continue;
    }
    refuse(std::string(failed ? "the file ends early: " : "") + "this station's row holds " +
           std::to_string(onRowLine + 1) + " numbers, where " + std::to_string(rowSize) + " are needed.");
    result.Line = rowLine;
  }
  if (t.ForwardContour) ends(t.Heights.size(), t.ForwardEnds);
  if (!failed) RefuseRepeatedStation(t.Stations, stationLines, result);
  failed = failed || !result.Error.empty();
  if (failed) {
    // A value pushed after the refusal goes too: a refused file yields nothing.
    result.Table = {};
    return result;
  }
  result.Ok = true;
  return result;
}

bool ReadOffsetsTableFile(const std::string& FileName, TNavoOffsetsTable& Table, std::string& Message) {
  std::ifstream in(FileName, std::ios::binary);
  if (!in) {
    Message = GetUserString(106) + " " + FileName;
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TNavoOffsetsRead read = ReadOffsetsTable(text);
  if (!read.Ok) {
    Message = "Error on line " + std::to_string(read.Line) + " in file " + FileName + ": " + read.Error;
    return false;
  }
  Table = std::move(read.Table);
  return true;
}

}  // namespace navo
