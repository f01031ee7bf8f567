// The weight list driven as a user drives it: one group at a time, typed numbers under a
// decimal comma and bad text, the middle-third colours, rows inserted, deleted, dragged,
// copied and pasted, the totals, and the light-ship rows.
#include "dialogs/loading/weight_item_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/string_grid.h"
#include "dialogs_loading/barge_fixture.h"
#include "loading/weight_item.h"
#include "model/ship_units.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/scoped_locale.h"
#include "support/scratch_folder.h"

#include <fstream>

namespace navo {
namespace {

using test::Cell;
using test::CellQuery;
using test::TypeInto;

// Has to equal the tint the window gives a boundary cell, since the tests compare the colours
// exactly.
constexpr TColor kRed = RGBColor(255, 150, 150);

// Unlike a window filled once at construction, D is left unprepared here: each test first adds its
// items to the ship and then calls Prepare, so that the list is built with them in it.
class WeightItemWindow : public ::testing::Test {
 protected:
  // The group's position in the combo box.
  void ShowGroup(TNavoWeightGroup* Group) {
    // The group is found by its description, so two groups of the same name would both lead to the
    // first. An unknown name gives -1, which leaves nothing selected. The list is then filled
    // explicitly, so the rows do not depend on which signal of the combo box the window listens
    // to.
    D.ComboBox2->setCurrentIndex(D.ComboBox2->findText(QString::fromStdString(Group->Description())));
    D.FillWeightList();
  }
  // Makes an item straight in the model, past the window, with no transverse offset and a height
  // of 4. Called before Prepare, it needs no refresh of the grid.
  TNavoWeightItem* Item(float Weight, float X, float Aft, float Forward, TNavoWeightGroup* Group) {
    TNavoWeightItem* w = B.Ship.LoadCases().NewWeightItem();
    w->SetWeightGroup(Group);
    w->SetWeight(Weight);
    w->SetCoordinate({X, 0, 4});
    w->SetAftLocation(Aft);
    w->SetForwLocation(Forward);
    return w;
  }
  // The key acts on the current row, so the cell is focused first. Column 1 is the description,
  // which keeps the check box and the number cells out of it.
  void Press(int32_t Row, Qt::Key Key, Qt::KeyboardModifiers Modifiers = {}) {
    D.WeightGrid->FocusCell(1, Row);
    D.WeightGrid->setFocus();
    QTest::keyClick(D.WeightGrid, Key, Modifiers);
  }

