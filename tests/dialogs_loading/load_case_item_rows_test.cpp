// The load-case editor's item grid called without a window: which cells take edits for
// each kind of item, the texts and colours of an item's row and of a group's row, and
// the totals below the items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/loading/load_case_item_rows.h"
#include "dialogs/loading/loading_columns.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/row_model_columns.h"
#include "model/ship_units.h"
#include "platform/ui.h"

namespace navo {
namespace {

using ItemCol = TLoadCaseItemCol;

constexpr int32_t kItemColumns = ColumnCount<TLoadCaseItemCol>();

// The columns of Item's row that take edits, by name.
std::string EditableColumns(TNavoLoadCaseItem& Item) {
  static const char* const names[kItemColumns] = {"Index", "Description", "Type", "Density", "Fill", "Weight",
                                                  "C1",    "C2",          "C3",   "FSM",     "Aft",  "Forward"};
  std::string editable;
  for (int32_t c = 0; c < kItemColumns; ++c)
    if (LoadCaseItemEditable(Item, ColumnAt<ItemCol>(c)))
      editable += std::string(editable.empty() ? "" : " ") + names[c];
  return editable;
}

class LoadCaseItemRows : public ::testing::Test {
 protected:
  LoadCaseItemRows() {
    B.Ballast->SetWeightGroupType(pdWaterBallast);  // a group whose densities may be typed
    Case = B.Ship.LoadCases().NewLoadCase();
  }
  TNavoLoadCaseItem* Kind(TNavoLoadCaseItemType Kind, TNavoWeightGroup* Group, TNavoTank* Tank = nullptr) {
    TNavoLoadCaseItem* item = Case->NewItem(Group);
    item->SetLoadItemType(Kind);
    if (Tank != nullptr) item->AddItem(Tank);
    return item;
  }
  TNavoLoadCaseItem* WeightList(bool Variable) {
    TNavoWeightItem* weight = B.Ship.LoadCases().NewWeightItem();
    weight->SetWeightGroup(B.Cargo);
    weight->SetWeight(10);
    weight->SetVariableWeight(Variable);
    TNavoLoadCaseItem* item = Case->NewItem(B.Cargo);
    item->AddItem(weight);
    return item;
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCase* Case = nullptr;
};

TEST_F(LoadCaseItemRows, EachKindOfItemTakesEditsInItsOwnColumns) {
  struct TCase {
    const char* What;
    TNavoLoadCaseItem* Item;
    const char* Editable;
  };
  const std::vector<TCase> cases = {
      {"light ship", Case->GetItem(0), "Description Weight C1 C2 C3 Aft Forward"},
      {"fixed", Kind(ltFixed, B.Cargo), "Description Type Weight C1 C2 C3 FSM Aft Forward"},
      {"tank", Kind(ltTank, B.Ballast, B.CentreTank), "Description Type Density Fill Weight FSM"},
      {"tank in the cargo group", Kind(ltTank, B.Cargo, B.WingTank), "Description Type Density Fill Weight FSM"},
      {"tank without a tank", Kind(ltTank, B.Ballast), "Description Type Density Weight FSM"},
      {"fixed tank", Kind(ltFixedTank, B.Ballast, B.WingTank), "Description Type Density Fill Weight"},
      {"grain", Kind(ltGrain, B.Ballast, B.CentreTank), "Description Type Density Fill Weight"},
      {"solid spoil", Kind(ltSolidSpoil, B.Ballast, B.CentreTank), "Description Type Density Fill Weight"},
      {"open hopper", Kind(ltHopperOpen, B.Ballast, B.CentreTank), "Description Type"},
      {"one variable weight", WeightList(true), "Description Type Weight FSM"},
      {"one fixed weight", WeightList(false), "Description Type"},
      {"general cargo", Kind(ltGeneralCargo, B.Cargo), "Description"},
  };
  for (const TCase& c : cases) {
    ASSERT_NE(c.Item, nullptr) << c.What;
    EXPECT_EQ(EditableColumns(*c.Item), c.Editable) << c.What;
  }
  // A locked item, and one of a group whose contents another window keeps, take none.
  TNavoLoadCaseItem* locked = Kind(ltFixed, B.Cargo);
  locked->SetLocked(true);
  EXPECT_EQ(EditableColumns(*locked), "");
  TNavoWeightGroup* arranged = B.Group("Arranged", false);
  arranged->FWeightGroupCargoType = wtGeneralCargo;
  TNavoLoadCaseItem* kept = Kind(ltFixed, arranged);
  EXPECT_EQ(EditableColumns(*kept), "");
  EXPECT_FALSE(LoadCaseItemTakesEdits(*kept));
}

TEST_F(LoadCaseItemRows, AFixedItemShowsItsFiguresInTheChosenCoordinateOrder) {
  TNavoLoadCaseItem& item = *B.Fixed(*Case, 100, {50, 2, 6});
  const auto texts = [&](TNavoCoordinateOrder Order) {
    std::vector<std::string> row;
    for (int32_t c = 0; c < kItemColumns; ++c)
      row.push_back(LoadCaseItemText(*Case, item, ColumnAt<ItemCol>(c), Order));
    return row;
  };
  const std::string type = GetLoadCaseItemTypeName(ltFixed);
  // The number is the grid's: rows are numbered as they are shown.
  EXPECT_EQ(texts(coXYZ), (std::vector<std::string>{"", "", type, "", "", "100.000", "50.000", "2.000", "6.000",
                                                    "0.000", "0.000", "100.000"}));
  EXPECT_EQ(texts(coZXY)[ColumnIndex(ItemCol::FirstCoordinate)], "6.000");
  EXPECT_EQ(LoadCaseItemHeader(ItemCol::FirstCoordinate, coZXY), GetCoordinateColumnCaption(0, coZXY));
  EXPECT_EQ(LoadCaseItemHeader(ItemCol::Weight, coXYZ), "Weight");
  EXPECT_EQ(LoadCaseItemHeader(ItemCol::Index, coXYZ), "");

  // A typed coordinate lands on the axis its column shows.
  ASSERT_TRUE(SetLoadCaseItemValue(item, ItemCol::FirstCoordinate, 7, coZXY));
  EXPECT_FLOAT_EQ(item.UprightCOG().Z, 7);
  EXPECT_FALSE(SetLoadCaseItemValue(item, ItemCol::Type, 1, coZXY));
}

TEST_F(LoadCaseItemRows, BoundariesAroundACentreOutsideTheirMiddleThirdAreColoured) {
  TNavoLoadCaseItem& item = *B.Fixed(*Case, 100, {50, 0, 6});
  const TGridPalette palette{clWindow, clBtnFace, RGBColor(0, 64, 128), RGBColor(221, 221, 221)};
  const auto colour = [&](ItemCol C) {
    TNavoGridCell look;
    LoadCaseItemLook(item, C, false, palette, look);
    return look.Color;
  };
  EXPECT_EQ(colour(ItemCol::AftBoundary), -1) << "50 lies in the middle third of 0..100";
  item.SetAftBoundary(60);
  EXPECT_EQ(colour(ItemCol::AftBoundary), kOutsideMiddleThird);
  EXPECT_EQ(colour(ItemCol::ForwardBoundary), kOutsideMiddleThird);
  EXPECT_EQ(colour(ItemCol::Weight), -1);
  item.SetWeight(0);
  EXPECT_EQ(colour(ItemCol::AftBoundary), -1) << "no weight, no centre to judge";
  EXPECT_EQ(colour(ItemCol::Description), palette.Color);
  TNavoGridCell current;
  LoadCaseItemLook(item, ItemCol::Description, true, palette, current);
  EXPECT_EQ(current.Color, palette.HighlightColor);
  EXPECT_EQ(current.Kind, ctRegular) << "a fixed item's description is typed, not chosen";
}

TEST_F(LoadCaseItemRows, ATanksFreeSurfaceModeIsChosenAndAnyButNormalShowsRed) {
  TNavoLoadCaseItem& item = *Kind(ltTank, B.Ballast, B.CentreTank);
  TNavoGridCell normal;
  LoadCaseItemLook(item, ItemCol::FreeSurfaceMoment, false, {}, normal);
  EXPECT_EQ(normal.Kind, ctDropDown);
  EXPECT_FALSE(normal.FontColor);
  item.SetFreeSurfaceMode(fmMax);
  item.SetLocked(true);
  TNavoGridCell maximum;
  LoadCaseItemLook(item, ItemCol::FreeSurfaceMoment, false, {}, maximum);
  EXPECT_EQ(maximum.Kind, ctDropDownGrayed);
  EXPECT_EQ(maximum.Style, TFontStyles{fsBold});
  EXPECT_EQ(maximum.FontColor, clRed);
}

TEST_F(LoadCaseItemRows, AGroupRowShowsItsTotalsAndTheTotalsRowsThoseOfTheCase) {
  B.Fixed(*Case, 100, {50, 2, 6});
  const auto group = [&](ItemCol C, bool HasItems, bool Collapsed) {
    return WeightGroupRowText(*Case, *B.Cargo, C, coXYZ, HasItems, Collapsed);
  };
  EXPECT_EQ(group(ItemCol::Description, true, false), "[-] Cargo");
  EXPECT_EQ(group(ItemCol::Description, true, true), "[+] Cargo");
  EXPECT_EQ(group(ItemCol::Description, false, false), "Cargo");
  EXPECT_EQ(group(ItemCol::Weight, true, false), "100.000");
  EXPECT_EQ(group(ItemCol::FirstCoordinate, true, false), "50.000");
  EXPECT_EQ(group(ItemCol::SecondCoordinate, true, false), "2.000");
  EXPECT_EQ(group(ItemCol::FreeSurfaceMoment, true, false), "0.000");
  EXPECT_EQ(group(ItemCol::Type, true, false), "");
  TNavoGridCell groupLook;
  WeightGroupRowLook(ItemCol::Weight, groupLook);
  EXPECT_EQ(groupLook.Kind, ctHeader);
  EXPECT_EQ(groupLook.Style, TFontStyles{fsBold});
  EXPECT_EQ(groupLook.Align, taRightJustify);

  using TotalsCol = TLoadCaseTotalsCol;
  const auto totals = [&](TNavoLoadCase* Of, int32_t Row, TNavoCoordinateOrder Order) {
    return test::ColumnTexts<TotalsCol>([&](TotalsCol C) { return LoadCaseTotalsText(Of, C, Row, Order, 1); });
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(totals(Case, 0, coZXY), (V{"", "Weight", "VCG", "LCG", "TCG"}));
  // The light ship's 2000 t at 50, 0, 6 and the 100 t at 50, 2, 6; the transverse with its side.
  EXPECT_EQ(totals(Case, 1, coXYZ), (V{"Lightship", "2000.0", "50.000", "0.000 (CL)", "6.000"}));
  EXPECT_EQ(totals(Case, 2, coXYZ), (V{"Deadweight", "100.0", "50.000", "2.000 (PS)", "6.000"}));
  EXPECT_EQ(totals(Case, 3, coZXY), (V{"Displacement", "2100.0", "6.000", "50.000", "0.095 (PS)"}));
  EXPECT_EQ(totals(nullptr, 3, coXYZ), (V{"Displacement", "", "", "", ""}));
  TNavoGridCell head, label, weight;
  LoadCaseTotalsLook(TotalsCol::Weight, 0, head);
  LoadCaseTotalsLook(TotalsCol::Label, 1, label);
  LoadCaseTotalsLook(TotalsCol::Weight, 1, weight);
  EXPECT_EQ(head.Align, taCenter);
  EXPECT_EQ(label.Align, taLeftJustify);
  EXPECT_EQ(weight.Align, taRightJustify);
  TNavoGridCell itemHead;
  LoadCaseItemHeaderLook(ItemCol::Description, itemHead);
  EXPECT_EQ(itemHead.Style, TFontStyles{fsBold});
  EXPECT_EQ(itemHead.Align, taLeftJustify);
}

}  // namespace
}  // namespace navo
