#include "tanks/tank_text_file.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "foundation/text_lines.h"
#include "geometry/number_text.h"
#include "tanks/tank_value_rules.h"

namespace navo {

namespace {

class TTextFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Walks the file line by line; every read names the line it failed on.
class TLineReader {
 public:
  explicit TLineReader(std::string_view Text) : FLines(TextLines(Text)) {}

  int32_t LineNumber() const { return static_cast<int32_t>(FNext); }
  size_t LinesLeft() const { return FLines.size() - FNext; }

  std::string Text(const char* What) {
    if (FNext >= FLines.size()) {
      FNext = FLines.size() + 1;
      Fail(std::string("the file ends before ") + What);
    }
    return std::string(FLines[FNext++]);
  }

  // The numbers of the next line that holds any; the rest of it is skipped.
  std::vector<std::string_view> Numbers(const char* What) {
    while (FNext < FLines.size()) {
      std::vector<std::string_view> tokens = Split(FLines[FNext++]);
      if (!tokens.empty()) return tokens;
    }
    ++FNext;
    Fail(std::string("the file ends before ") + What);
  }

  [[noreturn]] void Fail(const std::string& Why) const {
    throw TTextFileError(Why);
  }

 private:
  static std::vector<std::string_view> Split(std::string_view Line) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < Line.size()) {
      while (i < Line.size() && (Line[i] == ' ' || Line[i] == '\t')) ++i;
      const size_t start = i;
      while (i < Line.size() && Line[i] != ' ' && Line[i] != '\t') ++i;
      if (i > start) tokens.push_back(Line.substr(start, i - start));
    }
    return tokens;
  }

  std::vector<std::string_view> FLines;
  size_t FNext = 0;
};

std::string_view WithoutPlus(std::string_view Token) {
  return Token.size() > 1 && Token[0] == '+' ? Token.substr(1) : Token;
}

int32_t ToInteger(const TLineReader& Reader, std::string_view Token, const char* What) {
  Token = WithoutPlus(Token);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(Token.data(), Token.data() + Token.size(), value);
  if (error != std::errc() || end != Token.data() + Token.size())
    Reader.Fail(std::string(What) + " is not a whole number: \"" + std::string(Token) + "\"");
  return value;
}

float ToReal(const TLineReader& Reader, std::string_view Token, const char* What) {
  Token = WithoutPlus(Token);
  double value = 0;
  const auto [end, error] = std::from_chars(Token.data(), Token.data() + Token.size(), value);
  if (error != std::errc() || end != Token.data() + Token.size() || !std::isfinite(static_cast<float>(value)))
    Reader.Fail(std::string(What) + " is not a number: \"" + std::string(Token) + "\"");
  return static_cast<float>(value);
}

// The values of the next numbers line, at least Count of them.
std::vector<std::string_view> NumbersLine(TLineReader& Reader, size_t Count, const char* What) {
  std::vector<std::string_view> tokens = Reader.Numbers(What);
  if (tokens.size() < Count)
    Reader.Fail(std::string(What) + " needs " + std::to_string(Count) + " numbers on the line");
  return tokens;
}

int32_t Integer(TLineReader& Reader, const char* What) { return ToInteger(Reader, NumbersLine(Reader, 1, What)[0], What); }
float Real(TLineReader& Reader, const char* What) { return ToReal(Reader, NumbersLine(Reader, 1, What)[0], What); }

// A count of items each needing at least one further line.
int32_t Count(TLineReader& Reader, const char* What) {
  const int32_t n = Integer(Reader, What);
  if (n < 0 || static_cast<size_t>(n) > Reader.LinesLeft())
    Reader.Fail(std::string(What) + " " + std::to_string(n) + " does not fit the lines left");
  return n;
}

int32_t Ordinal(TLineReader& Reader, int32_t First, int32_t Last, const char* What) {
  const int32_t value = Integer(Reader, What);
  if (value < First || value > Last) Reader.Fail(std::string(What) + " " + std::to_string(value) + " is not known");
  return value;
}

// A count followed on the same line by that many values.
std::vector<std::string_view> CountedLine(TLineReader& Reader, const char* What) {
  std::vector<std::string_view> tokens = Reader.Numbers(What);
  const int32_t n = ToInteger(Reader, tokens[0], What);
  if (n < 0 || static_cast<size_t>(n) > tokens.size() - 1)
    Reader.Fail(std::string(What) + ": " + std::to_string(n) + " values are announced, the line holds fewer");
  return {tokens.begin() + 1, tokens.begin() + 1 + n};
}

