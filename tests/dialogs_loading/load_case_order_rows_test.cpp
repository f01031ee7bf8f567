// The load-case ordering window's grid called without a window: a case's row is its number
// and description, read from the left in the header row.
#include <gtest/gtest.h>

#include "dialogs/loading/load_case_order_rows.h"
#include "dialogs_loading/barge_fixture.h"
#include "platform/ui.h"

namespace navo {
namespace {

using OrderCol = TLoadCaseOrderCol;

TEST(LoadCaseOrderRows, ACaseShowsItsNumberAndDescriptionTheNumberFromTheRight) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoLoadCase* departure = B.Ship.LoadCases().NewLoadCase();
  departure->SetDescription("Departure");
  EXPECT_EQ(LoadCaseOrderText(*departure, OrderCol::Number, 3), "3");
  EXPECT_EQ(LoadCaseOrderText(*departure, OrderCol::Description, 3), "Departure");
  EXPECT_EQ(ColumnHeaderText(kLoadCaseOrderColumns, ColumnIndex(OrderCol::Description)), "Description");
  EXPECT_EQ(ColumnHeaderText(kLoadCaseOrderColumns, ColumnIndex(OrderCol::Number)), "");
  struct TCase {
    OrderCol Col;
    int32_t Row;
    TAlignment Align;
  };
  const TCase cases[] = {{OrderCol::Number, 0, taLeftJustify},
                         {OrderCol::Description, 0, taLeftJustify},
                         {OrderCol::Number, 1, taRightJustify},
                         {OrderCol::Description, 1, taLeftJustify}};
  for (const TCase& c : cases) {
    TNavoGridCell look;
    LoadCaseOrderLook(c.Col, c.Row, look);
    EXPECT_EQ(look.Align, c.Align) << ColumnIndex(c.Col) << " in row " << c.Row;
    EXPECT_EQ(look.Kind, ctRegular) << "dragged, never typed or chosen";
    EXPECT_FALSE(look.Editable);
  }
}

}  // namespace
}  // namespace navo
