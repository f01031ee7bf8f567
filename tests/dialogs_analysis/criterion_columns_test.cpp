// The cells of the criteria editor's property grid, without widgets: what each column
// of a row shows by the row's kind, which cells are controls and how they grey out
// when the row is not live or the criterion is locked, and that only the value column
// takes typing.
#include "dialogs/analysis/criterion_columns.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/analysis/criterion_kinds.h"
#include "dialogs/analysis/criterion_rows.h"
#include "stability/criterion_base.h"

namespace navo {
namespace {

using enum TNavoCriterionColumn;

// Enabled reads Live through the captured this each time it is called, so a test can build a row
// once, flip Live afterwards and see that same row go dead. A row must not outlive its fixture for
// the same reason.
struct CriterionColumns : ::testing::Test {
  // The callbacks in Row ignore the criterion passed to them, so the cell values don't depend on
  // which kind comes first; the header of the value column does show this item's own description.
  std::unique_ptr<TNavoCriterionbase> Item = CriterionKinds().front().Make(nullptr);
  bool Live = true;

  // Each kind gets the same full data, so a blank cell comes from the kind and not from a missing
  // value: Get's 1.5 at two decimals reads "1.50" in a value row, while a check row carries the
  // same number and shows nothing.
  TNavoCriterionRow Row(TNavoRowKind Kind) {
    TNavoCriterionRow row;
    row.Label = 298;  // "Description"
    row.Kind = Kind;
    row.Format = TNavoRowFormat::Number;
    row.Decimals = 2;
    row.Unit = "kN";
    row.Get = [](const TNavoCriterionbase&) { return 1.5; };
    row.Set = [](TNavoCriterionbase&, double) {};
    row.Enabled = [this](const TNavoCriterionbase&) { return Live; };
    row.Checked = [](const TNavoCriterionbase&) { return true; };
    return row;
  }
  std::vector<std::string> Texts(const TNavoCriterionRow& Row) {
    return {Cell(Label, Row).Text, Cell(Value, Row).Text, Cell(Unit, Row).Text};
  }
  TNavoGridCell Cell(TNavoCriterionColumn Column, const TNavoCriterionRow& Row, bool Locked = false,
                     bool Current = false) {
    return CriterionCell(Column, Row, *Item, Locked, Current);
  }
};

TEST_F(CriterionColumns, RowTextsFollowTheKind) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Texts(Row(TNavoRowKind::Value)), (V{"Description", "1.50", "kN"}));
  EXPECT_EQ(Texts(Row(TNavoRowKind::ReadOnly)), (V{"Description", "1.50", "kN"}));
  EXPECT_EQ(Texts(Row(TNavoRowKind::Header)), (V{"Description", "", ""}));
  EXPECT_EQ(Texts(Row(TNavoRowKind::BoldHeader)), (V{"Description", "", ""}));
  EXPECT_EQ(Texts(Row(TNavoRowKind::Check)), (V{"Description", "", ""}));
  // The button takes over the unit column, so "kN" disappears there although the row still holds
  // it.
  TNavoCriterionRow table = Row(TNavoRowKind::Value);
  table.Column2Button = true;
  EXPECT_EQ(Texts(table), (V{"Description", "1.50", ""}));
  EXPECT_EQ(CriterionHeaderCell(Label, *Item).Text, "Description");
  EXPECT_EQ(CriterionHeaderCell(Value, *Item).Text, Item->Description());
  EXPECT_EQ(CriterionHeaderCell(Unit, *Item).Text, "");
}

