/*
 * Reads a plain-text list of tanks, and the load cases that may follow, into a TNavoTankTextFile.
 * A single TLineReader holds the position in the text and each read moves it on, so the order of
 * the calls in the Read functions is the layout of the file. Lower helpers turn tokens into
 * checked numbers, and the Read functions build tanks, compartments and load items from them. A
 * refusal anywhere throws, and ParseTankTextFile turns it into a line number and a message. The
 * result is handed over only after the whole text has been read.
 */
#include "tanks/tank_text_file.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "foundation/text_lines.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/number_text.h"
#include "model/project_settings_rules.h"
#include "tanks/tank_value_rules.h"

namespace navo {

namespace {

// A type of its own, so that ParseTankTextFile catches only refusals of the text and lets other
// exceptions through.
class TTextFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Walks the file line by line; every read names the line it failed on. What a read
// takes ("What") is the user string that names it in a refusal ("The compartment type").
class TLineReader {
 public:
  explicit TLineReader(std::string_view Text) : FLines(TextLines(Text)) {}

  // FNext is the index of the next line, which is also the number, counted from 1, of the line
  // just read.
  int32_t LineNumber() const { return static_cast<int32_t>(FNext); }
  // Would wrap round after a read past the end, where FNext is one more than the size. That read
  // throws, so nothing asks afterwards.
  size_t LinesLeft() const { return FLines.size() - FNext; }

  // Takes the next line as it stands, even an empty one, whereas Numbers passes over blank lines.
  std::string Text(int32_t What) {
    if (FNext >= FLines.size()) {
      // Moves one past the end so that the refusal names the absent line: 11 for a text of 10
      // lines.
      FNext = FLines.size() + 1;
      Fail(FormatUserString(5560, {GetUserString(What)}));
    }
    return std::string(FLines[FNext++]);
  }

  // The numbers of the next line that holds any; the rest of it is skipped.
  std::vector<std::string_view> Numbers(int32_t What) {
    while (FNext < FLines.size()) {
      std::vector<std::string_view> tokens = Split(FLines[FNext++]);
      if (!tokens.empty()) return tokens;
    }
    ++FNext;
    Fail(FormatUserString(5560, {GetUserString(What)}));
  }

  [[noreturn]] void Fail(const std::string& Why) const {
    throw TTextFileError(Why);
  }
  // Fails naming the field, the value and the range where Value breaks Rule: a value
  // the setter it is for would refuse, or put right without a word.
  void Check(const TNavoValueRule& Rule, double Value) const {
    if (!Rule.Accepts(Value)) Fail(RefusalText(Rule, Value));
  }

 private:
  static std::vector<std::string_view> Split(std::string_view Line) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    // Any run of spaces and tabs separates tokens. Blanks at the end of a line leave start equal
    // to i, and no empty token is added.
    while (i < Line.size()) {
      while (i < Line.size() && (Line[i] == ' ' || Line[i] == '\t')) ++i;
      const size_t start = i;
      while (i < Line.size() && Line[i] != ' ' && Line[i] != '\t') ++i;
      if (i > start) tokens.push_back(Line.substr(start, i - start));
    }
    return tokens;
  }

