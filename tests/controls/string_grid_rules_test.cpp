// The grid's geometry and key decisions, checked without a window.
#include "controls/string_grid_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace navo {
namespace {

// Each share is cut to a whole pixel, not rounded: 0.2 * 994 = 198.8 gives 198 and 0.4 * 994 =
// 397.6 gives 397. The widths add up to 992, so the columns stay within W and the pixels lost to
// the cut are not handed out again.
TEST(FitColumnWidths, SharesTheClientWidthByFraction) {
  std::vector<float> fractions{0.2f, 0.4f, 0.4f};
  // W = 1000 - 5 - 3 div 2 = 994.
  EXPECT_EQ(FitColumnWidths(fractions, 3, 1000), (std::vector<int32_t>{198, 397, 397}));
}

TEST(FitColumnWidths, FractionsNeedNotAddUpToOne) {
  std::vector<float> fractions{1.0f, 1.0f};
  // W = 200 - 5 - 1 = 194, half each.
  EXPECT_EQ(FitColumnWidths(fractions, 2, 200), (std::vector<int32_t>{97, 97}));
}

// The vector is grown in place, so the caller's fractions change with the call. A new column gets
// 1 / column count, here 1/4, while the 0.5 already there is kept. The widths then follow from the
// new sum: 398 * 0.5 / 1.25 = 159.2 and 398 * 0.25 / 1.25 = 79.6, both cut.
TEST(FitColumnWidths, GrowsTheFractionsForNewColumns) {
  std::vector<float> fractions{0.5f};
  const std::vector<int32_t> widths = FitColumnWidths(fractions, 4, 405);
  ASSERT_EQ(fractions.size(), 4u);
  EXPECT_FLOAT_EQ(fractions[3], 0.25f);
  // W = 405 - 5 - 2 = 398; sum 1.25.
  EXPECT_EQ(widths, (std::vector<int32_t>{159, 79, 79, 79}));
}

TEST(FitColumnWidths, FractionsSummingToZeroShareEquallyInsteadOfDividingByZero) {
  std::vector<float> fractions{0.0f, 0.0f, 0.0f};
  EXPECT_EQ(FitColumnWidths(fractions, 3, 1000), (std::vector<int32_t>{331, 331, 331}));
  // The sum decides, not the single entries: 0.5 and -0.5 cancel to 0, so the division by the sum
  // must be avoided here too. W = 106 - 5 - 1 = 100, 50 for each column.
  std::vector<float> cancelling{0.5f, -0.5f};
  EXPECT_EQ(FitColumnWidths(cancelling, 2, 106), (std::vector<int32_t>{50, 50}));
}

// Two ways to a negative width. With a sum of 0.5 the second column's share would be 294 * -0.5 /
// 0.5 = -294. With a client width of 3, W itself is 3 - 5 - 1 = -3. Both must end at 0 or more.
TEST(FitColumnWidths, NoWidthIsNegative) {
  std::vector<float> fractions{1.0f, -0.5f};
  for (int32_t width : FitColumnWidths(fractions, 2, 300)) EXPECT_GE(width, 0);
  std::vector<float> narrow{0.5f, 0.5f};
  EXPECT_EQ(FitColumnWidths(narrow, 2, 3), (std::vector<int32_t>{0, 0}));
}

TEST(WidenColumnsToTexts, TakesTheRoomFromColumnsWithRoomToSpare) {
  struct Case {
    std::vector<int32_t> widths, needs, expected;
  };
  // The third case shows the rounding: 30 pixels are missing, and the spare room is 50 and 120.
  // The exact results 91.18 and 148.82 are cut to 91 and 148, so the total drops from 300 to 299
  // and never grows by rounding. In the fifth, 70 are missing but only 50 can be spared, so the
  // total rises from 100 to 120.
  const Case cases[] = {
      {{100, 100, 100}, {50, 50, 50}, {100, 100, 100}},   // every text fits: nothing moves
      {{30, 135, 135}, {60, 35, 35}, {60, 120, 120}},     // 30 taken, half from each
      {{30, 100, 170}, {60, 50, 50}, {60, 91, 148}},      // in proportion to the spare room (50 : 120)
      {{30, 40, 40}, {60, 35, 35}, {60, 35, 35}},         // too little room: all at their need
      {{50, 50}, {0, 120}, {0, 120}},                      // the grid grows past its client
      {{50, 50, 50}, {80}, {80, 35, 35}},                  // missing needs count as none
  };
  for (const Case& c : cases) EXPECT_EQ(WidenColumnsToTexts(c.widths, c.needs), c.expected);
}

TEST(CellWidthForText, TheNarrowestCellThatHoldsTheText) {
  // A plain cell keeps 3 pixels each side; a drop-down cell its button too.
  EXPECT_EQ(CellWidthForText(50, ctRegular, taLeftJustify, 16, 17), 56);
  // An empty plain cell asks for nothing, not even its 6 pixels of margin, so an empty column can
  // give up its whole width.
  EXPECT_EQ(CellWidthForText(0, ctRegular, taLeftJustify, 16, 17), 0);
  const int32_t dropDown = CellWidthForText(50, ctDropDown, taLeftJustify, 16, 17);
  EXPECT_EQ(dropDown, 56 + 17);
  // The width is fed back into the layout that places the text, so the two rules cannot drift
  // apart: at 73 pixels the text has its 50, at 72 it no longer has.
  const TRect text = CellTextLayout({0, 0, dropDown, 16}, ctDropDown, taLeftJustify, 16, 17).TextRect;
  EXPECT_GE(text.Right - text.Left, 50);
  const TRect less = CellTextLayout({0, 0, dropDown - 1, 16}, ctDropDown, taLeftJustify, 16, 17).TextRect;
  EXPECT_LT(less.Right - less.Left, 50);
}

// A column of buttons or check boxes without a text (an edit button beside a name) is
// never narrowed away: it needs the width that shows the box whole.
TEST(CellWidthForText, AButtonOrBoxWithoutTextNeedsItsOwnWidth) {
  for (const TNavoCellType kind : {ctButtonEnabled, ctButtonDisabled, ctCheckBox, ctCheckBoxGrayed})
    for (const TAlignment align : {taLeftJustify, taCenter, taRightJustify}) {
      SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(align));
      // A text width of 0 leaves only the box's own need. It is checked against CellButtonRect,
      // which places the box, for every pairing of the listed kinds and alignments.
      const int32_t width = CellWidthForText(0, kind, align, 16, 17);
      const TRect box = CellButtonRect({0, 0, width, 16}, 16, align);
      EXPECT_GE(box.Left, 0);
      EXPECT_LE(box.Right + 2, width);  // a button's face reaches 2 pixels beyond
      // One pixel narrower and the box sticks out at one side or the other, depending on the
      // alignment. This proves the width is the smallest that fits, not merely large enough.
      const TRect less = CellButtonRect({0, 0, width - 1, 16}, 16, align);
      EXPECT_TRUE(less.Left < 0 || less.Right + 2 > width - 1);
      // With a text beside it, room for both.
      EXPECT_GT(CellWidthForText(30, kind, align, 16, 17), width);
    }
}

