#include "exchange/formats/offsets_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "foundation/stored_coordinates.h"
#include "foundation/user_string_format.h"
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

std::string EndsEarlyText() { return GetUserString(1188); }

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
    Result.Error = FormatUserString(sameShape ? 1189 : 1190,
                                    {Fixed3(b.X), std::to_string(Lines[std::min(order[k - 1], order[k])])});
    return;
  }
}

// The order of the waterlines by height; the file's order among equal ones.
std::vector<size_t> WaterlineOrder(const std::vector<float>& Heights) {
  std::vector<size_t> order(Heights.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t A, size_t B) { return Heights[A] < Heights[B]; });
  return order;
}

// Refuses two waterlines at one height: their points make faces of no height between
// them, and the half-breadths of one of them stand in the wrong place.
void RefuseRepeatedWaterline(const std::vector<float>& Heights, int32_t HeightsLine, TNavoOffsetsRead& Result) {
  constexpr float kSameHeight = 1e-4f;
  const std::vector<size_t> order = WaterlineOrder(Heights);
  for (size_t k = 1; k < order.size(); ++k) {
    const size_t a = std::min(order[k - 1], order[k]), b = std::max(order[k - 1], order[k]);
    if (!(std::fabs(Heights[a] - Heights[b]) <= kSameHeight)) continue;
    Result.Line = HeightsLine;
    Result.Error = FormatUserString(1191, {std::to_string(a + 1), std::to_string(b + 1), Fixed3(Heights[b])});
    return;
  }
}

// Waterlines given out of order are put in ascending order of height, each column of
// half-breadths and contour ends with its waterline; Notes says so.
void SortWaterlines(TNavoOffsetsTable& Table, int32_t HeightsLine, std::vector<std::string>& Notes) {
  const std::vector<size_t> order = WaterlineOrder(Table.Heights);
  if (std::is_sorted(order.begin(), order.end())) return;
  const auto reordered = [&](const std::vector<float>& Values) {
    std::vector<float> out;
    out.reserve(Values.size());
    for (size_t i : order) out.push_back(Values[i]);
    return out;
  };
  Table.Heights = reordered(Table.Heights);
  if (Table.AftContour) Table.AftEnds = reordered(Table.AftEnds);
  if (Table.ForwardContour) Table.ForwardEnds = reordered(Table.ForwardEnds);
  for (TNavoOffsetsStation& s : Table.Stations) s.HalfBreadths = reordered(s.HalfBreadths);
  Notes.push_back(FormatUserString(1192, {std::to_string(HeightsLine)}));
}

// Every half-breadth of a station (the waterlines', the deck's and the flat of bottom's)
// with what it is called.
template <class TVisit>
void ForEachHalfBreadth(const TNavoOffsetsTable& Table, const TNavoOffsetsStation& Station, TVisit&& Visit) {
  for (size_t w = 0; w < Station.HalfBreadths.size(); ++w)
    Visit(Station.HalfBreadths[w], FormatUserString(1193, {Fixed3(Table.Heights[w])}));
  if (Table.Deck) Visit(Station.DeckHalfBreadth, GetUserString(1194));
  if (Table.FlatOfBottom) Visit(Station.FlatHalfBreadth, GetUserString(1195));
}

// A half-breadth is measured from the centre plane outwards. Below 0 it lies on the other
// side, which a table of one side never holds. Down to -0.001 it is a 0 that three
// decimals rounded (a point a hair across the centre plane), and is taken as written.
constexpr float kHalfBreadthRounding = 0.001f;

void RefuseNegativeHalfBreadth(const TNavoOffsetsTable& Table, const std::vector<int32_t>& Lines,
                               TNavoOffsetsRead& Result) {
  for (size_t i = 0; i < Table.Stations.size() && Result.Error.empty(); ++i)
    ForEachHalfBreadth(Table, Table.Stations[i], [&](float Value, const std::string& Where) {
      if (!Result.Error.empty() || Value >= -kHalfBreadthRounding) return;
      Result.Line = Lines[i];
      Result.Error = FormatUserString(1196, {Fixed3(Value), Where});
    });
}

