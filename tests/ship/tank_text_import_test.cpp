// The text import of tanks: a file is checked whole, and only one read to its end
// replaces the model's tanks; any other says which line failed and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/critical_point.h"
#include "model/model_fixture.h"
#include "support/hostile_translation.h"
#include "support/model_bytes.h"
#include "support/scratch_folder.h"
#include "support/test_hull.h"
#include "tanks/box_compartment.h"

namespace navo {
namespace {

// Two tanks (the second with a sounding pipe and an advanced box on two layers), then
// one load case whose item uses both tanks.
const std::vector<std::string> kTextFileLines = {
    "2",
    "Fore peak",
    "255",
    "FP",
    "1.025",
    "0.95",
    "0",
    "1",
    "FP box",
    "0",
    "0.98",
    "0",
    "2",
    "0",
    "1",
    "0",
    "40", "45", "0", "0", "2", "0", "0", "3", "2", "3", "0", "0", "2", "0", "0", "3", "2", "3",
    "Fuel 1",
    "65280  the colour",
    "F1",
    "0.85",
    "0.9",
    "2",
    "10 1 0",
    "10 1 4",
    "1",
    "Fuel box",
    "1",
    "0.95",
    "0",
    "0",
    "1",
    "0",
    "2",
    "0 7",
    "10", "20", "0", "S", "0", "1", "0", "Shell", "0", "1.5", "0", "S", "0", "1", "0", "Shell", "0", "1.5",
    "1",
    "3 0 10 20.5",
    "1",
    "2",
    "Departure",
    "1",
    "Cargo",
    "5 0 2",
    "100",
    "4",
    "2 0 1",
};

std::string TextOf(size_t Lines) {
  std::string text;
  for (size_t i = 0; i < Lines; ++i) text += kTextFileLines[i] + "\n";
  return text;
}

// The index of the sample file's line Text (the file's line count when it has none).
size_t LineOf(const std::string& Text) {
  for (size_t i = 0; i < kTextFileLines.size(); ++i)
    if (kTextFileLines[i] == Text) return i;
  return kTextFileLines.size();
}

// The whole sample file with its line Line replaced.
std::string TextWithLine(size_t Line, const std::string& Replacement) {
  std::string text;
  for (size_t i = 0; i < kTextFileLines.size(); ++i) text += (i == Line ? Replacement : kTextFileLines[i]) + "\n";
  return text;
}

// A model with one grouped tank that a refused file must leave.
void AddKeptTank(TNavoShip& Ship) {
  TNavoTank* tank = Ship.TankList().AddNewTank();
  tank->SetDescription("kept");
  tank->SetWeightGroupIndex(0);
  Ship.SetFileChanged(false);
}

TEST(TankTextImport, AValidFileReplacesTheTanks) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  test::BuildTestHull(ship);
  AddKeptTank(ship);
  ship.Surface().GetLayer(0)->SetLayerID(7);
  TNavoTankTextImportReport report;
  test::ScratchFolder folder("tanktext");
  const std::string name = folder.File("tanks.txt");
  std::ofstream(name, std::ios::binary) << TextOf(kTextFileLines.size());
  ASSERT_TRUE(ship.TankList().ImportVantreliaTanks(name, report)) << report.Message;
  EXPECT_EQ(report.Tanks, 2);
  EXPECT_EQ(report.LoadCases, 1);
  const TNavoTankList& list = ship.TankList();
  ASSERT_EQ(list.NumberOfTanks(), 2);
  const TNavoTank* fuel = list.Tank(1);
  EXPECT_EQ(fuel->DescriptionText(), "Fuel 1");
  EXPECT_EQ(fuel->Abbreviation(), "F1");
  EXPECT_EQ(static_cast<TNavoTank*>(list.Tank(1))->GetColor(), 65280);
  EXPECT_FLOAT_EQ(fuel->RelativeDensity(), 0.85f);
  EXPECT_FLOAT_EQ(fuel->DamagePermeability(), 0.9f);
  EXPECT_EQ(fuel->WeightGroupIndex(), -1);
  ASSERT_EQ(list.Tank(1)->SoundingPipe().Points.size(), 2u);
  EXPECT_FLOAT_EQ(list.Tank(1)->SoundingPipe().Points[1].Point.Z, 4.0f);
  const auto* box = static_cast<const TNavoTankBoxCompartment*>(fuel->Compartment(0));
  EXPECT_EQ(box->CompartmentType(), ctBoxAdvanced);
  EXPECT_EQ(box->GetCompartmentSide(), csPort);
  EXPECT_FALSE(box->UseAllLayers());
  // Layer 7 is the hull's first; layer 0 names none.
  ASSERT_EQ(box->NumberOfLayers(), 1);
  EXPECT_EQ(box->GetLayer(0), 0);
  EXPECT_EQ(box->Bound(bbForward), "20.000");
  EXPECT_EQ(box->Bound(bbHeightBottomAftInside), "Shell");
  const auto* fp = static_cast<const TNavoTankBoxCompartment*>(list.Tank(0)->Compartment(0));
  EXPECT_EQ(fp->GetCompartmentSide(), csCenter);
  EXPECT_FALSE(fp->ClipShell());
  const TNavoLoadCaseListOptions& options = ship.LoadCases().CalculationOptions();
  EXPECT_EQ(options.FAngles, (TFloatArray{0, 10, 20.5f}));
  EXPECT_TRUE(options.FIncludeShiftOfCOG);
  EXPECT_EQ(options.FHydrostaticsHeel, 2);
  ASSERT_EQ(ship.LoadCases().NumberOfLoadCases(), 1);
  const TNavoLoadCaseItem* cargo = ship.LoadCases().GetLoadCase(0)->GetItem(0);
  EXPECT_EQ(cargo->LoadItemType(), ltFixed);
  EXPECT_EQ(cargo->NumberOfTanks(), 0);
  EXPECT_TRUE(ship.FileChanged());
}

// One tank (a box of 4 × 2 × 3 on each side, not cut by the hull) and one load case with
// a tank item and a fixed item.
const char* const kOneTankOneCase =
    "1\nT1\n255\nt1\n1.0\n0.95\n0\n1\nbox\n0\n1.0\n0\n2\n0\n1\n0\n"
    "10\n14\n0\n0\n2\n0\n0\n3\n2\n3\n0\n0\n2\n0\n0\n3\n2\n3\n"
    "1\n1 0\n1\n0\n"
    "Arrival\n2\nBallast\n12 0 1.5\n20\n1\n1 0\nStores\n30 0 5\n7.5\n0\n0\n";

TEST(TankTextImport, TheFileReplacesTheLoadCasesAndNothingKeepsAnOldTank) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  test::BuildTestHull(ship);
  TNavoTank* old = ship.TankList().AddNewTank();
  old->SetDescription("old");
  TNavoLoadCase* oldCase = ship.LoadCases().NewLoadCase();
  oldCase->SetDescription("Departure");
  oldCase->NewItem(ltTank)->AddTank(old);
  TNavoCriticalPoint* vent = ship.AddCriticalPoint();
  vent->FPointType = ctTankConnection;
  vent->FConnectstank = old;
  old->SetSelected(true);
  TNavoTankTextImportReport report;
  ASSERT_TRUE(ship.TankList().ImportVantreliaTankText(kOneTankOneCase, report)) << report.Message;
  EXPECT_EQ(report.Tanks, 1);
  EXPECT_EQ(report.LoadCases, 1);
  ASSERT_EQ(ship.TankList().NumberOfTanks(), 1);
  const TNavoTank* tank = ship.TankList().Tank(0);
  EXPECT_EQ(tank->DescriptionText(), "T1");
  EXPECT_EQ(ship.NumberOfSelectedTanks(), 0);
  EXPECT_EQ(vent->FConnectstank, nullptr);
  // Only the file's case is left; every item is read without touching a freed tank.
  TNavoLoadCaseList& cases = ship.LoadCases();
  for (int32_t c = 0; c < cases.NumberOfLoadCases(); ++c)
    for (int32_t i = 0; i < cases.GetLoadCase(c)->Count(); ++i) cases.GetLoadCase(c)->GetItem(i)->MaxTankWeight();
  ASSERT_EQ(cases.NumberOfLoadCases(), 1);
  TNavoLoadCase* arrival = cases.GetLoadCase(0);
  EXPECT_EQ(arrival->Description(), "Arrival");
  ASSERT_EQ(arrival->Count(), 2);
  TNavoLoadCaseItem* ballast = arrival->GetItem(0);
  EXPECT_EQ(ballast->LoadItemType(), ltTank);
  ASSERT_EQ(ballast->NumberOfTanks(), 1);
  EXPECT_EQ(ballast->GetTank(0), tank);
  EXPECT_NEAR(ballast->MaxTankWeight(), 48.0f, 1e-3f);
  EXPECT_FLOAT_EQ(ballast->Weight(), 20.0f);
  TNavoLoadCaseItem* stores = arrival->GetItem(1);
  EXPECT_EQ(stores->LoadItemType(), ltFixed);
  EXPECT_EQ(stores->OwnDescription(), "Stores");
  EXPECT_FLOAT_EQ(stores->Weight(), 7.5f);
  EXPECT_EQ(stores->OwnCentreOfGravity(), (T3DCoordinate{30, 0, 5}));
  EXPECT_EQ(cases.CalculationOptions().FAngles, (TFloatArray{0}));
}