// An index below 0, or equal to the column count, gives 0. An index inside the count but past the
// end of the vector gives 1 / count, the same share FitColumnWidths would add; the vector is const
// here and is not grown.
TEST(ColumnWidthFraction, GuardsIndicesOutsideTheColumns) {
  const std::vector<float> fractions{0.2f, 0.8f};
  EXPECT_FLOAT_EQ(ColumnWidthFraction(fractions, 2, 1), 0.8f);
  EXPECT_FLOAT_EQ(ColumnWidthFraction(fractions, 2, -1), 0.0f);
  EXPECT_FLOAT_EQ(ColumnWidthFraction(fractions, 2, 2), 0.0f);
  // A column added since the last fitting will get an equal share.
  EXPECT_FLOAT_EQ(ColumnWidthFraction(fractions, 4, 3), 0.25f);
}

struct GridButtonCase {
  TRect cell;
  TAlignment align;
  TRect expected;
};

// The square's side is 14 in a default row of 16. The left inset equals the vertical margin: (16 -
// 14) / 2 = 1, and (20 - 14) / 2 = 3 in the taller row. At the right the square starts 18 before
// the cell's edge, 100 - 18 = 82; centred it starts at (100 - 14) / 2 = 43.
TEST(CellButtonRect, PlacesTheSquareByAlignment) {
  const GridButtonCase cases[] = {
      {{0, 0, 100, 16}, taLeftJustify, {1, 1, 15, 15}},
      {{0, 0, 100, 16}, taRightJustify, {82, 1, 96, 15}},
      {{0, 0, 100, 16}, taCenter, {43, 1, 57, 15}},
      {{10, 20, 110, 40}, taLeftJustify, {13, 23, 27, 37}},   // taller row: centred vertically
      {{0, 0, 100, 10}, taLeftJustify, {1, 1, 15, 15}},       // lower row: as tall as the default
      {{0, 0, 12, 16}, taRightJustify, {4, 1, 18, 15}},       // narrow cell: kept at its left
  };
  for (const GridButtonCase& c : cases) {
    EXPECT_EQ(CellButtonRect(c.cell, 16, c.align), c.expected) << c.cell.Left << "," << c.cell.Top << " " << c.align;
  }
  // The side is at most 14 and two less than the default row height.
  const TRect small = CellButtonRect({0, 0, 50, 10}, 10, taLeftJustify);
  EXPECT_EQ(small.Right - small.Left, 8);
}

