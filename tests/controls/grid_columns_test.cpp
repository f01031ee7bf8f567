// A grid given its columns by a table of rules, and bound in parts: a grid that keeps its
// texts itself takes only its looks, a grid without an edit rule keeps its own, and a font
// colour said by the model goes on the grid's canvas while one left unsaid stays the grid's.
#include "controls/grid_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"

namespace navo {
namespace {

enum class TTwoColumn : int32_t { Name, Value, Count };
constexpr TGridColumnRule kTwoColumns[] = {{298, 0.25f, taLeftJustify}, {0, 0, taRightJustify}};

TEST(GridColumns, ColumnsComeFromTheirRulesAndAShareOfNoneLeavesTheGrids) {
  TNavoStringGrid grid;
  grid.SetColCount(5);
  grid.SetColWidthFraction(1, 0.6f);
  SetGridColumns(grid, kTwoColumns);
  EXPECT_EQ(grid.ColCount(), ColumnCount<TTwoColumn>());
  EXPECT_FLOAT_EQ(grid.GetColWidthFraction(ColumnIndex(TTwoColumn::Name)), 0.25f);
  EXPECT_FLOAT_EQ(grid.GetColWidthFraction(ColumnIndex(TTwoColumn::Value)), 0.6f);
  EXPECT_EQ(ColumnHeaderText(kTwoColumns, ColumnIndex(TTwoColumn::Name)), "Description");
  EXPECT_EQ(ColumnHeaderText(kTwoColumns, ColumnIndex(TTwoColumn::Value)), "");
  EXPECT_EQ(ColumnHeaderText(kTwoColumns, ColumnIndex(TTwoColumn::Count)), "") << "past the columns";
  EXPECT_EQ(ColumnRule<TTwoColumn>(kTwoColumns, TTwoColumn::Value).Align, taRightJustify);
  EXPECT_EQ(ColumnRule<TTwoColumn>(kTwoColumns, TTwoColumn::Count).Header, 0) << "no rule past the columns";
}

TEST(GridColumns, ASlotCountsConsecutiveColumnsFromTheFirst) {
  enum class TCentre : int32_t { Weight, X, Y, Z, Aft, Count };
  EXPECT_EQ(ColumnSlot(TCentre::Weight, TCentre::X), -1);
  EXPECT_EQ(ColumnSlot(TCentre::X, TCentre::X), 0);
  EXPECT_EQ(ColumnSlot(TCentre::Z, TCentre::X), 2);
  EXPECT_EQ(ColumnSlot(TCentre::Aft, TCentre::X), -1);
}

TEST(GridCellBindingParts, LooksAloneLeaveTheGridsTextsAndEditRuleAndSayTheFontColour) {
  TNavoStringGrid grid;
  grid.SetColCount(2);
  grid.SetRowCount(2);
  grid.SetCells(1, 1, "kept");
  BindGridLooks(grid, [](int32_t Col, int32_t) {
    TNavoGridCell cell;
    if (ColumnAt<TTwoColumn>(Col) == TTwoColumn::Value) cell.FontColor = clRed;
    return cell;
  });
  EXPECT_FALSE(grid.OnGetCellText);
  EXPECT_FALSE(grid.OnAllowEditEvent);
  EXPECT_EQ(grid.Cells(1, 1), "kept");

  TNavoCellType kind = ctRegular;
  TAlignment align = taLeftJustify;
  bool checked = false;
  std::string caption;
  TColor color = -1;
  TFontStyles style = 0;
  grid.Canvas().FontColor = clBlue;
  grid.OnGetCellType(&grid, ColumnIndex(TTwoColumn::Name), 1, kind, align, checked, caption, color, style);
  EXPECT_EQ(grid.Canvas().FontColor, clBlue) << "no font colour said: the grid's";
  grid.OnGetCellType(&grid, ColumnIndex(TTwoColumn::Value), 1, kind, align, checked, caption, color, style);
  EXPECT_EQ(grid.Canvas().FontColor, clRed);

  BindGridTexts(grid, [](int32_t, int32_t) {
    TNavoGridCell cell;
    cell.Text = "said";
    return cell;
  });
  std::string text;
  grid.OnGetCellText(&grid, 1, 1, text);
  EXPECT_EQ(text, "said");
  EXPECT_FALSE(grid.OnAllowEditEvent) << "a grid without an edit rule keeps every cell editable";
}

}  // namespace
}  // namespace navo