// The largest extent the table gives itself: its length and beam, the span of its
// stations and of its waterlines. No hull is wider than twice that.
float TableExtent(const TNavoOffsetsTable& Table) {
  float extent = std::max(std::fabs(Table.Length), std::fabs(Table.Beam));
  const auto span = [](float Lo, float Hi) { return Hi - Lo; };
  const auto [xLo, xHi] = std::minmax_element(Table.Stations.begin(), Table.Stations.end(),
                                              [](const auto& A, const auto& B) { return A.X < B.X; });
  if (xLo != Table.Stations.end()) extent = std::max(extent, span(xLo->X, xHi->X));
  const auto [zLo, zHi] = std::minmax_element(Table.Heights.begin(), Table.Heights.end());
  if (zLo != Table.Heights.end()) extent = std::max(extent, span(*zLo, *zHi));
  return extent;
}

// Refuses a half-breadth beyond the table's own extent: a number typed with its decimal
// point lost, or in another unit, which would make a hull many times wider than long.
void RefuseHalfBreadthBeyondTable(const TNavoOffsetsTable& Table, const std::vector<int32_t>& Lines,
                                  TNavoOffsetsRead& Result) {
  const float extent = TableExtent(Table);
  for (size_t i = 0; i < Table.Stations.size() && Result.Error.empty(); ++i)
    ForEachHalfBreadth(Table, Table.Stations[i], [&](float Value, const std::string& Where) {
      if (!Result.Error.empty() || Value <= extent) return;
      Result.Line = Lines[i];
      Result.Error = FormatUserString(1197, {Fixed3(Value), Where, Fixed3(extent)});
    });
}

// Refuses a table whose every half-breadth is 0: its points all lie in the centre plane,
// which leaves no hull.
void RefuseNoBreadth(const TNavoOffsetsTable& Table, int32_t FirstRowLine, TNavoOffsetsRead& Result) {
  bool breadth = false;
  for (const TNavoOffsetsStation& s : Table.Stations)
    ForEachHalfBreadth(Table, s, [&](float Value, const std::string&) { breadth = breadth || Value > kHalfBreadthRounding; });
  if (breadth) return;
  Result.Line = FirstRowLine;
  Result.Error = GetUserString(1198);
}

// Refuses a single waterline: its half-breadths give the stations breadth at one height
// only, and the deck or the keel alone cannot give the hull its shape below the water.
void RefuseSingleWaterline(int64_t Waterlines, TNavoOffsetsRead& Result) {
  if (Waterlines != 1) return;
  Result.Line = 1;
  Result.Error = GetUserString(1199);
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
  // How many numbers the rest of the current line holds before its end or a word.
  int64_t NumbersLeftOnLine() const {
    int64_t count = 0;
    size_t at = FPos;
    for (;;) {
      while (at < FText.size() && IsBlank(FText[at]) && FText[at] != '\n') ++at;
      size_t end = at;
      while (end < FText.size() && !IsBlank(FText[end])) ++end;
      if (end == at || !TextToFloat(FText.substr(at, end - at))) return count;
      ++count;
      at = end;
    }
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
      Why = EndsEarlyText();
      return std::nullopt;
    }
    const size_t start = FPos;
    while (FPos < FText.size() && !IsBlank(FText[FPos])) ++FPos;
    const std::string_view token = FText.substr(start, FPos - start);
    const std::optional<long double> value = TextToFloat(token);
    if (!value || !std::isfinite(static_cast<float>(*value))) {
      Why = FormatUserString(1200, {std::string(token.substr(0, 40))});
      return std::nullopt;
    }
    return static_cast<double>(*value);
  }

  std::string_view FText;
  size_t FPos = 0;
  int32_t FLine = 1;
};

// Reads a whole table: the header, the waterline heights, the contour ends and the rows,
// then checks what only the whole table shows. The first refusal stands.
class TOffsetsReader {
 public:
  explicit TOffsetsReader(std::string_view Text) : FIn(Text) {}