  // The order matters on the way out: the window is destroyed first, then the barge it was
  // prepared with, and the user interface last.
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  TNavoWeightItemDialog D;
};

TEST_F(WeightItemWindow, TheFirstGroupShowsWithItsTotalsAndLightShipRowsHaveNoFSM) {
  D.Prepare(B.Ship);
  ASSERT_EQ(D.ComboBox2->currentIndex(), 0);
  ASSERT_EQ(D.SelectedGroup(), B.LightGroup) << "the model's first group is its light ship";
  ASSERT_EQ(D.WeightGrid->RowCount(), 2);
  EXPECT_EQ(Cell(*D.WeightGrid, 1, 0), "Description");
  EXPECT_EQ(Cell(*D.WeightGrid, 1, 1), "Hull");
  EXPECT_EQ(Cell(*D.WeightGrid, 3, 1), "2000.000");
  EXPECT_EQ(Cell(*D.WeightGrid, 7, 1), "") << "no free surface in the light ship";
  EXPECT_EQ(CellQuery(*D.WeightGrid, 2, 1).CellType, ctCheckBoxGrayed);
  D.WeightGrid->FocusCell(7, 1);
  EXPECT_FALSE(D.WeightGrid->CanEditCell(7, 1));
  // The total has two decimals although the cell of the same weight above has three.
  EXPECT_EQ(D.TotalValues[0]->text(), "2000.00") << "the ship's weight decimals";
  EXPECT_TRUE(D.ExportWeightItems->isEnabled());
  EXPECT_EQ(D.windowTitle(), "List of weight items.");
}

TEST_F(WeightItemWindow, BoundaryCellsTurnRedOutsideTheMiddleThirdOfAWeightedItem) {
  // The place is measured between the boundaries: (12 - 10) / (20 - 10) = 0.2, short of the middle
  // third. Typing 15 below gives 0.5, which is inside it.
  TNavoWeightItem* w = Item(5, 12, 10, 20, B.Cargo);
  D.Prepare(B.Ship);
  ShowGroup(B.Cargo);
  ASSERT_EQ(D.ItemAt(1), w);
  EXPECT_EQ(CellQuery(*D.WeightGrid, 8, 1).CellColor, kRed) << "0.2 of the way lies outside 0.33..0.67";
  EXPECT_EQ(CellQuery(*D.WeightGrid, 9, 1).CellColor, kRed);
  TypeInto(*D.WeightGrid, 4 + 1, 1, "15");  // the longitudinal column under the default order
  EXPECT_FLOAT_EQ(w->Coordinate().X, 15.0f);
  EXPECT_NE(CellQuery(*D.WeightGrid, 8, 1).CellColor, kRed);
  // Puts the item back at 0.2, where it was red, so that the zero weight typed next is the only
  // reason left for the colour to go.
  TypeInto(*D.WeightGrid, 4 + 1, 1, "12");
  TypeInto(*D.WeightGrid, 3, 1, "0");
  EXPECT_NE(CellQuery(*D.WeightGrid, 9, 1).CellColor, kRed) << "a weightless item is never red";
}

TEST_F(WeightItemWindow, NumbersTypedUnderACommaLocaleAndBadTextIsRefused) {
  NAVO_IN_COMMA_LOCALE();
  TNavoWeightItem* w = Item(5, 50, 40, 60, B.Cargo);
  D.Prepare(B.Ship);
  ShowGroup(B.Cargo);
  TypeInto(*D.WeightGrid, 3, 1, "12,5");
  EXPECT_FLOAT_EQ(w->Weight(), 12.5f);
  // The comma is read on input, but the cell still shows a point.
  EXPECT_EQ(Cell(*D.WeightGrid, 3, 1), "12.500");
  // Each entry must leave the 12.5 typed above and bring exactly one message. "1e40" reads as a
  // number, so it gets as far as the item's own range check; the other three are turned down as
  // text.
  for (const char* bad : {"nan", "1e40", "abc", "inf"}) {
    const size_t shown = ui->ShownTexts().size();
    TypeInto(*D.WeightGrid, 3, 1, bad);
    EXPECT_FLOAT_EQ(w->Weight(), 12.5f) << bad;
    ASSERT_EQ(ui->ShownTexts().size(), shown + 1) << bad;
    // A number beyond any weight is refused by the item, naming the field and its range.
    EXPECT_EQ(ui->ShownTexts().back(),
              std::string(bad) == "1e40"
                  ? "The weight 1e+40 lies outside its range, from -1000000000000000 to 1000000000000000."
                  : "Invalid value")
        << bad;
  }
  TypeInto(*D.WeightGrid, 7, 1, "3,25");
  EXPECT_FLOAT_EQ(w->FSM(), 3.25f);
  TypeInto(*D.WeightGrid, 1, 1, "Crate");
  EXPECT_EQ(w->Description(), "Crate");
  EXPECT_EQ(D.TotalValues[0]->text(), "12.50");
}

// Failing before: the grid held a weight and a free-surface moment to ±1e9 of its own
// while the item takes ±1e15. Between, they are taken as typed; beyond, and a place
// outside the model space, the item refuses them, naming the field.
TEST_F(WeightItemWindow, TheGridTakesWhatTheItemTakesAndShowsTheItemsRefusal) {
  // The comma locale is kept for the whole test, so "2500000000,5" and "-1000000,5" are read with
  // their decimals.
  NAVO_IN_COMMA_LOCALE();
  TNavoWeightItem* w = Item(5, 50, 40, 60, B.Cargo);
  D.Prepare(B.Ship);
  ShowGroup(B.Cargo);
  TypeInto(*D.WeightGrid, 3, 1, "2500000000,5");
  TypeInto(*D.WeightGrid, 7, 1, "-4e12");
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(ui->ShownTexts().empty()) << ui->ShownTexts().front();
  // A float of this size moves in steps of 256, so the half is lost on both sides: the literal
  // rounds to 2500000000, just as the typed number does.
  EXPECT_EQ(w->Weight(), 2500000000.5f);
  EXPECT_EQ(w->FSM(), -4e12f);
  TypeInto(*D.WeightGrid, 8, 1, "-1000000,5");
  // The whole list is compared, so this also proves that the refusal is reported once. A value
  // just half a unit past the limit is enough to trigger it.
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{
                                  "The aft boundary -1000000.5 lies outside its range, from -1000000 to 1000000."});
  EXPECT_EQ(w->AftLocation(), 40.0f);
}

TEST_F(WeightItemWindow, RowsInsertBeforeTheLowerItemDeleteDragCopyAndPaste) {
  TNavoLoadCaseList& list = B.Ship.LoadCases();
  TNavoWeightItem* first = Item(10, 50, 40, 60, B.Cargo);
  TNavoWeightItem* second = Item(30, 20, 0, 40, B.Cargo);
  D.Prepare(B.Ship);
  ShowGroup(B.Cargo);
  EXPECT_EQ(D.TotalValues[0]->text(), "40.00");
  // The moments are 10 x 50 = 500 and 30 x 20 = 600, so a plain average of the two places, 35,
  // would fail here.
  EXPECT_EQ(D.TotalValues[2]->text().toStdString(), "27.500") << "LCG = (500 + 600) / 40";
  Press(2, Qt::Key_Insert);
  // The head, the two items and the new one between them.
  ASSERT_EQ(D.WeightGrid->RowCount(), 4);
  TNavoWeightItem* added = D.ItemAt(2);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->WeightGroup(), B.Cargo);
  // The place in the ship's list matters as well as the row, because that list holds the items of
  // the other groups too.
  EXPECT_EQ(list.IndexOfWeightItem(added) + 1, list.IndexOfWeightItem(second)) << "just before the lower one";
  EXPECT_LT(list.IndexOfWeightItem(first), list.IndexOfWeightItem(added));