TNavoTextCompartment ReadCompartment(TLineReader& Reader) {
  TNavoTextCompartment c;
  c.Description = Reader.Text("the compartment's description");
  const int32_t type = Integer(Reader, "The compartment type");
  if (type != ctBoxSimple && type != ctBoxAdvanced)
    Reader.Fail("The compartment type " + std::to_string(type) + " is not a box type");
  c.Type = static_cast<TNavoCompartmentType>(type);
  c.Permeability = Real(Reader, "The permeability");
  c.Sign = static_cast<TNavoCompartmentSign>(Ordinal(Reader, csPositive, csNegative, "The compartment sign"));
  c.Side = static_cast<TNavoCompartmentSide>(Ordinal(Reader, csPort, csCenter, "The compartment side"));
  c.ClipShell = Integer(Reader, "The clip-to-shell flag") == 1;
  c.UseAllLayers = Integer(Reader, "The use-all-layers flag") == 1;
  const int32_t layers = Count(Reader, "The number of layers");
  if (layers > 0) {
    const std::vector<std::string_view> ids = NumbersLine(Reader, static_cast<size_t>(layers), "The layer numbers");
    for (int32_t i = 0; i < layers; ++i) c.Layers.push_back(ToInteger(Reader, ids[static_cast<size_t>(i)], "A layer number"));
  }
  for (size_t b = 0; b < c.Bounds.size(); ++b) {
    std::string& bound = c.Bounds[b];
    bound = Reader.Text("the box bounds");
    if (const std::string why = BoxBoundRefusal(static_cast<int>(b), bound); !why.empty()) Reader.Fail(why);
  }
  return c;
}

TNavoTextTank ReadTank(TLineReader& Reader) {
  TNavoTextTank tank;
  tank.Description = Reader.Text("the tank's description");
  tank.Color = Integer(Reader, "The colour");
  tank.Abbreviation = Reader.Text("the abbreviation");
  tank.RelativeDensity = Real(Reader, "The relative density");
  // The model's reader refuses such a density: the import does not take it either.
  if (!kTankRelativeDensityRule.Accepts(tank.RelativeDensity))
    Reader.Fail(RefusalText(kTankRelativeDensityRule, tank.RelativeDensity));
  tank.DamagePermeability = Real(Reader, "The damage permeability");
  const int32_t points = Count(Reader, "The number of sounding-pipe points");
  for (int32_t i = 0; i < points; ++i) {
    const std::vector<std::string_view> xyz = NumbersLine(Reader, 3, "A sounding-pipe point");
    tank.SoundingPipe.push_back(
        {ToReal(Reader, xyz[0], "x"), ToReal(Reader, xyz[1], "y"), ToReal(Reader, xyz[2], "z")});
  }
  const int32_t compartments = Count(Reader, "The number of compartments");
  for (int32_t i = 0; i < compartments; ++i) tank.Compartments.push_back(ReadCompartment(Reader));
  return tank;
}

TNavoTextLoadItem ReadItem(TLineReader& Reader, size_t TankCount) {
  TNavoTextLoadItem item;
  item.Description = Reader.Text("the item's description");
  const std::vector<std::string_view> xyz = NumbersLine(Reader, 3, "The centre of gravity");
  item.CentreOfGravity = {ToReal(Reader, xyz[0], "x"), ToReal(Reader, xyz[1], "y"), ToReal(Reader, xyz[2], "z")};
  item.Weight = Real(Reader, "The weight");
  auto type = static_cast<TNavoLoadCaseItemType>(Ordinal(Reader, ltFixed, ltSolidSpoil, "The item type"));
  if (type == ltWeightList || type == ltLightShip) type = ltFixed;
  item.ItemType = type;
  for (std::string_view token : CountedLine(Reader, "The tanks of the item")) {
    const int32_t index = ToInteger(Reader, token, "A tank index");
    if (index < 0 || static_cast<size_t>(index) >= TankCount)
      Reader.Fail("The tank index " + std::to_string(index) + " names no tank of the file");
    item.Tanks.push_back(index);
  }
  return item;
}

}  // namespace

bool ParseTankTextFile(std::string_view Text, TNavoTankTextFile& Result, int32_t& Line, std::string& Message) {
  TLineReader reader(Text);
  TNavoTankTextFile file;
  try {
    const int32_t tanks = Count(reader, "The number of tanks");
    for (int32_t i = 0; i < tanks; ++i) file.Tanks.push_back(ReadTank(reader));
    const int32_t loadCases = Count(reader, "The number of load cases");
    if (loadCases > 0) {
      file.HasLoadCases = true;
      for (std::string_view token : CountedLine(reader, "The heel angles"))
        file.HeelAngles.push_back(ToReal(reader, token, "A heel angle"));
      file.IncludeShiftOfCOG = Integer(reader, "The shift-of-gravity flag") == 1;
      file.HydrostaticsHeel =
          static_cast<TNavoHydrostaticsHeel>(Ordinal(reader, hhAuto, hhStarboard, "The hydrostatics heel mode"));
      for (int32_t i = 0; i < loadCases; ++i) {
        TNavoTextLoadCase loadCase;
        loadCase.Description = reader.Text("the load case's description");
        const int32_t items = Count(reader, "The number of items");
        for (int32_t k = 0; k < items; ++k) loadCase.Items.push_back(ReadItem(reader, file.Tanks.size()));
        file.LoadCases.push_back(std::move(loadCase));
      }
    }
  } catch (const TTextFileError& e) {
    Line = reader.LineNumber();
    Message = "Line " + std::to_string(Line) + ": " + e.what() + ".";
    return false;
  }
  Result = std::move(file);
  return true;
}

}  // namespace navo