  TNavoOffsetsRead Read() {
    ReadHeader();
    ReadHeights();
    if (FTable.AftContour) ReadEnds(FTable.AftEnds);
    ReadRows();
    if (FTable.ForwardContour) ReadEnds(FTable.ForwardEnds);
    CheckWholeTable();
    TNavoOffsetsRead result;
    if (Failed()) {
      result.Line = FLine;
      result.Error = FError;
      return result;  // a refused file yields nothing
    }
    SortWaterlines(FTable, FHeightsLine, result.Notes);
    result.Ok = true;
    result.Table = std::move(FTable);
    return result;
  }

 private:
  bool Failed() const { return !FError.empty(); }
  void Refuse(const std::string& Why, int32_t Line) {
    if (Failed()) return;
    FError = Why;
    FLine = Line;
  }
  void Refuse(const std::string& Why) { Refuse(Why, FIn.Line()); }
  // Takes a refusal a check wrote into a read result.
  void Take(const TNavoOffsetsRead& Check) {
    if (!Check.Error.empty()) Refuse(Check.Error, Check.Line);
  }

  float Number() {
    if (Failed()) return 0;
    std::string why;
    const std::optional<double> v = FIn.Number(why);
    if (!v) Refuse(why);
    return v ? static_cast<float>(*v) : 0.0f;
  }
  // A length or a coordinate: within the model space, as the model's file keeps it.
  float Place(float V) {
    if (!Failed() && !InModelSpace(V)) Refuse(CoordinateRefusalText("", 3047 /* coordinate */, V));
    return V;
  }
  float Length() { return Place(Number()); }
  // A count or flag: a whole number.
  // What: the user string that names the number.
  int64_t Whole(int32_t What) {
    const float v = Number();
    if (Failed()) return 0;
    if (v != std::floor(v) || v < 0 || v > 2147483647.0f) {
      Refuse(FormatUserString(1201, {GetUserString(What)}));
      return 0;
    }
    return static_cast<int64_t>(v);
  }

  void ReadHeader() {
    FWaterlines = Whole(1202);
    FIn.SkipLine();
    FStations = Whole(1203);
    FIn.SkipLine();
    for (bool* f : {&FTable.Deck, &FTable.Contour, &FTable.AftContour, &FTable.ForwardContour, &FTable.FlatOfBottom}) {
      *f = Whole(1204) == 1;
      FIn.SkipLine();
    }
    for (float* v : {&FTable.Length, &FTable.Beam, &FTable.Draft}) {
      *v = Length();
      FIn.SkipLine();
    }
    if (!Failed() && (FWaterlines < 1 || FStations < 1)) Refuse(GetUserString(1205));
    TNavoOffsetsRead check;
    if (!Failed()) RefuseSingleWaterline(FWaterlines, check);
    Take(check);
  }

  // Every value is read before the next is sized: a count beyond the file's numbers ends
  // at the file's end, having held no more than the file.
  void ReadHeights() {
    if (Failed()) return;
    FHeightsLine = FIn.Line();
    for (int64_t i = 0; i < FWaterlines && !Failed(); ++i) {
      FTable.Heights.push_back(Length());
      if (i == 0) FHeightsLine = FIn.Line();
    }
    if (!Failed()) FIn.SkipLine();
  }

  // The ends of one contour: up to W values from the current line, missing ones 0.
  void ReadEnds(std::vector<float>& Out) {
    if (Failed()) return;
    std::string why;
    for (size_t w = 0; w < FTable.Heights.size(); ++w) {
      const std::optional<double> v = FIn.NumberOnLine(why);
      if (!v && !why.empty()) return Refuse(why);
      if (!v) break;
      Out.push_back(Place(static_cast<float>(*v)));
      if (Failed()) return;
    }
    Out.resize(FTable.Heights.size(), 0.0f);  // no more than the heights already read
    FIn.SkipLine();
  }

  int64_t RowSize() const {
    return 1 + FWaterlines + (FTable.Deck ? 2 : 0) + (FTable.Contour ? 1 : 0) + (FTable.FlatOfBottom ? 2 : 0);
  }