TEST_F(CriterionColumns, ControlsGreyOutWhenTheRowIsNotLiveAndStandOutWhenChangeable) {
  struct Case {
    TNavoRowKind Kind;
    TNavoCriterionColumn Column;
    TNavoCellType LiveKind, DeadKind;
  };
  // The button has the same kind live and dead, so for it only the colour tells the two apart:
  // clWindow when changeable, -1 when locked.
  const std::vector<Case> cases = {
      {TNavoRowKind::Check, Value, ctCheckBox, ctCheckBoxGrayed},
      {TNavoRowKind::DropDown, Value, ctDropDown, ctDropDownGrayed},
      {TNavoRowKind::Button, Value, ctButtonEnabled, ctButtonEnabled},  // tables open read-only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    const TNavoCriterionRow row = Row(c.Kind);
    Live = true;
    const TNavoGridCell live = Cell(c.Column, row);
    EXPECT_EQ(live.Kind, c.LiveKind);
    EXPECT_EQ(live.Color, clWindow);
    EXPECT_EQ(live.Align, taRightJustify);
    EXPECT_EQ(Cell(c.Column, row, false, true).Color, -1);  // the current cell
    // Live is still true here, so this shows that the lock alone is enough to grey a control.
    EXPECT_EQ(Cell(c.Column, row, true).Kind, c.DeadKind);
    EXPECT_EQ(Cell(c.Column, row, true).Color, -1);
    // The reverse case: no lock, but the row is not live. The row built before the flip is used
    // again and must follow it.
    Live = false;
    EXPECT_EQ(Cell(c.Column, row).Kind, c.DeadKind);
  }
  // The loop leaves Live false; without this the cells below would be read from dead rows.
  Live = true;
  EXPECT_TRUE(Cell(Value, Row(TNavoRowKind::Check)).Checked);
  const TNavoGridCell plain = Cell(Value, Row(TNavoRowKind::Value));
  EXPECT_EQ(plain.Kind, ctRegular);
  EXPECT_EQ(plain.Color, -1);
  EXPECT_EQ(plain.Style, std::nullopt);
  EXPECT_EQ(Cell(Unit, Row(TNavoRowKind::Value)).Style, fsItalic);
  // A row of kind Value can still carry a button in its unit column, so the test for a button
  // needs both the column and the row: the value cell of this same row is not one.
  TNavoCriterionRow table = Row(TNavoRowKind::Value);
  table.Column2Button = true;
  EXPECT_EQ(Cell(Unit, table).Kind, ctButtonEnabled);
  EXPECT_TRUE(CriterionCellIsButton(Unit, table));
  EXPECT_FALSE(CriterionCellIsButton(Value, table));
  // Header rows inside the grid are told apart by style, italic or bold, and their grey of 180 is
  // lighter than the 150 of the grid's own header cell.
  const TNavoGridCell italic = Cell(Value, Row(TNavoRowKind::Header));
  EXPECT_EQ(italic.Kind, ctHeader);
  EXPECT_EQ(italic.Color, RGBColor(180, 180, 180));
  EXPECT_EQ(italic.Style, fsItalic);
  EXPECT_EQ(Cell(Label, Row(TNavoRowKind::BoldHeader)).Style, fsBold);
  const TNavoGridCell head = CriterionHeaderCell(Label, *Item);
  EXPECT_EQ(head.Kind, ctHeader);
  EXPECT_EQ(head.Color, RGBColor(150, 150, 150));
  EXPECT_EQ(head.Style, fsBold);
  EXPECT_FALSE(head.Editable);
}

// Typing needs four things at once: the value column, a row kind that takes typing, no lock and a
// live row. The first check has them all and each later one takes a single one away.
TEST_F(CriterionColumns, OnlyTheValueOfALiveRowOfAnOpenCriterionTakesTyping) {
  const TNavoCriterionRow value = Row(TNavoRowKind::Value);
  EXPECT_TRUE(Cell(Value, value).Editable);
  EXPECT_FALSE(Cell(Label, value).Editable);
  EXPECT_FALSE(Cell(Unit, value).Editable);
  EXPECT_FALSE(Cell(Value, value, true).Editable);
  EXPECT_FALSE(Cell(Value, Row(TNavoRowKind::ReadOnly)).Editable);
  EXPECT_FALSE(Cell(Value, Row(TNavoRowKind::Check)).Editable);
  Live = false;
  EXPECT_FALSE(Cell(Value, value).Editable);
}

}  // namespace
}  // namespace navo