TEST(TankTextImport, AFileCutAtAnyLineChangesNothingAndNamesTheLine) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  AddKeptTank(ship);
  for (size_t lines = 0; lines < kTextFileLines.size(); ++lines) {
    TNavoTankTextImportReport report;
    ASSERT_FALSE(ship.TankList().ImportVantreliaTankText(TextOf(lines), report)) << lines;
    // The missing line, or a count before it that the lines left cannot hold.
    const int32_t cut = static_cast<int32_t>(lines);
    EXPECT_TRUE(report.Line == cut + 1 ||
                (report.Line >= 1 && report.Line <= cut && report.Message.find("does not fit") != std::string::npos))
        << lines << ": " << report.Message;
    EXPECT_EQ(report.Message.find("Line " + std::to_string(report.Line) + ":"), 0u) << report.Message;
    ASSERT_EQ(ship.TankList().NumberOfTanks(), 1);
    ASSERT_EQ(ship.TankList().Tank(0)->DescriptionText(), "kept");
    ASSERT_FALSE(ship.FileChanged());
  }
}

// A refusal is said whole in the user's language: in one whose every text is digits and
// marks, no letter is left of it, for faults whose parts hold none.
TEST(TankTextImport, ARefusalIsSaidInTheUsersLanguage) {
  ScopedHeadlessUi ui;
  const test::TScopedTranslation language([](int32_t Number) { return "<" + std::to_string(Number) + "|%1|%2>"; });
  const struct {
    const char* what;
    size_t line;
    std::string replacement;
  } rows[] = {
      {"a huge tank count", 0, "2000000000"},
      {"an extrusion compartment", LineOf("FP box") + 1, "2"},
      {"an unknown sign", LineOf("FP box") + 3, "2"},
      {"a malformed density", LineOf("0.85"), "0,85"},
      {"too few layer numbers", LineOf("0 7"), "0"},
      {"a tank index outside the file", LineOf("2 0 1"), "2 0 2"},
      {"more tank indices announced than given", LineOf("2 0 1"), "3 0 1"},
  };
  std::vector<std::string> texts;
  for (const auto& row : rows) {
    ASSERT_LT(row.line, kTextFileLines.size()) << row.what;
    texts.push_back(TextWithLine(row.line, row.replacement));
  }
  texts.push_back(TextOf(1));  // ends before the first tank's description
  for (const std::string& text : texts) {
    TNavoShip ship;
    TNavoTankTextImportReport report;
    EXPECT_FALSE(ship.TankList().ImportVantreliaTankText(text, report));
    EXPECT_EQ(report.Message.rfind("<5569|" + std::to_string(report.Line) + "|", 0), 0u) << report.Message;
    EXPECT_TRUE(std::none_of(report.Message.begin(), report.Message.end(), [](char c) { return std::isalpha(c) != 0; }))
        << report.Message;
  }
}

