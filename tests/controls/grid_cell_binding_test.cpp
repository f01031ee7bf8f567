// A grid bound to a row model's cells: what the grid asks is answered from the model, and
// what the model leaves unsaid stays the grid's own.
#include "controls/grid_cell_binding.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/string_grid.h"

namespace navo {
namespace {

enum class TFruitColumn : int32_t { Name, Price, Count };

// Row 0 heads the columns; below, the name is typed in and the price is a button.
TNavoGridCell FruitCell(int32_t Col, int32_t Row) {
  if (Row == 0) return HeaderRowCell(ColumnAt<TFruitColumn>(Col) == TFruitColumn::Name ? "Name" : "Price");
  TNavoGridCell cell;
  switch (ColumnAt<TFruitColumn>(Col)) {
    case TFruitColumn::Name:
      cell.Text = "Apple";
      cell.Editable = true;
      break;
    case TFruitColumn::Price:
      cell.Kind = ctButtonEnabled;
      cell.Color = clLime;
      cell.Style = fsItalic;
      break;
    case TFruitColumn::Count: break;
  }
  return cell;
}

struct TAsked {
  TNavoCellType Kind = ctRegular;
  TAlignment Align = taLeftJustify;
  bool Checked = false;
  std::string Caption = "...";
  TColor Color = -1;
  TFontStyles Style = fsUnderline;
};

TAsked Ask(TNavoStringGrid& Grid, int32_t Col, int32_t Row) {
  TAsked asked;
  Grid.OnGetCellType(&Grid, Col, Row, asked.Kind, asked.Align, asked.Checked, asked.Caption, asked.Color, asked.Style);
  return asked;
}

TEST(GridCellBinding, TheGridReadsTheModelAndKeepsWhatTheModelLeavesUnsaid) {
  TNavoStringGrid grid;
  grid.SetFixedColor(RGBColor(10, 20, 30));
  BindGridCells(grid, FruitCell);

  std::string text = "stored";
  grid.OnGetCellText(&grid, 0, 1, text);
  EXPECT_EQ(text, "Apple");
  grid.OnGetCellText(&grid, 1, 1, text);
  EXPECT_EQ(text, "") << "the model says every text";

  const TAsked head = Ask(grid, 1, 0);
  EXPECT_EQ(head.Kind, ctHeader);
  EXPECT_EQ(head.Align, taCenter);
  EXPECT_EQ(head.Style, fsBold);
  EXPECT_EQ(head.Color, RGBColor(10, 20, 30)) << "a header without a colour of its own takes the fixed colour";

  const TAsked name = Ask(grid, 0, 1);
  EXPECT_EQ(name.Kind, ctRegular);
  EXPECT_EQ(name.Color, -1) << "a plain cell keeps the grid's colour";
  EXPECT_EQ(name.Style, fsUnderline) << "no style said: the grid's";
  EXPECT_EQ(name.Caption, "...") << "no caption said: the grid's";

  const TAsked price = Ask(grid, 1, 1);
  EXPECT_EQ(price.Kind, ctButtonEnabled);
  EXPECT_EQ(price.Color, clLime);
  EXPECT_EQ(price.Style, fsItalic);

  bool allow = false;
  grid.OnAllowEditEvent(&grid, 0, 1, allow);
  EXPECT_TRUE(allow);
  grid.OnAllowEditEvent(&grid, 1, 1, allow);
  EXPECT_FALSE(allow);
  grid.OnAllowEditEvent(&grid, 0, 0, allow);
  EXPECT_FALSE(allow);
}

TEST(GridColumns, AnIndexNamesItsColumnAndOneOutsideTheGridNamesNone) {
  static_assert(ColumnCount<TFruitColumn>() == 2);
  static_assert(ColumnIndex(TFruitColumn::Price) == 1);
  EXPECT_EQ(ColumnAt<TFruitColumn>(0), TFruitColumn::Name);
  EXPECT_EQ(ColumnAt<TFruitColumn>(1), TFruitColumn::Price);
  EXPECT_EQ(ColumnAt<TFruitColumn>(2), TFruitColumn::Count);
  EXPECT_EQ(ColumnAt<TFruitColumn>(-1), TFruitColumn::Count);
}

}  // namespace
}  // namespace navo