  Press(1, Qt::Key_C, Qt::ControlModifier);
  Press(2, Qt::Key_V, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(added->Weight(), 10.0f);
  EXPECT_EQ(added->Coordinate(), first->Coordinate());
  // The pasted row now weighs 10 like its source: 10 + 10 + 30.
  EXPECT_EQ(D.TotalValues[0]->text(), "50.00");
  Press(1, Qt::Key_V, Qt::ControlModifier);  // onto the copied item itself: nothing

  // Dragging the last row to the top (the grid's drop) moves its item before the others.
  D.WeightGrid->MoveRow(3, 1);
  // The rows are now second, first, added. The delete below relies on this order: row 2 is the
  // item called first.
  EXPECT_EQ(D.ItemAt(1), second);
  EXPECT_LT(list.IndexOfWeightItem(second), list.IndexOfWeightItem(first));

  Press(2, Qt::Key_Delete);  // first
  EXPECT_EQ(list.IndexOfWeightItem(first), -1);
  EXPECT_EQ(D.WeightGrid->RowCount(), 3);
  // 30 for second plus 10 for the pasted copy. It equals the total at the start only because the
  // copy weighs as much as the deleted original.
  EXPECT_EQ(D.TotalValues[0]->text(), "40.00");
}

TEST_F(WeightItemWindow, WithoutGroupsTheListIsEmptyAndInsertingDoesNothing) {
  // The groups a new ship may start with are removed one by one from the front until the count
  // reaches zero.
  TNavoShip bare;
  while (bare.NumberOfWeightGroups() > 0) bare.GetWeightGroup(0)->Delete();
  D.Prepare(bare);
  EXPECT_EQ(D.ComboBox2->count(), 0);
  // Only the head is left, so the Insert below is pressed with no item row to stand on.
  EXPECT_EQ(D.WeightGrid->RowCount(), 1);
  Press(1, Qt::Key_Insert);
  EXPECT_EQ(bare.LoadCases().NumberOfWeightItems(), 0);
  EXPECT_FALSE(D.ExportWeightItems->isEnabled());
  EXPECT_FALSE(D.PrintWeightItems->isEnabled());
}

TEST_F(WeightItemWindow, TheVariableBoxTogglesOutsideTheLightShip) {
  TNavoWeightItem* w = Item(5, 50, 40, 60, B.Cargo);
  D.Prepare(B.Ship);
  ShowGroup(B.Cargo);
  EXPECT_EQ(CellQuery(*D.WeightGrid, 2, 1).CellType, ctCheckBox);
  // Calls the grid's handler directly for column 2 of row 1, so no mouse position has to be worked
  // out. The item and the redrawn box are then checked separately.
  D.WeightGrid->OnButtonPressed(D.WeightGrid, 2, 1);
  EXPECT_TRUE(w->VariableWeight());
  EXPECT_TRUE(CellQuery(*D.WeightGrid, 2, 1).Checked);
}

TEST_F(WeightItemWindow, HostileFilesThroughImportAreRefusedWithTheReadersMessages) {
  const test::ScratchFolder folder("navo_weight_import");
  const std::string vwd = folder.File("hostile.vwd"), csv = folder.File("hostile.csv");
  {
    // Each stream is a temporary, closed at the end of its own statement, so both files are
    // complete on disk before the import opens them.
    std::ofstream(vwd, std::ios::binary) << "\x07\xff\xff\xff\x7f junk";
    // Both rows are whole apart from the weight, which is not a number in one and too large for a
    // float in the other, so the weight alone must cause the refusal.
    std::ofstream(csv) << "Cargo\nDescription;Weight;VCG;LCG;TCG;Side\nCrate;nan;1;2;3;C\nBox;1e40;1;2;3;C\n";
  }
  D.Prepare(B.Ship);
  const int32_t items = B.Ship.LoadCases().NumberOfWeightItems();
  for (const std::string& file : {vwd, csv}) {
    const size_t shown = ui->ShownTexts().size();
    // Queues the path as the answer to the file question that the import asks, since no one is
    // there to choose a file.
    ui->FileAnswers.push_back(file);
    D.ImportWeightItems->trigger();
    EXPECT_GT(ui->ShownTexts().size(), shown) << file << ": the reader says what it refused";
    // Looks at the items already in the ship as well, so a reader that spoilt one of them while
    // failing would be noticed.
    for (int32_t i = 0; i < B.Ship.LoadCases().NumberOfWeightItems(); ++i)
      EXPECT_TRUE(FiniteWeightItem(*B.Ship.LoadCases().GetWeightItem(i))) << file;
  }
  // Counted after both files, so an item left behind by either one shows here.
  EXPECT_EQ(B.Ship.LoadCases().NumberOfWeightItems(), items) << "no half-read item stays";
  EXPECT_EQ(D.ComboBox2->currentIndex(), 0);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// An empty group says how to add an item, Add adds one after the last, and a row typed
// with Tab lands in its cells, the variable-weight box among them, ticked with Enter.
TEST_F(WeightItemWindow, AnEmptyGroupSaysHowToAddAndARowIsTypedWithTab) {
  // The cargo group has no items yet, which is the state the hint is meant for.
  D.Prepare(B.Ship);
  ShowGroup(B.Cargo);
  ASSERT_EQ(D.WeightGrid->RowCount(), 1);
  EXPECT_EQ(D.WeightGrid->ShownEmptyHint(), "No weight items in this group: click Add, or press Insert, to add one.");
  ASSERT_TRUE(D.AddWeightItem->isEnabled());
  D.AddWeightItem->trigger();
  ASSERT_EQ(D.WeightGrid->RowCount(), 2);
  EXPECT_EQ(D.WeightGrid->ShownEmptyHint(), "");
  // Adding makes the new row current, so the keys typed below need no click first.
  EXPECT_EQ(D.WeightGrid->Row(), 1);
  EXPECT_EQ(D.WeightGrid->Col(), 1) << "typing starts in the description";
  const TNavoCoordinateOrder order = B.Ship.Preferences().FCoordinateOrder;
  // The three coordinate columns follow the user's preferred order, so the typed values must
  // follow it as well. With LCG first they are 11, 0, 2.8; otherwise the test takes the order to
  // be height, length, breadth: 2.8, 11, 0.
  const std::string lcg = GetCoordinateColumnCaption(0, order) == "LCG" ? "11" : "2.8";
  const std::string second = GetCoordinateColumnCaption(0, order) == "LCG" ? "0" : "11";
  const std::string third = GetCoordinateColumnCaption(0, order) == "LCG" ? "2.8" : "0";
  // Tab moves one cell on, and the line break after the first Tab is the Enter that ticks the box
  // in column 2. The values then run through weight, three coordinates, free-surface moment 0, aft
  // boundary 1 and forward boundary 24, where the last Enter closes the entry.
  test::TypeKeys(*D.WeightGrid, "Hull and machinery\t\n\t120\t" + lcg + "\t" + second + "\t" + third + "\t0\t1\t24\n");
  TNavoWeightItem* item = D.ItemAt(1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Description(), "Hull and machinery");
  EXPECT_FLOAT_EQ(item->Weight(), 120.0f);
  // Checking length and height separately catches values that landed in each other's column.
  EXPECT_FLOAT_EQ(item->Coordinate().X, 11.0f);
  EXPECT_FLOAT_EQ(item->Coordinate().Z, 2.8f);
  EXPECT_FLOAT_EQ(item->AftLocation(), 1.0f);
  EXPECT_FLOAT_EQ(item->ForwLocation(), 24.0f);
  EXPECT_TRUE(item->VariableWeight());
  EXPECT_EQ(item->WeightGroup(), B.Cargo);
}

}  // namespace
}  // namespace navo
