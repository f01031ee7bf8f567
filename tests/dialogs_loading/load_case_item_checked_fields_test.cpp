// Generated from the load-case item reader's own list of checked fields: each value just
// outside a field's range goes in through the editor's item grid, typed as a user types
// under a decimal comma, and through the item's setter. The grid refuses it naming the
// field and its range, or puts it right (a tank's content to 0..full); the setter refuses
// it or puts it right; the model then saves and opens again to the same bytes.
#include <gtest/gtest.h>

#include <QAction>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "controls/string_grid.h"
#include "dialogs/loading/load_case_item_rows.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "loading/load_case_item_rules.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

// What a user types for Value: a huge number in short, others with three decimals and a
// decimal comma.
std::string Typed(double Value) {
  if (std::fabs(Value) > 1e9) return Value < 0 ? "-1e39" : "1e39";
  std::string text = std::to_string(Value);
  text = text.substr(0, text.find('.') + 4);
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

TEST(LoadCaseItemRules, EveryRefusedValueIsRefusedOrPutRightAtTheGridAndTheSetter) {
  NAVO_IN_COMMA_LOCALE();
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  B.Ship.Preferences().FCoordinateOrder = coXYZ;
  // Ballast takes a density of its own, so the density column is typed into.
  B.Ballast->SetWeightGroupType(pdWaterBallast);
  TNavoLoadCasesDialog D;
  D.Prepare(B.Ship);
  D.Action("NewLoadcase")->trigger();
  TNavoLoadCase* lc = D.ActiveLoadcase();
  D.Action("AddUnusedTanks")->trigger();
  TNavoLoadCaseItem* fixed = B.Fixed(*lc, 10, {50, 0, 3});
  TNavoLoadCaseItem* tank = nullptr;
  for (int32_t i = 0; i < lc->Count(); ++i)
    if (lc->GetItem(i)->HasSource(B.CentreTank)) tank = lc->GetItem(i);
  ASSERT_NE(tank, nullptr);
  tank->SetWeight(100);
  D.UpdateActiveLoadcase();

  using Col = TLoadCaseItemCol;
  struct TDoor {
    TNavoLoadCaseItem* Item;
    Col Column;
    std::function<void(TNavoLoadCaseItem&, float)> Set;
  };
  const auto centre = [](int Axis) {
    return [Axis](TNavoLoadCaseItem& I, float V) {
      T3DCoordinate p = I.OwnCentreOfGravity();
      (Axis == 0 ? p.X : Axis == 1 ? p.Y : p.Z) = V;
      I.SetCentreOfGravity(p);
    };
  };
  const std::map<int32_t, TDoor> doors = {
      {kItemWeightRule.FieldText, {fixed, Col::Weight, [](TNavoLoadCaseItem& I, float V) { I.SetWeight(V); }}},
      {kItemTankContentRule.FieldText, {tank, Col::Weight, [](TNavoLoadCaseItem& I, float V) { I.SetTankContent(V); }}},
      {kItemTankDensityRule.FieldText,
       {tank, Col::Density, [](TNavoLoadCaseItem& I, float V) { I.SetTankDensity(V); }}},
      {kItemFreeSurfaceMomentRule.FieldText,
       {fixed, Col::FreeSurfaceMoment, [](TNavoLoadCaseItem& I, float V) { I.SetFSM_Fixed(V); }}},
      {kItemAftBoundaryRule.FieldText,
       {fixed, Col::AftBoundary, [](TNavoLoadCaseItem& I, float V) { I.SetAftBoundary(V); }}},
      {kItemForwardBoundaryRule.FieldText,
       {fixed, Col::ForwardBoundary, [](TNavoLoadCaseItem& I, float V) { I.SetForwardBoundary(V); }}},
      {kItemCentreRules[0].FieldText, {fixed, Col::FirstCoordinate, centre(0)}},
      {kItemCentreRules[1].FieldText, {fixed, Col::SecondCoordinate, centre(1)}},
      {kItemCentreRules[2].FieldText, {fixed, Col::ThirdCoordinate, centre(2)}}};

  for (const TNavoCheckedField<TNavoLoadCaseItem>& field : LoadCaseItemCheckedFields()) {
    SCOPED_TRACE(field.Rule.Field());
    ASSERT_TRUE(doors.count(field.Rule.FieldText)) << "a checked field without a door in this test";
    const TDoor& door = doors.at(field.Rule.FieldText);
    const double step = 0.001;
    for (double value : {field.Rule.LowestIncluded ? field.Rule.Lowest - step : field.Rule.Lowest,
                         field.Rule.HighestIncluded ? field.Rule.Highest + step : field.Rule.Highest}) {
      const std::string text = Typed(value);
      SCOPED_TRACE(text);
      const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
      ui->Shown.clear();
      test::TypeInto(*D.Grid, static_cast<int32_t>(door.Column), D.RowOf(door.Item), text);
      if (test::ModelBytes(B.Ship) == before) {
        const std::vector<std::string> shown = ui->ShownTexts();
        ASSERT_EQ(shown.size(), 1u) << "refused without a word";
        EXPECT_EQ(shown[0].find("The " + field.Rule.Field() + " "), 0u) << shown[0];
        EXPECT_NE(shown[0].find("outside its range, from "), std::string::npos) << shown[0];
      } else {
        EXPECT_TRUE(field.Rule.Accepts(field.Read(*door.Item))) << "the grid kept " << field.Read(*door.Item);
      }
    }
    const float inf = std::numeric_limits<float>::infinity();
    const auto low = static_cast<float>(field.Rule.Lowest), high = static_cast<float>(field.Rule.Highest);
    for (float value : {field.Rule.LowestIncluded ? std::nextafter(low, -inf) : low,
                        field.Rule.HighestIncluded ? std::nextafter(high, inf) : high,
                        std::numeric_limits<float>::quiet_NaN()}) {
      const double held = field.Read(*door.Item);
      try {
        door.Set(*door.Item, value);
      } catch (const TNavoRefusedValueError& refusal) {
        EXPECT_EQ(refusal.Rule().FieldText, field.Rule.FieldText);
        EXPECT_EQ(field.Read(*door.Item), held) << "refused, yet changed";
      }
      EXPECT_TRUE(field.Rule.Accepts(field.Read(*door.Item))) << "the setter kept " << field.Read(*door.Item);
    }
  }
  D.Finish();
  const std::vector<uint8_t> kept = test::ModelBytes(B.Ship);
  ASSERT_TRUE(test::ReadBackAsFile(B.Ship));
  EXPECT_EQ(test::ModelBytes(B.Ship), kept);
}

// Failing before: -50 typed as a tank's content or filling was put right to an empty
// tank without a word, and a filling above 100 % cut to full. Each is refused with the
// item's own refusal, naming its field and range, and the tank keeps what it held; a
// content within the tank is taken as typed, with a decimal comma.
TEST(LoadCaseItemRules, ATankContentOrFillingOutsideTheItemsRulesIsRefusedWithAWord) {
  NAVO_IN_COMMA_LOCALE();
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCasesDialog D;
  D.Prepare(B.Ship);
  D.Action("NewLoadcase")->trigger();
  TNavoLoadCase* lc = D.ActiveLoadcase();
  D.Action("AddUnusedTanks")->trigger();
  TNavoLoadCaseItem* tank = nullptr;
  for (int32_t i = 0; i < lc->Count(); ++i)
    if (lc->GetItem(i)->HasSource(B.CentreTank)) tank = lc->GetItem(i);
  ASSERT_NE(tank, nullptr);
  tank->SetWeight(100);
  D.UpdateActiveLoadcase();
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  const struct {
    TLoadCaseItemCol Column;
    const char* Typed;
    const char* Refusal;
  } cases[] = {
      {TLoadCaseItemCol::Weight, "-50", "The tank content -50 lies outside its range, from 0 to 1000000000000000."},
      {TLoadCaseItemCol::FillPercentage, "-10,5", "The fill percentage -10.5 lies outside its range, from 0 to 100."},
      {TLoadCaseItemCol::FillPercentage, "101", "The fill percentage 101 lies outside its range, from 0 to 100."},
      {TLoadCaseItemCol::FillPercentage, "100,5", "The fill percentage 100.5 lies outside its range, from 0 to 100."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    ui->Shown.clear();
    test::TypeInto(*D.Grid, static_cast<int32_t>(c.Column), D.RowOf(tank), c.Typed);
    EXPECT_EQ(ui->ShownTexts(), (std::vector<std::string>{c.Refusal}));
    EXPECT_EQ(tank->OwnWeight(), 100.0f);
    EXPECT_EQ(test::ModelBytes(B.Ship), before);
  }
  ui->Shown.clear();
  test::TypeInto(*D.Grid, static_cast<int32_t>(TLoadCaseItemCol::Weight), D.RowOf(tank), "50,5");
  EXPECT_TRUE(ui->ShownTexts().empty());
  EXPECT_EQ(tank->OwnWeight(), 50.5f);
  test::TypeInto(*D.Grid, static_cast<int32_t>(TLoadCaseItemCol::FillPercentage), D.RowOf(tank), "100");
  EXPECT_TRUE(ui->ShownTexts().empty());
  EXPECT_EQ(tank->OwnWeight(), tank->MaxTankWeight()) << "100 % is full";
  D.Finish();
}

// Failing before: the grid held a weight to ±1e9 of its own while the item takes ±1e15.
// A weight between is taken as typed, with a decimal comma; one beyond the item's rule is
// refused with the item's refusal.
TEST(LoadCaseItemRules, AWeightTheItemTakesIsTakenFromTheGrid) {
  NAVO_IN_COMMA_LOCALE();
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCasesDialog D;
  D.Prepare(B.Ship);
  D.Action("NewLoadcase")->trigger();
  TNavoLoadCaseItem* fixed = B.Fixed(*D.ActiveLoadcase(), 10, {50, 0, 3});
  D.UpdateActiveLoadcase();
  test::TypeInto(*D.Grid, static_cast<int32_t>(TLoadCaseItemCol::Weight), D.RowOf(fixed), "2500000000,5");
  EXPECT_TRUE(ui->ShownTexts().empty()) << ui->ShownTexts().front();
  EXPECT_EQ(fixed->OwnWeight(), 2500000000.5f);
  test::TypeInto(*D.Grid, static_cast<int32_t>(TLoadCaseItemCol::FreeSurfaceMoment), D.RowOf(fixed), "-3e12");
  EXPECT_EQ(fixed->OwnFSM(), -3e12f);
  test::TypeInto(*D.Grid, static_cast<int32_t>(TLoadCaseItemCol::Weight), D.RowOf(fixed), "1e16");
  EXPECT_EQ(ui->ShownTexts(),
            (std::vector<std::string>{
                "The weight 1e+16 lies outside its range, from -1000000000000000 to 1000000000000000."}));
  EXPECT_EQ(fixed->OwnWeight(), 2500000000.5f);
  D.Finish();
}

}  // namespace
}  // namespace navo
