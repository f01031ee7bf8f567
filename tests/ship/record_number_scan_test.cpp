// Every number of a saved model's record, overwritten in turn with NaN and with 1e30 and
// read: the file is refused with a reason and the open model keeps its bytes, or it opens
// and then every number it holds is one a ship can have, its upright hydrostatics are
// finite, and it saves a file that opens again. The model holds a hull, a layer's
// plating, a draft mark, lists of settings, a user-defined weight group, weight items, a
// tank and a load case with a fixed and a tank item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "foundation/finite_reads.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/weight_item.h"
#include "model/draft_mark.h"
#include "model/model_fixture.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/weight_group.h"
#include "platform/ui.h"
#include "support/model_bytes.h"
#include "support/test_hull.h"
#include "tanks/tank_fixtures.h"

namespace navo {
namespace {

// A number no ship has: what the scan writes, and what no opened model may hold.
constexpr float kHuge = 1e30f;
bool NoShipsNumber(float V) { return !std::isfinite(V) || std::fabs(V) >= 1e29f; }

void BuildScannedModel(TNavoShip& Ship) {
  test::BuildTestHull(Ship);
  Ship.SetPrecision(fpLow);
  Ship.Surface().GetLayer(0)->Thickness = 12.5f;
  Ship.Surface().GetLayer(0)->MaterialDensity = 7.85f;
  TNavoProjectSettings& p = Ship.ProjectSettings();
  p.SetSavePreview(false);
  p.AddDraftMark(std::make_unique<TNavoDraftMark>(&Ship));
  p.FDisplacements = {100};
  p.FReadoutPoints = {10};
  TNavoWeightGroup* flooded = Ship.AddWeightGroup();
  flooded->SetDescription("Void spaces");
  flooded->SetWeightGroupType(pdUser);
  flooded->SetUserDefinedPermeability(0.6f);
  TNavoTank* tank = Ship.TankList().AddNewTank();
  tank->SetDescription("Fresh water");
  tanktest::AddPlainBox(*tank, "10", "14", "0", "2", "1", "2", csCenter, 0.98f);
  ASSERT_TRUE(test::ReadBackAsFile(Ship));
  // Read back: the groups are the file's own now.
  for (int32_t i = 0; i < Ship.NumberOfWeightGroups(); ++i)
    if (Ship.GetWeightGroup(i)->Description() == "Void spaces") flooded = Ship.GetWeightGroup(i);
  ASSERT_EQ(flooded->WeightGroupType(), pdUser);
  TNavoLoadCaseList& list = Ship.LoadCases();
  TNavoWeightItem* stores = list.NewWeightItem();
  stores->SetDescription("Stores");
  stores->SetWeight(12.0f);
  stores->SetCoordinate({20.0f, 1.0f, 3.0f});
  stores->SetAftLocation(18.0f);
  stores->SetForwLocation(22.0f);
  stores->SetWeightGroup(flooded);
  TNavoLoadCase* departure = list.NewLoadCase();
  departure->SetDescription("Departure");
  TNavoLoadCaseItem* crew = departure->NewItem(ltFixed);
  crew->SetDescription("Crew");
  crew->SetWeight(3.5f);
  crew->SetCentreOfGravity({15.0f, 0.5f, 4.0f});
  TNavoLoadCaseItem* water = departure->NewItem(ltTank);
  water->AddTank(Ship.TankList().Tank(0));
  water->SetWeight(2.0f);
  ASSERT_TRUE(test::ReadBackAsFile(Ship));
}

// Where the reader takes a Single from Bytes.
std::vector<size_t> SinglesOf(const std::vector<uint8_t>& Bytes) {
  std::vector<int64_t> traced;
  TNavoShip reader;
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(Bytes));
  buffer.TraceSingles(&traced);
  EXPECT_TRUE(reader.LoadBinary(buffer));
  const std::set<int64_t> unique(traced.begin(), traced.end());
  return {unique.begin(), unique.end()};
}

std::vector<uint8_t> WithSingleAt(std::vector<uint8_t> Bytes, size_t At, float Value) {
  std::memcpy(Bytes.data() + At, &Value, 4);
  return Bytes;
}

float SingleAt(const std::vector<uint8_t>& Bytes, size_t At) {
  float value = 0;
  std::memcpy(&value, Bytes.data() + At, 4);
  return value;
}

// The upright volume and displacement at the design draught.
std::pair<float, float> UprightFigures(TNavoShip& Ship) {
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(Ship.Surface());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(Ship.ProjectSettings());
  TNavoHydrostaticCalc calc(hull, settings);
  calc.SetHeelingAngle(0.0f);
  calc.SetTrim(0.0f);
  calc.SetDraft(Ship.ProjectSettings().ProjectDraft());
  calc.Calculate();
  return {calc.Data().TotVolume, calc.Data().Displacement};
}

TEST(RecordNumberScan, EveryNumberNoShipHasIsRefusedOrLeavesAModelOfShipsNumbers) {
  ScopedHeadlessUi ui;
  TNavoShip source;
  BuildScannedModel(source);
  const std::vector<uint8_t> file = test::ModelBytes(source);
  const std::vector<size_t> singles = SinglesOf(file);
  ASSERT_GT(singles.size(), 200u);
  for (size_t at : singles) ASSERT_FALSE(NoShipsNumber(SingleAt(file, at))) << "the clean model at " << at;
  const auto [volume, displacement] = UprightFigures(source);
  ASSERT_GT(volume, 100.0f);
  ASSERT_TRUE(std::isfinite(displacement));

  TNavoShip open;
  ASSERT_TRUE(test::OpenFromBytes(open, file));
  const std::vector<uint8_t> before = test::ModelBytes(open);
  int32_t refused = 0, opened = 0;
  for (size_t at : singles)
    for (const float value : {std::numeric_limits<float>::quiet_NaN(), kHuge}) {
      const std::string label = "the Single at " + std::to_string(at) + " (" + std::to_string(SingleAt(file, at)) +
                                ") as " + std::to_string(value);
      test::TakeNotices(open);
      if (!test::OpenFromBytes(open, WithSingleAt(file, at, value))) {
        ++refused;
        const std::vector<std::string> shown = test::TakeNotices(open);
        ASSERT_EQ(shown.size(), 1u) << label;
        EXPECT_NE(shown[0].find("\r\n"), std::string::npos) << label << ": refused without a reason: " << shown[0];
        // The reason names the field: "The hopper loading draught is not a number (NaN).",
        // not that some number was none.
        EXPECT_EQ(shown[0].find(NonFiniteNumberText()), std::string::npos) << label << ": no field named: " << shown[0];
        EXPECT_TRUE(test::ModelBytes(open) == before) << label << ": refused, yet the open model changed";
        continue;
      }
      ++opened;
      const std::vector<uint8_t> saved = test::ModelBytes(open);
      for (size_t again : SinglesOf(saved)) {
        if (!NoShipsNumber(SingleAt(saved, again))) continue;
        ADD_FAILURE() << label << ": opened, and the model holds " << SingleAt(saved, again) << " at " << again;
      }
      const auto [v, d] = UprightFigures(open);
      EXPECT_TRUE(std::isfinite(v) && std::isfinite(d)) << label << ": opened with V " << v << ", displacement " << d;
      TNavoShip reread;
      EXPECT_TRUE(test::OpenFromBytes(reread, saved)) << label << ": opened, and its own file is refused";
      ASSERT_TRUE(test::OpenFromBytes(open, file)) << label;
    }
  EXPECT_GT(refused, 0);
  EXPECT_GT(opened, 0) << "numbers that are put right, not refused, open";
  std::cout << singles.size() << " numbers, each as NaN and as 1e30: " << refused << " refused, " << opened
            << " opened\n";
}

// Failing before: a tank item of -50 t opened as 0 t without a word. It still opens as an
// empty tank (the file is the user's), and the user is told.
TEST(RecordNumberScan, ANegativeTankContentOpensEmptyWithAWord) {
  ScopedHeadlessUi ui;
  TNavoShip source;
  BuildScannedModel(source);
  const auto tankItem = [](TNavoShip& Ship) {
    TNavoLoadCase& departure = *Ship.LoadCases().GetLoadCase(0);
    for (int32_t i = 0; i < departure.Count(); ++i)
      if (departure.GetItem(i)->LoadItemType() == ltTank) return departure.GetItem(i);
    return static_cast<TNavoLoadCaseItem*>(nullptr);
  };
  TNavoLoadCaseItem* water = tankItem(source);
  ASSERT_NE(water, nullptr);
  water->SetWeight(1.5f);
  const std::vector<uint8_t> first = test::ModelBytes(source);
  water->SetWeight(1.25f);
  const std::vector<uint8_t> second = test::ModelBytes(source);
  ASSERT_EQ(first.size(), second.size());
  // The Single whose bytes differ first: where the item's content is stored.
  const auto differs = static_cast<size_t>(std::mismatch(first.begin(), first.end(), second.begin()).first - first.begin());
  size_t at = 0;
  for (size_t single : SinglesOf(first))
    if (single <= differs) at = single;
  ASSERT_EQ(SingleAt(first, at), 1.5f);
  TNavoShip open;
  test::TakeNotices(open);
  ASSERT_TRUE(test::OpenFromBytes(open, WithSingleAt(first, at, -50.0f)));
  EXPECT_EQ(tankItem(open)->OwnWeight(), 0.0f);
  const std::vector<std::string> shown = test::TakeNotices(open);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("The tank content -50 lies outside its range, from 0 to ", 0), 0u) << shown[0];
  EXPECT_NE(shown[0].find("The tank is read as empty."), std::string::npos) << shown[0];
}

}  // namespace
}  // namespace navo