TEST(CellDropDownRect, SitsAtTheRightOfTheCell) {
  EXPECT_EQ(CellDropDownRect({0, 0, 100, 16}, 16, 16), (TRect{83, 0, 100, 16}));
  // In a cell narrower than the button the left edge stops at the cell's own, as 10 - 16 - 1 would
  // be -7. The height is the default row's 16 even though the cell is only 12 high.
  EXPECT_EQ(CellDropDownRect({0, 0, 10, 12}, 16, 16), (TRect{0, 0, 10, 16}));
}

// Right and Bottom count as inside, so a click on coordinate 15 hits. The area is thus one pixel
// wider and higher than Right - Left and Bottom - Top suggest.
TEST(PointInRect, IncludesTheEdges) {
  const TRect r{1, 1, 15, 15};
  EXPECT_TRUE(PointInRect(r, 1, 1));
  EXPECT_TRUE(PointInRect(r, 15, 15));
  EXPECT_FALSE(PointInRect(r, 16, 8));
  EXPECT_FALSE(PointInRect(r, 0, 8));
}

// The text keeps 2 pixels from whatever shares its cell: a right button starts at 82, so the text
// ends at 80; a left one ends at 15, so it starts at 17; the drop-down button starts at 83, so it
// ends at 81.
TEST(CellTextLayout, LeavesRoomForButtonsBoxesAndDropDowns) {
  const TRect cell{0, 0, 100, 16};
  const TCellTextLayout regular = CellTextLayout(cell, ctRegular, taCenter, 16, 16);
  EXPECT_EQ(regular.TextRect, (TRect{3, 1, 97, 15}));
  EXPECT_EQ(regular.Align, taCenter);
  const TCellTextLayout rightButton = CellTextLayout(cell, ctButtonEnabled, taRightJustify, 16, 16);
  EXPECT_EQ(rightButton.TextRect.Right, 80);
  EXPECT_EQ(rightButton.Align, taRightJustify);
  const TCellTextLayout leftButton = CellTextLayout(cell, ctButtonDisabled, taLeftJustify, 16, 16);
  EXPECT_EQ(leftButton.TextRect.Left, 17);
  EXPECT_EQ(leftButton.Align, taLeftJustify);
  const TCellTextLayout rightBox = CellTextLayout(cell, ctCheckBox, taRightJustify, 16, 16);
  EXPECT_EQ(rightBox.TextRect.Right, 80);
  // Unlike a button's caption, the text of a right-aligned check box is set to the left, away from
  // its box.
  EXPECT_EQ(rightBox.Align, taLeftJustify);
  const TCellTextLayout centreBox = CellTextLayout(cell, ctCheckBoxGrayed, taCenter, 16, 16);
  EXPECT_EQ(centreBox.Align, taCenter);
  // A box at the left has its text after it.
  const TCellTextLayout leftBox = CellTextLayout(cell, ctCheckBox, taLeftJustify, 16, 16);
  EXPECT_EQ(leftBox.TextRect.Left, 17);
  EXPECT_GT(leftBox.TextRect.Right, leftBox.TextRect.Left);
  const TCellTextLayout dropDown = CellTextLayout(cell, ctDropDown, taRightJustify, 16, 16);
  EXPECT_EQ(dropDown.TextRect.Right, 81);
  EXPECT_EQ(dropDown.Align, taRightJustify);
}

