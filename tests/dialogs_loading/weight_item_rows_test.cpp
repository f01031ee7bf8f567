// The weight-list window's grid called without a window: the barge's light-ship item and a
// cargo weight column by column in both coordinate orders, which cells are typed, where a
// typed coordinate lands, and the looks of the check box and the boundaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/loading/loading_columns.h"
#include "dialogs/loading/weight_item_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/row_model_columns.h"
#include "foundation/user_strings.h"
#include "model/ship_units.h"
#include "platform/ui.h"

namespace navo {
namespace {

using WeightCol = TWeightItemCol;

// Hull is the barge's own weight item at index 0 and Stores a second one added to the same list,
// both held as plain pointers that the fixture does not free. Every figure of Stores differs from
// the others, so a value read from or written to the wrong column shows up in the comparison.
class WeightItemRows : public ::testing::Test {
 protected:
  WeightItemRows() {
    Hull = B.Ship.LoadCases().GetWeightItem(0);
    Stores = B.Ship.LoadCases().NewWeightItem();
    Stores->SetDescription("Stores");
    Stores->SetWeightGroup(B.Cargo);
    Stores->SetWeight(12.5f);
    Stores->SetCoordinate({20, -3, 4});
    Stores->SetFSM(1.25f);
    Stores->SetAftLocation(15);
    Stores->SetForwLocation(25);
  }
  // The row number 2 passed here comes back as the "2" of the first column in both expected rows.
  static std::vector<std::string> Texts(const TNavoWeightItem& Item, TNavoCoordinateOrder Order) {
    return test::ColumnTexts<WeightCol>([&](WeightCol C) { return WeightItemText(Item, C, 2, Order, 1); });
  }
  static std::vector<WeightCol> Typed(const TNavoWeightItem& Item) {
    return test::ColumnsWhere<WeightCol>([&](WeightCol C) { return WeightItemEditable(Item, C); });
  }
  // Each call starts from a new cell, so no look carries over from a cell asked for earlier.
  static TNavoGridCell Look(const TNavoWeightItem* Item, WeightCol Col) {
    TNavoGridCell look;
    WeightItemLook(Item, Col, look);
    return look;
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoWeightItem* Hull = nullptr;
  TNavoWeightItem* Stores = nullptr;
};

TEST_F(WeightItemRows, AnItemShowsItsFiguresInTheChosenOrderALightShipItemNoFreeSurfaceMoment) {
  ASSERT_EQ(Hull->Description(), "Hull");
  struct TCase {
    const char* What;
    const TNavoWeightItem* Item;
    TNavoCoordinateOrder Order;
    std::vector<std::string> Texts;
  };
  // Stores lies at {20, -3, 4}, so the order Z, X, Y has to give 4.000, 20.000, -3.000. Its
  // free-surface moment of 1.25 is shown with one decimal as 1.3, while the weight, coordinates
  // and boundaries have three.
  const TCase cases[] = {
      {"hull, x y z", Hull, coXYZ,
       {"2", "Hull", "", "2000.000", "50.000", "0.000", "6.000", "", "0.000", "100.000"}},
      {"stores, z x y", Stores, coZXY,
       {"2", "Stores", "", "12.500", "4.000", "20.000", "-3.000", "1.3", "15.000", "25.000"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Texts(*c.Item, c.Order), c.Texts) << c.What;
  // The coordinate heads follow the order as the values do: the first column is headed VCG when Z
  // comes first and LCG when X does.
  EXPECT_EQ(WeightItemHeader(WeightCol::FirstCoordinate, coZXY), "VCG");
  EXPECT_EQ(WeightItemHeader(WeightCol::FirstCoordinate, coXYZ), "LCG");
  EXPECT_EQ(WeightItemHeader(WeightCol::ThirdCoordinate, coXYZ), "VCG");
  EXPECT_EQ(WeightItemHeader(WeightCol::FreeSurfaceMoment, coXYZ), "FSM");
  EXPECT_EQ(WeightItemHeader(WeightCol::Number, coXYZ), "");
}

// The column of the variable-weight tick is headed by user string 927, "Var", whose built-in
// English text the table of user strings does not hold: the head stays empty until it does.
TEST_F(WeightItemRows, TheVariableColumnIsHeadedVar) {
  EXPECT_EQ(WeightItemHeader(WeightCol::Variable, coXYZ), "Var");
  EXPECT_EQ(GetUserString(927), "Var");
}

TEST_F(WeightItemRows, AllButTheNumberAndTheTickAreTypedAndTypedCoordinatesLandOnTheirAxis) {
  // Comparing vectors compares their order too, so these have to stand in the order in which
  // ColumnsWhere returns the columns.
  const std::vector<WeightCol> figures = {WeightCol::Weight,           WeightCol::FirstCoordinate,
                                          WeightCol::SecondCoordinate, WeightCol::ThirdCoordinate,
                                          WeightCol::FreeSurfaceMoment, WeightCol::AftBoundary,
                                          WeightCol::ForwardBoundary};
  std::vector<WeightCol> all = {WeightCol::Description};
  all.insert(all.end(), figures.begin(), figures.end());
  EXPECT_EQ(Typed(*Stores), all);
  std::vector<WeightCol> light = all;
  std::erase(light, WeightCol::FreeSurfaceMoment);
  EXPECT_EQ(Typed(*Hull), light) << "a light-ship item has no free-surface moment";

  // In the order Z, X, Y the first column is Z and the third is Y, so 7 goes to Z and 2 to Y. X
  // keeps the fixture's 20, which shows that typing one coordinate leaves the others alone.
  ASSERT_TRUE(SetWeightItemValue(*Stores, WeightCol::FirstCoordinate, 7, coZXY));
  ASSERT_TRUE(SetWeightItemValue(*Stores, WeightCol::ThirdCoordinate, 2, coZXY));
  EXPECT_FLOAT_EQ(Stores->Coordinate().Z, 7);
  EXPECT_FLOAT_EQ(Stores->Coordinate().Y, 2);
  EXPECT_FLOAT_EQ(Stores->Coordinate().X, 20);
  // With the order X, Y, Z it is the second column that means Y, and the 2 typed above becomes 9.
  ASSERT_TRUE(SetWeightItemValue(*Stores, WeightCol::SecondCoordinate, 9, coXYZ));
  EXPECT_FLOAT_EQ(Stores->Coordinate().Y, 9);
  const struct {
    WeightCol Col;
    // Each column is paired with the getter that must return the typed value, so one loop can
    // check all four.
    float (TNavoWeightItem::*Read)() const;
  } figuresTyped[] = {{WeightCol::Weight, &TNavoWeightItem::Weight},
                      {WeightCol::FreeSurfaceMoment, &TNavoWeightItem::FSM},
                      {WeightCol::AftBoundary, &TNavoWeightItem::AftLocation},
                      {WeightCol::ForwardBoundary, &TNavoWeightItem::ForwLocation}};
  for (const auto& f : figuresTyped) {
    ASSERT_TRUE(SetWeightItemValue(*Stores, f.Col, 33, coXYZ));
    EXPECT_FLOAT_EQ((Stores->*f.Read)(), 33) << ColumnIndex(f.Col);
  }
  // The description can be typed, but it is text: this setter takes numbers and has to return
  // false for it, as for the number and the tick.
  for (const WeightCol col : {WeightCol::Number, WeightCol::Description, WeightCol::Variable})
    EXPECT_FALSE(SetWeightItemValue(*Stores, col, 1, coXYZ)) << ColumnIndex(col);
}

TEST_F(WeightItemRows, TheTickIsGreyedForTheLightShipAndBoundariesAroundAnOffCentreWeightAreRed) {
  Stores->SetVariableWeight(true);
  const TNavoGridCell stores = Look(Stores, WeightCol::Variable);
  EXPECT_EQ(stores.Kind, ctCheckBox);
  EXPECT_TRUE(stores.Checked);
  EXPECT_EQ(stores.Align, taCenter);
  const TNavoGridCell hull = Look(Hull, WeightCol::Variable);
  EXPECT_EQ(hull.Kind, ctCheckBoxGrayed);
  EXPECT_FALSE(hull.Checked);
  // 20 lies in the middle third of 15..25; 24 does not.
  EXPECT_EQ(Look(Stores, WeightCol::AftBoundary).Color, -1);
  // The middle third of 15..25 runs from about 18.33 to 21.67. Moving X from 20 to 24 leaves it,
  // and both boundary cells have to change colour although the boundaries themselves did not move.
  Stores->SetCoordinate({24, -3, 4});
  EXPECT_EQ(Look(Stores, WeightCol::AftBoundary).Color, kOutsideMiddleThird);
  EXPECT_EQ(Look(Stores, WeightCol::ForwardBoundary).Color, kOutsideMiddleThird);
  // The warning colour belongs to the boundaries: the weight in the same row stays at -1.
  EXPECT_EQ(Look(Stores, WeightCol::Weight).Color, -1);
  EXPECT_EQ(Look(Stores, WeightCol::Weight).Align, taRightJustify);
  EXPECT_EQ(Look(Stores, WeightCol::Description).Align, taLeftJustify);
  EXPECT_EQ(Look(nullptr, WeightCol::Variable).Kind, ctRegular) << "the header row";
}

}  // namespace
}  // namespace navo