  // Views that own no characters, like the tokens cut from them: the text must outlive the reader.
  std::vector<std::string_view> FLines;
  size_t FNext = 0;
};

// std::from_chars does not accept a leading plus. A lone "+" is left as it is and refused as a
// number.
std::string_view WithoutPlus(std::string_view Token) {
  return Token.size() > 1 && Token[0] == '+' ? Token.substr(1) : Token;
}

int32_t ToInteger(const TLineReader& Reader, std::string_view Token, int32_t What) {
  Token = WithoutPlus(Token);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(Token.data(), Token.data() + Token.size(), value);
  // The whole token has to be used up, so "12.5" and "3x" are refused rather than read as 12 and
  // 3.
  if (error != std::errc() || end != Token.data() + Token.size())
    Reader.Fail(FormatUserString(5561, {GetUserString(What), std::string(Token)}));
  return value;
}

float ToReal(const TLineReader& Reader, std::string_view Token, int32_t What) {
  Token = WithoutPlus(Token);
  double value = 0;
  const auto [end, error] = std::from_chars(Token.data(), Token.data() + Token.size(), value);
  // Tested after narrowing: 1e39 fits a double but not a float, and is refused together with the
  // "inf" and "nan" that std::from_chars accepts.
  if (error != std::errc() || end != Token.data() + Token.size() || !std::isfinite(static_cast<float>(value)))
    Reader.Fail(FormatUserString(5562, {GetUserString(What), std::string(Token)}));
  return static_cast<float>(value);
}

// The values of the next numbers line, at least Count of them.
std::vector<std::string_view> NumbersLine(TLineReader& Reader, size_t Count, int32_t What) {
  std::vector<std::string_view> tokens = Reader.Numbers(What);
  if (tokens.size() < Count)
    Reader.Fail(FormatUserString(5563, {GetUserString(What), std::to_string(Count)}));
  return tokens;
}

// Only the first token counts, so a line may carry a remark after its number.
int32_t Integer(TLineReader& Reader, int32_t What) { return ToInteger(Reader, NumbersLine(Reader, 1, What)[0], What); }
float Real(TLineReader& Reader, int32_t What) { return ToReal(Reader, NumbersLine(Reader, 1, What)[0], What); }

// A count of items each needing at least one further line.
int32_t Count(TLineReader& Reader, int32_t What) {
  const int32_t n = Integer(Reader, What);
  // Stops an absurd count before any loop starts on it: 1000000 with 40 lines left is refused
  // here.
  if (n < 0 || static_cast<size_t>(n) > Reader.LinesLeft())
    Reader.Fail(FormatUserString(5564, {GetUserString(What), std::to_string(n)}));
  return n;
}

// The callers cast the result to an enum, so the range has to be checked before it is returned.
int32_t Ordinal(TLineReader& Reader, int32_t First, int32_t Last, int32_t What) {
  const int32_t value = Integer(Reader, What);
  if (value < First || value > Last) Reader.Fail(FormatUserString(5565, {GetUserString(What), std::to_string(value)}));
  return value;
}

// A count followed on the same line by that many values.
std::vector<std::string_view> CountedLine(TLineReader& Reader, int32_t What) {
  std::vector<std::string_view> tokens = Reader.Numbers(What);
  const int32_t n = ToInteger(Reader, tokens[0], What);
  // Bounded by the tokens on this line, not by the lines left. "3 10 20 30 40" gives 10, 20 and 30
  // and drops the 40; a count of 0 gives an empty list.
  if (n < 0 || static_cast<size_t>(n) > tokens.size() - 1)
    Reader.Fail(FormatUserString(5566, {GetUserString(What), std::to_string(n)}));
  return {tokens.begin() + 1, tokens.begin() + 1 + n};
}

TNavoTextCompartment ReadCompartment(TLineReader& Reader) {
  TNavoTextCompartment c;
  c.Description = Reader.Text(5570);
  const int32_t type = Integer(Reader, 5571);
  if (type != ctBoxSimple && type != ctBoxAdvanced)
    Reader.Fail(FormatUserString(5567, {std::to_string(type)}));
  c.Type = static_cast<TNavoCompartmentType>(type);
  c.Permeability = Real(Reader, 5572);
  Reader.Check(kCompartmentPermeabilityRule, c.Permeability);
  c.Sign = static_cast<TNavoCompartmentSign>(Ordinal(Reader, csPositive, csNegative, 5573));
  c.Side = static_cast<TNavoCompartmentSide>(Ordinal(Reader, csPort, csCenter, 5574));
  // Only 1 switches the flag on; any other integer reads as off without a refusal.
  c.ClipShell = Integer(Reader, 5575) == 1;
  c.UseAllLayers = Integer(Reader, 5576) == 1;
  const int32_t layers = Count(Reader, 5577);
  // The line of layer ids exists only when there are layers. Reading it regardless would take the
  // first bound for ids.
  if (layers > 0) {
    const std::vector<std::string_view> ids = NumbersLine(Reader, static_cast<size_t>(layers), 5578);
    for (int32_t i = 0; i < layers; ++i) c.Layers.push_back(ToInteger(Reader, ids[static_cast<size_t>(i)], 5579));
  }
  for (size_t b = 0; b < c.Bounds.size(); ++b) {
    std::string& bound = c.Bounds[b];
    // Kept as text, one line per bound; the index tells the check which bound it is looking at.
    bound = Reader.Text(5580);
    if (const std::string why = BoxBoundRefusal(static_cast<int>(b), bound); !why.empty()) Reader.Fail(why);
  }
  return c;
}

TNavoTextTank ReadTank(TLineReader& Reader) {
  TNavoTextTank tank;
  tank.Description = Reader.Text(5581);
  tank.Color = Integer(Reader, 5582);
  tank.Abbreviation = Reader.Text(5583);
  tank.RelativeDensity = Real(Reader, 5584);
  // The model's reader refuses such a density: the import does not take it either.
  Reader.Check(kTankRelativeDensityRule, tank.RelativeDensity);
  tank.DamagePermeability = Real(Reader, 5585);
  Reader.Check(kTankDamagePermeabilityRule, tank.DamagePermeability);
  const int32_t points = Count(Reader, 5586);
  for (int32_t i = 0; i < points; ++i) {
    const std::vector<std::string_view> xyz = NumbersLine(Reader, 3, 5587);
    // Each coordinate has its own name, so a refusal can say which of the three is wrong.
    const T3DCoordinate point{ToReal(Reader, xyz[0], 5603), ToReal(Reader, xyz[1], 5604), ToReal(Reader, xyz[2], 5605)};
    for (float v : {point.X, point.Y, point.Z}) Reader.Check(kSoundingPipeCoordinateRule, v);
    tank.SoundingPipe.push_back(point);
  }
  const int32_t compartments = Count(Reader, 5588);
  for (int32_t i = 0; i < compartments; ++i) tank.Compartments.push_back(ReadCompartment(Reader));
  return tank;
}

TNavoTextLoadItem ReadItem(TLineReader& Reader, size_t TankCount) {
  TNavoTextLoadItem item;
  item.Description = Reader.Text(5589);
  const std::vector<std::string_view> xyz = NumbersLine(Reader, 3, 5590);
  item.CentreOfGravity = {ToReal(Reader, xyz[0], 5603), ToReal(Reader, xyz[1], 5604), ToReal(Reader, xyz[2], 5605)};
  // Recorded straight after the read, before the next one moves the reader on, so that a later
  // refusal can still name this line.
  item.CentreLine = Reader.LineNumber();
  item.Weight = Real(Reader, 5591);
  item.WeightLine = Reader.LineNumber();
  auto type = static_cast<TNavoLoadCaseItemType>(Ordinal(Reader, ltFixed, ltSolidSpoil, 5592));
  // Both types pass the range check but are stored as fixed weights, so no item leaves here with
  // either of them.
  if (type == ltWeightList || type == ltLightShip) type = ltFixed;
  item.ItemType = type;
  for (std::string_view token : CountedLine(Reader, 5593)) {
    const int32_t index = ToInteger(Reader, token, 5594);
    // Tanks are numbered from 0 in file order: with 3 tanks, 0 to 2 are accepted.
    if (index < 0 || static_cast<size_t>(index) >= TankCount)
      Reader.Fail(FormatUserString(5568, {std::to_string(index)}));
    item.Tanks.push_back(index);
  }
  return item;
}

}  // namespace