TEST(CellRoles, FixedAndHighlightedHeaderCells) {
  EXPECT_TRUE(IsFixedCell(0, 5, 1, 0, false));
  EXPECT_TRUE(IsFixedCell(3, 0, 0, 1, false));
  // The last argument makes row 0 a header even when the grid has no fixed rows. It affects that
  // row alone, as the cell at 1, 1 below shows.
  EXPECT_TRUE(IsFixedCell(3, 0, 0, 0, true));
  EXPECT_FALSE(IsFixedCell(3, 0, 0, 0, false));
  EXPECT_FALSE(IsFixedCell(1, 1, 1, 1, true));
  // Row headers of the current row, column headers of the current column.
  EXPECT_TRUE(IsHighlightedHeaderCell(0, 4, 1, 1, 2, 4, true, false));
  EXPECT_FALSE(IsHighlightedHeaderCell(0, 4, 1, 1, 2, 4, false, false));
  // The corner cell lies in both the fixed column and the fixed row. It stays plain even when the
  // current row is 0 and both highlights are on.
  EXPECT_FALSE(IsHighlightedHeaderCell(0, 0, 1, 1, 2, 0, true, true));
  EXPECT_TRUE(IsHighlightedHeaderCell(2, 0, 1, 1, 2, 4, false, true));
  EXPECT_FALSE(IsHighlightedHeaderCell(3, 0, 1, 1, 2, 4, false, true));
}

TEST(RowIsPainted, OnlyTheVisibleBandAndFixedRows) {
  // Top row 10 with 5 visible rows: rows 9 to 15 and the fixed row.
  EXPECT_TRUE(RowIsPainted(0, 1, 10, 5));
  // The visible rows are 10 to 14; the band takes in one more at each end, so 9 and 15 are the
  // limits and 8 and 16 fall outside.
  EXPECT_FALSE(RowIsPainted(8, 1, 10, 5));
  EXPECT_TRUE(RowIsPainted(9, 1, 10, 5));
  EXPECT_TRUE(RowIsPainted(15, 1, 10, 5));
  EXPECT_FALSE(RowIsPainted(16, 1, 10, 5));
}

// The order of precedence: a selected cell shows the highlight, unless it is a drop-down or button
// cell with a colour of its own. Unselected, its own colour comes first, even where editing is not
// allowed; only then do the edit rights choose between the grid's colour and the read-only one. A
// colour of -1 means the cell has none.
TEST(DataCellBackground, SelectionCellColourAndEditRights) {
  const TColor own = RGBColor(255, 170, 170);
  const TColor grid = clWindow;
  const TColor readOnly = RGBColor(221, 221, 221);
  EXPECT_EQ(DataCellBackground(ctDropDown, true, own, true, grid, readOnly), own);
  EXPECT_EQ(DataCellBackground(ctButtonEnabled, true, own, true, grid, readOnly), own);
  EXPECT_EQ(DataCellBackground(ctRegular, true, own, true, grid, readOnly), clHighlight);
  EXPECT_EQ(DataCellBackground(ctDropDown, true, -1, true, grid, readOnly), clHighlight);
  EXPECT_EQ(DataCellBackground(ctRegular, false, own, false, grid, readOnly), own);
  EXPECT_EQ(DataCellBackground(ctRegular, false, -1, true, grid, readOnly), grid);
  EXPECT_EQ(DataCellBackground(ctHeader, false, -1, false, grid, readOnly), readOnly);
}

TEST(GradientLineColor, RunsFromTheFixedColourToSixTenthsOfIt) {
  const TColor fixed = RGBColor(150, 150, 150);
  EXPECT_EQ(GradientLineColor(fixed, 10, 10, 42), fixed);
  EXPECT_EQ(GradientLineColor(fixed, 42, 10, 42), RGBColor(90, 90, 90));
  EXPECT_EQ(GradientLineColor(fixed, 26, 10, 42), RGBColor(120, 120, 120));
  EXPECT_EQ(GradientLineColor(RGBColor(0, 64, 128), 20, 0, 20), RGBColor(0, 38, 77));
}

// Each channel is taken to 97 %: 255 * 0.97 = 247.35 gives 247, and 100 gives 97.
TEST(ComboColor, DarkensTheGridColourSlightly) {
  EXPECT_EQ(ComboColor(clWindow), RGBColor(247, 247, 247));
  EXPECT_EQ(ComboColor(RGBColor(100, 50, 0)), RGBColor(97, 48, 0));  // 48.5 rounds to even
}

struct GridKeyCase {
  TGridKey key;
  bool ctrl;
  bool editing;
  bool allowInsert;
  bool canEdit;
  TGridKeyAction expected;
};

