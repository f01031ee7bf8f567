// The load-case editor as a first design meets it: the light ship's weight and centre are
// typed into its row (moving from cell to cell with Tab), the rows are numbered in the
// order shown, and a model without tanks or weight items still opens and refuses nothing
// it cannot hold.
#include "dialogs/loading/load_cases_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/string_grid.h"
#include "dialogs/loading/load_case_item_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "loading/weight_item.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

using test::Cell;
using test::TypeKeys;
using ItemCol = TLoadCaseItemCol;

class FirstDesignEditor : public ::testing::Test {
 protected:
  ScopedHeadlessUi ui;
};

TEST_F(FirstDesignEditor, TheLightShipIsTypedIntoItsRowWithTab) {
  NAVO_IN_COMMA_LOCALE();
  TNavoShip ship;  // a first design: no weight items, no tanks
  TNavoLoadCasesDialog d;
  d.Prepare(ship);
  d.Action("NewLoadcase")->trigger();
  TNavoLoadCase* lc = d.ActiveLoadcase();
  ASSERT_NE(lc, nullptr);
  const int32_t weight = ColumnIndex(ItemCol::Weight);
  ASSERT_TRUE(d.Grid->TakesTypedText(weight, 1)) << "the light ship's weight takes typing";
  d.Grid->FocusCell(weight, 1);
  // Weight, then the centre in the preferred order, then the extent.
  const TNavoCoordinateOrder order = ship.Preferences().FCoordinateOrder;
  std::string centre[3];
  const std::string byAxis[3] = {"11", "0", "2,8"};  // LCG, TCG, VCG
  for (int32_t c = 0; c < 3; ++c) {
    const std::string caption = GetCoordinateColumnCaption(c, order);
    centre[c] = caption == "LCG" ? byAxis[0] : caption == "TCG" ? byAxis[1] : byAxis[2];
  }
  TypeKeys(*d.Grid, "120\t" + centre[0] + "\t" + centre[1] + "\t" + centre[2] + "\t1\t23\n");
  EXPECT_FLOAT_EQ(lc->LightShipWeight(), 120.0f);
  EXPECT_FLOAT_EQ(lc->LightShipCOG().X, 11.0f);
  EXPECT_FLOAT_EQ(lc->LightShipCOG().Z, 2.8f);
  EXPECT_EQ(Cell(*d.Grid, weight, 1), "120.000");
  // The light ship is one weight item of the light-ship group, there to edit in the weight list.
  ASSERT_EQ(ship.LoadCases().NumberOfWeightItems(), 1);
  const TNavoWeightItem* item = ship.LoadCases().GetWeightItem(0);
  EXPECT_TRUE(item->WeightGroup()->PartOfLightShip());
  EXPECT_FLOAT_EQ(item->AftLocation(), 1.0f);
  EXPECT_FLOAT_EQ(item->ForwLocation(), 23.0f);
  EXPECT_FALSE(lc->Solved());
  d.Finish();
}

// A light ship that weighs nothing yet has no centre to weigh, but the extent typed for it
// is the one it will have: it stays, before the weight is typed and after.
TEST_F(FirstDesignEditor, TheLightShipsExtentTypedBeforeItsWeightStays) {
  NAVO_IN_COMMA_LOCALE();
  TNavoShip ship;
  TNavoLoadCasesDialog d;
  d.Prepare(ship);
  d.Action("NewLoadcase")->trigger();
  const int32_t aft = ColumnIndex(ItemCol::AftBoundary), forward = ColumnIndex(ItemCol::ForwardBoundary);
  ASSERT_TRUE(d.Grid->TakesTypedText(forward, 1));
  d.Grid->FocusCell(aft, 1);
  TypeKeys(*d.Grid, "2,5\t45\n");
  EXPECT_EQ(Cell(*d.Grid, aft, 1), "2.500");
  EXPECT_EQ(Cell(*d.Grid, forward, 1), "45.000");
  ASSERT_EQ(ship.LoadCases().NumberOfWeightItems(), 1);
  EXPECT_FLOAT_EQ(ship.LoadCases().GetWeightItem(0)->ForwLocation(), 45.0f);
  d.Grid->FocusCell(ColumnIndex(ItemCol::Weight), 1);
  TypeKeys(*d.Grid, "120\n");
  EXPECT_EQ(Cell(*d.Grid, forward, 1), "45.000");
  EXPECT_EQ(Cell(*d.Grid, aft, 1), "2.500");
  d.Finish();
}

TEST_F(FirstDesignEditor, ALightShipOfSeveralItemsIsEditedInTheWeightList) {
  test::TLoadingBarge b;
  TNavoWeightItem* second = b.Ship.LoadCases().NewWeightItem();
  second->SetWeightGroup(b.LightGroup);
  second->SetWeight(100);
  TNavoLoadCasesDialog d;
  d.Prepare(b.Ship);
  d.Action("NewLoadcase")->trigger();
  const int32_t weight = ColumnIndex(ItemCol::Weight);
  EXPECT_FALSE(d.Grid->TakesTypedText(weight, 1));
  const std::vector<uint8_t> before = test::ModelBytes(b.Ship);
  d.Grid->FocusCell(weight, 1);
  TypeKeys(*d.Grid, "5\n");
  EXPECT_EQ(test::ModelBytes(b.Ship), before) << "typing into a cell that takes none changes nothing";
  EXPECT_EQ(Cell(*d.Grid, weight, 1), "2100.000");
  d.Finish();
}

TEST_F(FirstDesignEditor, RowsAreNumberedInTheOrderShownAndKeepTheirNumbersOnReopening) {
  test::TLoadingBarge b;
  std::vector<std::string> first;
  for (int pass = 0; pass < 2; ++pass) {
    TNavoLoadCasesDialog d;
    d.Prepare(b.Ship);
    if (pass == 0) {
      d.Action("NewLoadcase")->trigger();
      d.Action("AddUnusedTanks")->trigger();
      // A fixed item added to the first group after the tanks, as a user adds one.
      TNavoLoadCase* lc = d.ActiveLoadcase();
      lc->NewItem(b.Ship.GetWeightGroup(1));
      d.UpdateActiveLoadcase();
    }
    std::vector<std::string> numbers;
    for (int32_t r = 1; r < d.Grid->RowCount(); ++r) numbers.push_back(Cell(*d.Grid, 0, r));
    // Group rows carry no number; the items count from 1 down the grid.
    std::vector<std::string> items;
    for (const std::string& n : numbers)
      if (!n.empty()) items.push_back(n);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items, (std::vector<std::string>{"1", "2", "3", "4"}));
    if (pass == 0) first = numbers;
    else EXPECT_EQ(numbers, first);
    d.Finish();
  }
}

TEST_F(FirstDesignEditor, AModelWithoutCasesOrTanksOpensAndChangesNothing) {
  TNavoShip ship;
  const std::vector<uint8_t> before = test::ModelBytes(ship);
  TNavoLoadCasesDialog d;
  d.Prepare(ship);
  EXPECT_EQ(d.Grid->RowCount(), 1);
  EXPECT_FALSE(d.Action("AddUnusedTanks")->isEnabled());
  d.Grid->FocusCell(ColumnIndex(ItemCol::Weight), 0);
  TypeKeys(*d.Grid, "5\t7\n");
  d.Finish();
  EXPECT_EQ(test::ModelBytes(ship), before);
}

}  // namespace
}  // namespace navo