  void ReadRows() {
    for (int64_t i = 0; i < FStations && !Failed(); ++i) ReadRow();
  }

  // A row is written on one line. One that runs on past its line's end while that line
  // is short would take the next row's first numbers: the short line is named instead.
  // One whose line holds a number more would leave every later number of the row one
  // place off: it is named too.
  void ReadRow() {
    TNavoOffsetsStation station;
    station.X = Length();
    if (Failed()) return;
    const int32_t rowLine = FIn.Line();
    int64_t onRowLine = 1;
    const auto rowNumber = [&]() {
      const float v = Length();
      if (!Failed() && FIn.Line() == rowLine) ++onRowLine;
      return v;
    };
    for (int64_t k = 0; k < FWaterlines && !Failed(); ++k) station.HalfBreadths.push_back(rowNumber());
    if (FTable.Deck) {
      station.DeckZ = rowNumber();
      station.DeckHalfBreadth = rowNumber();
    }
    if (FTable.Contour) station.KeelZ = rowNumber();
    if (FTable.FlatOfBottom) {
      station.FlatZ = rowNumber();
      station.FlatHalfBreadth = rowNumber();
    }
    if (Failed() && FError != EndsEarlyText()) return;
    if (!Failed() && FIn.NumbersLeftOnLine() == 0) {
      FIn.SkipLine();
      FRowLines.push_back(rowLine);
      FTable.Stations.push_back(std::move(station));
      return;
    }
    RefuseRowOfWrongLength(rowLine, onRowLine);
  }

  // The row begun on RowLine, of which OnRowLine numbers were read on that line, ran past
  // the file's end or holds more numbers than a row: named with the count its line holds.
  void RefuseRowOfWrongLength(int32_t RowLine, int64_t OnRowLine) {
    const bool endsEarly = Failed();
    const int64_t more = endsEarly ? 0 : FIn.NumbersLeftOnLine();
    FError.clear();
    const int64_t held = FIn.Line() == RowLine ? OnRowLine + more : OnRowLine;
    Refuse(FormatUserString(endsEarly ? 1207 : 1206, {std::to_string(held), std::to_string(RowSize())}), RowLine);
  }

  // What only the whole table shows: a station or a waterline given twice, half-breadths
  // that no hull has, or none at all.
  void CheckWholeTable() {
    if (Failed()) return;
    TNavoOffsetsRead check;
    RefuseRepeatedStation(FTable.Stations, FRowLines, check);
    if (check.Error.empty()) RefuseRepeatedWaterline(FTable.Heights, FHeightsLine, check);
    if (check.Error.empty()) RefuseNegativeHalfBreadth(FTable, FRowLines, check);
    if (check.Error.empty()) RefuseHalfBreadthBeyondTable(FTable, FRowLines, check);
    if (check.Error.empty()) RefuseNoBreadth(FTable, FRowLines.front(), check);
    Take(check);
  }

  TOffsetsStream FIn;
  TNavoOffsetsTable FTable;
  int64_t FWaterlines = 0, FStations = 0;
  int32_t FHeightsLine = 0;
  std::vector<int32_t> FRowLines;  // the line of each station's row
  std::string FError;
  int32_t FLine = 0;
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

TNavoOffsetsRead ReadOffsetsTable(std::string_view Text) { return TOffsetsReader(Text).Read(); }

bool ReadOffsetsTableFile(const std::string& FileName, TNavoOffsetsTable& Table, std::string& Message,
                          std::string& Note) {
  Note.clear();
  std::ifstream in(FileName, std::ios::binary);
  if (!in) {
    Message = GetUserString(106) + " " + FileName;
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TNavoOffsetsRead read = ReadOffsetsTable(text);
  if (!read.Ok) {
    Message = FormatUserString(1180, {std::to_string(read.Line), FileName, read.Error});
    return false;
  }
  for (const std::string& note : read.Notes) Note += (Note.empty() ? FileName + ":\n" : "\n") + note;
  Table = std::move(read.Table);
  return true;
}

}  // namespace navo