bool ParseTankTextFile(std::string_view Text, TNavoTankTextFile& Result, int32_t& Line, std::string& Message) {
  TLineReader reader(Text);
  TNavoTankTextFile file;
  try {
    const int32_t tanks = Count(reader, 5595);
    for (int32_t i = 0; i < tanks; ++i) file.Tanks.push_back(ReadTank(reader));
    const int32_t loadCases = Count(reader, 5596);
    // With no load cases nothing more is read, and the settings below keep their defaults.
    if (loadCases > 0) {
      file.HasLoadCases = true;
      for (std::string_view token : CountedLine(reader, 5597)) {
        file.HeelAngles.push_back(ToReal(reader, token, 5598));
        reader.Check(kStabilityAngleRule, file.HeelAngles.back());
      }
      file.IncludeShiftOfCOG = Integer(reader, 5599) == 1;
      file.HydrostaticsHeel =
          static_cast<TNavoHydrostaticsHeel>(Ordinal(reader, hhAuto, hhStarboard, 5600));
      for (int32_t i = 0; i < loadCases; ++i) {
        TNavoTextLoadCase loadCase;
        loadCase.Description = reader.Text(5601);
        const int32_t items = Count(reader, 5602);
        // The tanks are complete by now, so their number is the final limit for the items' tank
        // indices.
        for (int32_t k = 0; k < items; ++k) loadCase.Items.push_back(ReadItem(reader, file.Tanks.size()));
        file.LoadCases.push_back(std::move(loadCase));
      }
    }
  } catch (const TTextFileError& e) {
    // The reader is declared outside the try block so that its position is still there to be read
    // here.
    Line = reader.LineNumber();
    Message = TankTextLineRefusal(Line, e.what());
    return false;
  }
  // Until here everything went into a local, so a refused text leaves Result untouched.
  Result = std::move(file);
  return true;
}

// Why is a copy, so one closing full stop can be cut from it without touching the caller's text.
std::string TankTextLineRefusal(int32_t Line, std::string Why) {
  // The row ends the sentence itself.
  if (!Why.empty() && Why.back() == '.') Why.pop_back();
  return FormatUserString(5569, {std::to_string(Line), Why});
}

}  // namespace navo
