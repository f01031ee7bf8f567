// The light-ship window's grid called without a window: the barge's light-ship definition
// with the weight and centre it gives in both coordinate orders, the description the only
// typed cell, and the tick and button that choose its groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/loading/lightship_filter_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "dialogs_loading/row_model_columns.h"
#include "platform/ui.h"

namespace navo {
namespace {

using FilterCol = TLightshipFilterCol;

// The functions behind the light-ship grid are called directly on the barge's first light-ship
// definition, with no window built. Texts gathers one row's text over all columns, and Look
// returns how a single cell is drawn. The definition is held by reference, so a test that changes
// it changes the barge's own and must ask for the cells again to see the effect.
class LightshipFilterRows : public ::testing::Test {
 protected:
  LightshipFilterRows() : Filter(*B.Ship.LoadCases().GetLightshipFilter(0)) {}
  std::vector<std::string> Texts(TNavoCoordinateOrder Order) {
    // The 1 is the row number, which comes back as the text of the first column.
    return test::ColumnTexts<FilterCol>([&](FilterCol C) { return LightshipFilterText(Filter, C, 1, Order, 2); });
  }
  TNavoGridCell Look(FilterCol Col, int32_t Row = 1) {
    TNavoGridCell look;
    // The header row stands for no definition, so row 0 is asked for with a null pointer.
    LightshipFilterLook(Row == 0 ? nullptr : &Filter, Col, Row, look);
    return look;
  }

  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  // Declared after the barge because members are built in the order of declaration, and this one
  // is bound to a definition inside it.
  TNavoLightshipFilter& Filter;
};

TEST_F(LightshipFilterRows, ADefinitionShowsTheWeightAndCentreOfItsGroupsInTheChosenOrder) {
  // The figures below are those of all groups together, so the test stops here if the definition
  // takes only some.
  ASSERT_TRUE(Filter.UseAllGroups());
  EXPECT_EQ(Texts(coXYZ), (std::vector<std::string>{"1", "Lightship", "", "", "2000.00", "50.000", "0.000", "6.000"}));
  // The centre 50, 0, 6 in x y z reads 6, 50, 0 in z x y. The two blanks belong to the tick and
  // button columns, which carry no text.
  EXPECT_EQ(Texts(coZXY), (std::vector<std::string>{"1", "Lightship", "", "", "2000.00", "6.000", "50.000", "0.000"}));
  EXPECT_EQ(test::ColumnTexts<FilterCol>([](FilterCol C) { return LightshipFilterHeader(C, coZXY); }),
            (std::vector<std::string>{"", "Description", "", "", "Weight", "VCG", "LCG", "TCG"}));
  EXPECT_EQ(LightshipFilterHeader(FilterCol::FirstCoordinate, coXYZ), "LCG");
}

TEST_F(LightshipFilterRows, OnlyTheDescriptionIsTypedTheGroupsAreTickedOrChosen) {
  // The whole list of editable columns is compared, so another column that began to take typing
  // would fail here too.
  EXPECT_EQ(test::ColumnsWhere<FilterCol>(LightshipFilterEditable), std::vector<FilterCol>{FilterCol::Description});
  const TNavoGridCell all = Look(FilterCol::AllGroups);
  EXPECT_EQ(all.Kind, ctCheckBox);
  EXPECT_TRUE(all.Checked);
  EXPECT_EQ(all.Align, taCenter);
  EXPECT_EQ(Look(FilterCol::ChooseGroups).Kind, ctRegular) << "no choice while it takes every group";
  Filter.SetUseAllGroups(false);
  EXPECT_FALSE(Look(FilterCol::AllGroups).Checked);
  // The cells looked at earlier are copies from before the change, so the button is asked for
  // anew.
  const TNavoGridCell choose = Look(FilterCol::ChooseGroups);
  EXPECT_EQ(choose.Kind, ctButtonEnabled);
  EXPECT_EQ(choose.Caption, "...");
  EXPECT_EQ(choose.Align, taCenter);
}

TEST_F(LightshipFilterRows, HeadsAndTheDescriptionReadFromTheLeftFiguresFromTheRight) {
  struct TCase {
    FilterCol Col;
    int32_t Row;
    TAlignment Align;
  };
  // Weight and Number stand in both the header and the first row, which shows that the row decides
  // their side, while the description stays on the left in its own row.
  const TCase cases[] = {{FilterCol::Weight, 0, taLeftJustify},      {FilterCol::Number, 0, taLeftJustify},
                         {FilterCol::Description, 1, taLeftJustify}, {FilterCol::Number, 1, taRightJustify},
                         {FilterCol::Weight, 1, taRightJustify},     {FilterCol::ThirdCoordinate, 1, taRightJustify}};
  for (const TCase& c : cases) EXPECT_EQ(Look(c.Col, c.Row).Align, c.Align) << ColumnIndex(c.Col) << " " << c.Row;
  EXPECT_EQ(Look(FilterCol::AllGroups, 0).Kind, ctRegular) << "no tick in the header row";
}

}  // namespace
}  // namespace navo