TEST(TankTextImport, BadValuesAreRefusedAtTheirLine) {
  ScopedHeadlessUi ui;
  const struct {
    const char* what;
    size_t line;
    std::string replacement;
  } rows[] = {
      {"a huge tank count", 0, "2000000000"},
      {"a negative compartment count", LineOf("Fuel box") - 1, "-1"},
      {"an extrusion compartment", LineOf("FP box") + 1, "2"},
      {"an unknown sign", LineOf("FP box") + 3, "2"},
      {"an unknown side", LineOf("FP box") + 4, "3"},
      {"a malformed density", LineOf("0.85"), "0,85"},
      {"a bound that is no number", LineOf("FP box") + 9, "forty"},
      {"an infinite bound", LineOf("FP box") + 9, "1e39"},
      {"too few layer numbers", LineOf("0 7"), "0"},
      {"a tank index outside the file", LineOf("2 0 1"), "2 0 2"},
      {"more tank indices announced than given", LineOf("2 0 1"), "3 0 1"},
      {"an unknown item type", LineOf("4"), "11"},
      {"an unknown heel mode", LineOf("3 0 10 20.5") + 2, "3"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_LT(row.line, kTextFileLines.size());
    const std::string text = TextWithLine(row.line, row.replacement);
    TNavoShip ship;
    AddKeptTank(ship);
    TNavoTankTextImportReport report;
    EXPECT_FALSE(ship.TankList().ImportVantreliaTankText(text, report));
    EXPECT_EQ(report.Line, static_cast<int32_t>(row.line) + 1) << report.Message;
    EXPECT_EQ(ship.TankList().NumberOfTanks(), 1);
    EXPECT_FALSE(ship.FileChanged());
  }
}

// Each number goes through the rule of the setter it is for, as the model file's reader
// checks it: a file holding one that breaks it is refused at its line, naming the field
// and its range, and the model (a tank and a load case of its own) is byte for byte as
// it was, its changed flag too. Nothing is half made: no tank, no case, no angle.
TEST(TankTextImport, ANumberItsSetterRefusesIsRefusedAtItsLineAndChangesNothing) {
  ScopedHeadlessUi ui;
  const struct {
    const char* what;
    std::string from, to;
    int32_t line;
    std::string refusal;
  } rows[] = {
      {"a sounding-pipe point at x 2,000,000", "\n0\n1\nbox\n", "\n1\n2000000 0 1\n1\nbox\n", 8,
       "The sounding-pipe coordinate 2000000 lies outside its range, from -1000000 to 1000000"},
      {"a sounding-pipe point at z 1e30", "\n0\n1\nbox\n", "\n2\n1 0 1\n1 0 1e30\n1\nbox\n", 9,
       "The sounding-pipe coordinate 1e+30 lies outside its range, from -1000000 to 1000000"},
      {"a heel angle of 400", "\n1 0\n1\n0\nArrival", "\n2 0 400\n1\n0\nArrival", 36,
       "The stability heeling angle 400 lies outside its range, from -360 to 360"},
      {"a heel angle of 1e30", "\n1 0\n1\n0\nArrival", "\n2 1e30 0\n1\n0\nArrival", 36,
       "The stability heeling angle 1e+30 lies outside its range, from -360 to 360"},
      {"a load item at x 2,000,000", "\n30 0 5\n", "\n2000000 0 5\n", 47,
       "The longitudinal centre of gravity 2000000 lies outside its range, from -1000000 to 1000000"},
      {"a load item of 1e30 t", "\n7.5\n", "\n1e30\n", 48,
       "The weight 1e+30 lies outside its range, from -1000000000000000 to 1000000000000000"},
      {"a tank item of 1e30 t", "\n20\n1\n1 0\n", "\n1e30\n1\n1 0\n", 43,
       "The weight 1e+30 lies outside its range, from -1000000000000000 to 1000000000000000"},
      {"a damage permeability of 95", "\n0.95\n0\n", "\n95\n0\n", 6,
       "The damage permeability 95 lies outside its range, from 0 to 1"},
      {"a compartment permeability of -0.5", "\nbox\n0\n1.0\n", "\nbox\n0\n-0.5\n", 11,
       "The permeability -0.5 lies outside its range, from 0 to 1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::string text = kOneTankOneCase;
    const size_t at = text.find(row.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, row.from.size(), row.to);
    TNavoShip ship;
    test::BuildTestHull(ship);
    AddKeptTank(ship);
    ship.LoadCases().NewLoadCase()->SetDescription("kept case");
    ship.SetFileChanged(false);
    const std::vector<uint8_t> before = test::ModelBytes(ship);
    TNavoTankTextImportReport report;
    EXPECT_FALSE(ship.TankList().ImportVantreliaTankText(text, report));
    EXPECT_EQ(report.Line, row.line);
    EXPECT_EQ(report.Message, "Line " + std::to_string(row.line) + ": " + row.refusal + ".");
    EXPECT_EQ(test::ModelBytes(ship), before);
    EXPECT_FALSE(ship.FileChanged());
  }
}

}  // namespace
}  // namespace navo