// An open editor changes most answers: it keeps the copy, Insert and Delete keys for itself, while
// Up and Down close it before the move. F2 is swallowed only where the cell cannot be edited;
// otherwise the grid's own handling opens the way.
TEST(DecideGridKey, RulesInOrder) {
  using A = TGridKeyAction;
  const GridKeyCase cases[] = {
      {TGridKey::C, true, false, false, true, A::CtrlC},
      {TGridKey::V, true, false, false, true, A::CtrlV},
      {TGridKey::C, true, true, false, true, A::Default},  // the editor copies itself
      {TGridKey::C, false, false, false, true, A::Default},
      {TGridKey::Down, false, true, false, true, A::EndEditAndMove},
      {TGridKey::Up, false, true, false, true, A::EndEditAndMove},
      {TGridKey::Down, false, false, false, true, A::Default},
      {TGridKey::Insert, false, false, true, true, A::InsertRow},
      {TGridKey::Insert, false, false, false, true, A::Default},
      {TGridKey::Insert, false, true, true, true, A::Default},
      {TGridKey::Delete, false, false, true, true, A::DeleteRow},
      {TGridKey::Delete, false, true, true, true, A::Default},
      {TGridKey::F2, false, false, false, false, A::Ignore},
      {TGridKey::F2, false, false, false, true, A::Default},
      {TGridKey::Enter, false, false, false, true, A::Default},
  };
  for (const GridKeyCase& c : cases) {
    EXPECT_EQ(DecideGridKey(c.key, c.ctrl, c.editing, c.allowInsert, c.canEdit), c.expected)
        << static_cast<int>(c.key) << " ctrl " << c.ctrl << " editing " << c.editing;
  }
}

// The plan's values stand in the order row count, fixed rows, current row.
struct RowsCase {
  int32_t rowCount, fixedRows, row;
  bool overrideRow0;
  TGridRowsPlan expected;
};

// With a single row the flag makes no difference: that row is the header. With more rows and no
// fixed one, the flag decides whether row 0 is the header, giving a new row 1, or data, giving a
// new row 0.
TEST(PlanInsertRow, FromTheHeaderOrInTheData) {
  const RowsCase cases[] = {
      {1, 0, 0, true, {2, 1, 1}},   // header only: a second row and one fixed row
      {1, 0, 0, false, {2, 1, 1}},
      {3, 1, 0, true, {4, 1, 1}},   // on the header: the first data row
      {3, 0, 0, true, {4, 1, 1}},   // row 0 counts as the header
      {3, 0, 0, false, {4, 0, 0}},
      {5, 1, 3, true, {6, 1, 3}},   // in the data: at the current row
  };
  for (const RowsCase& c : cases) {
    const TGridRowsPlan plan = PlanInsertRow(c.rowCount, c.fixedRows, c.row, c.overrideRow0);
    EXPECT_EQ(plan.RowCount, c.expected.RowCount);
    EXPECT_EQ(plan.FixedRows, c.expected.FixedRows);
    EXPECT_EQ(plan.Row, c.expected.Row);
  }
}

// Row 3 of 4 is gone after the delete, so the current row steps back to 2. A row deleted further
// up keeps its index, which then belongs to the row that followed it.
TEST(PlanDeleteRow, TheCurrentRowStaysInsideTheGrid) {
  const TGridRowsPlan last = PlanDeleteRow(4, 1, 3);
  EXPECT_EQ(last.RowCount, 3);
  EXPECT_EQ(last.Row, 2);
  const TGridRowsPlan middle = PlanDeleteRow(4, 1, 1);
  EXPECT_EQ(middle.Row, 1);
  // When only the header is left it can no longer be a fixed row, so FixedRows falls to 0 and the
  // current row moves onto it.
  const TGridRowsPlan toHeader = PlanDeleteRow(2, 1, 1);
  EXPECT_EQ(toHeader.RowCount, 1);
  EXPECT_EQ(toHeader.FixedRows, 0);
  EXPECT_EQ(toHeader.Row, 0);
  // The last remaining row is never removed; the count stays at 1.
  EXPECT_EQ(PlanDeleteRow(1, 0, 0).RowCount, 1);
}

// The widest item counts wherever it stands in the list: 120 + 34 = 154. A minimum larger than
// that sum is used as it is, without the 34 added: 40 + 34 = 74 is below 300, so 300 stands.
TEST(ComboDropDownWidth, WidestItemPlusScrollBarsOrTheMinimum) {
  EXPECT_EQ(ComboDropDownWidth(-1, 25, {40, 120, 80}, 34), 154);
  EXPECT_EQ(ComboDropDownWidth(10, 25, {5}, 34), 44);
  EXPECT_EQ(ComboDropDownWidth(300, 25, {40}, 34), 300);
}

}  // namespace
}  // namespace navo
