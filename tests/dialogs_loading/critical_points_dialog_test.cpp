// The critical-points window on the barge, driven as a user drives it: typed positions
// under a comma locale, types chosen from the drop-down with the connection cells
// following, tank lists of connections, rows inserted, deleted and copied, spreadsheet
// tables pasted (bad ones refused), the command's one undo step around it, also inside
// the tank editor, and an open drop-down seen lying on its cell.
#include "commands/loading/loading_commands.h"
#include "commands/tanks/tank_commands.h"
#include "dialogs/loading/critical_points_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/num_input.h"
#include "controls/string_grid.h"
#include "dialogs_loading/barge_fixture.h"
#include "model/critical_point.h"
#include "model/ship_units.h"
#include "platform/qt/qt_color.h"
#include "platform/qt/qt_convert.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/model_bytes.h"
#include "support/readable_window.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

using test::Cell;
using test::ChoicesAt;
using test::Choose;
using test::TypeInto;

// Drives the critical-points dialog through its grid and actions, then checks the ship, which
// takes each edit at once without waiting for OK. Prepare hands the dialog its ship and must come
// before any use of the grid. Row 0 is the header, so point i stands in row i + 1. Messages the
// dialog would show are collected in ui and compared as text. The tests of the command queue a
// function that plays the user, because there the command itself decides on undo and restore.
class CriticalPointsWindow : public ::testing::Test {
 protected:
  // The pointer is to the ship's own point, so a test can read through it what an edit in the grid
  // has done.
  TNavoCriticalPoint* Add(const std::string& Name, TNavoCriticalPointType Type) {
    TNavoCriticalPoint* p = B.Ship.AddCriticalPoint();
    p->SetDescription(Name);
    p->SetPointType(Type);
    return p;
  }
  // Read from the ship and not from the grid, so the order and the count are those of the model.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < B.Ship.NumberOfCriticalPoints(); ++i) names.push_back(B.Ship.GetCriticalPoint(i)->Description());
    return names;
  }
  ScopedHeadlessUi ui;
  test::TLoadingBarge B;
  // Declared last and so destroyed first, while the ship it was prepared with still exists.
  TNavoCriticalPointsDialog D;
};

TEST_F(CriticalPointsWindow, PositionsAreTypedWithACommaAndWordsAreRefused) {
  NAVO_IN_COMMA_LOCALE();
  TNavoCriticalPoint* p = Add("Vent", ctDownFlooding);
  D.Prepare(B.Ship);
  ASSERT_EQ(D.PointGrid->RowCount(), 2);
  TypeInto(*D.PointGrid, 2, 1, "12,5");
  TypeInto(*D.PointGrid, 4, 1, "8");
  // Columns 2 to 4 are X, Y and Z. Y was not typed and keeps its 0.
  EXPECT_EQ(p->Point(), (T3DCoordinate{12.5f, 0, 8}));
  // The comma is accepted on input, but the cell is written with a point even in this locale.
  EXPECT_EQ(Cell(*D.PointGrid, 2, 1), "12.500");
  TypeInto(*D.PointGrid, 3, 1, "abc");
  // The whole list is compared, so this also shows that the two accepted values before it raised
  // no message.
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Invalid value"});
  EXPECT_EQ(p->Point(), (T3DCoordinate{12.5f, 0, 8}));
  TypeInto(*D.PointGrid, 0, 1, "Air pipe");
  EXPECT_EQ(p->Description(), "Air pipe");
  EXPECT_FALSE(D.PointGrid->CanEditCell(1, 1)) << "the type changes through its list only";
  // On a tick column, Return flips the box.
  test::PressKeyAt(*D.PointGrid, 5, 1, Qt::Key_Return);
  EXPECT_TRUE(p->Symmetric());
}

TEST_F(CriticalPointsWindow, AMarkerHidesTheConnectionCellsADownFloodingPointShows) {
  TNavoCriticalPoint* p = Add("Vent", ctDownFlooding);
  D.Prepare(B.Ship);
  EXPECT_EQ(Cell(*D.PointGrid, 7, 1), "Sea");
  EXPECT_EQ(test::CellQuery(*D.PointGrid, 6, 1).CellType, ctDropDown);
  const std::vector<std::string> tanks = ChoicesAt(*D.PointGrid, 6, 1);
  EXPECT_EQ(tanks, (std::vector<std::string>{"Tank 1", "Tank 2"}));
  // The last argument is the index in the list, so 1 picks "Tank 2".
  Choose(*D.PointGrid, 6, 1, 1);
  EXPECT_EQ(p->FConnectstank, static_cast<TNavoModelTank*>(B.WingTank));
  EXPECT_EQ(Cell(*D.PointGrid, 6, 1), "Tank 2");
  // The enum value serves as the list index, so the list of types has to keep the order of the
  // enum.
  Choose(*D.PointGrid, 1, 1, ctMarker);
  EXPECT_EQ(p->PointType(), ctMarker);
  EXPECT_EQ(Cell(*D.PointGrid, 6, 1), "");
  EXPECT_EQ(Cell(*D.PointGrid, 7, 1), "");
  // The cells must lose their controls as well as their text, or a marker could still be given a
  // connection.
  EXPECT_NE(test::CellQuery(*D.PointGrid, 6, 1).CellType, ctDropDown);
  EXPECT_NE(test::CellQuery(*D.PointGrid, 8, 1).CellType, ctCheckBox);
}

TEST_F(CriticalPointsWindow, AConnectionsOtherEndStartsWithNoConnectionAndLeavesOutItsOwnTank) {
  TNavoCriticalPoint* p = Add("Cross", ctTankConnection);
  D.Prepare(B.Ship);
  Choose(*D.PointGrid, 6, 1, 0);
  EXPECT_EQ(p->FConnectstank, static_cast<TNavoModelTank*>(B.CentreTank));
  EXPECT_EQ(Cell(*D.PointGrid, 7, 1), "No connection");
  // Tank 1 is missing because it is the point's own tank. "No connection" takes index 0, so index
  // 1 in the next step is Tank 2.
  EXPECT_EQ(ChoicesAt(*D.PointGrid, 7, 1), (std::vector<std::string>{"No connection", "Tank 2"}));
  Choose(*D.PointGrid, 7, 1, 1);
  EXPECT_EQ(p->FConnectedTo, static_cast<TNavoModelTank*>(B.WingTank));
  // The exclusion works both ways: with Tank 2 at the other end, the first list offers only Tank
  // 1, which is also its present choice.
  EXPECT_EQ(ChoicesAt(*D.PointGrid, 6, 1), (std::vector<std::string>{"Tank 1"}));
  test::PressKeyAt(*D.PointGrid, 8, 1, Qt::Key_Return);
  EXPECT_TRUE(p->TwoWayConnection());
}

TEST_F(CriticalPointsWindow, RowsAreInsertedInPlaceDeletedAndCopiedOntoOthers) {
  Add("A", ctMarker)->SetPoint({1, 2, 3});
  Add("B", ctDownFlooding);
  D.Prepare(B.Ship);
  test::PressKeyAt(*D.PointGrid, 0, 1, Qt::Key_Insert);  // a new point is named "<>"
  EXPECT_EQ(Names(), (std::vector<std::string>{"<>", "A", "B"}));
  EXPECT_EQ(D.PointGrid->RowCount(), 4);
  // After the insertion row 1 is "<>", row 2 is A and row 3 is B, so this copies A.
  test::PressKeyAt(*D.PointGrid, 0, 2, Qt::Key_C, Qt::ControlModifier);
  test::PressKeyAt(*D.PointGrid, 0, 2, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Names(), (std::vector<std::string>{"<>", "A", "B"})) << "onto itself: nothing";
  test::PressKeyAt(*D.PointGrid, 0, 3, Qt::Key_V, Qt::ControlModifier);
  // Pasting overwrites the point in the row and adds none: B takes A's name and position, and the
  // count stays at three.
  EXPECT_EQ(Names(), (std::vector<std::string>{"<>", "A", "A"}));
  EXPECT_EQ(B.Ship.GetCriticalPoint(2)->Point(), (T3DCoordinate{1, 2, 3}));
  // The copied point deleted: pasting its properties does nothing any more.
  test::PressKeyAt(*D.PointGrid, 0, 2, Qt::Key_Delete);
  EXPECT_EQ(Names(), (std::vector<std::string>{"<>", "A"}));
  // Row 1 is still "<>", so its name would turn into "A" if the deleted point's properties were
  // still held.
  test::PressKeyAt(*D.PointGrid, 0, 1, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Names(), (std::vector<std::string>{"<>", "A"}));
}

TEST_F(CriticalPointsWindow, APastedTableOfThreeColumnsAddsSymmetricDeckLinePoints) {
  D.Prepare(B.Ship);
  EXPECT_FALSE(D.PasteFromExcel->isEnabled());
  EXPECT_FALSE(D.CriticalPointReport->isEnabled());
  ui->SetClipboardText("1\t2\n3\t4\n");
  // A new clipboard text does not enable the action by itself. QAction::trigger does nothing on a
  // disabled action, so the menu is refreshed first.
  D.UpdateMenu();
  EXPECT_TRUE(D.PasteFromExcel->isEnabled());
  D.PasteFromExcel->trigger();
  EXPECT_EQ(B.Ship.NumberOfCriticalPoints(), 0) << "two columns do nothing";
  EXPECT_TRUE(ui->Shown.empty());
  // Decimal commas are read here without a comma locale: "8,25" becomes 8.25. The lines end in CR
  // LF, unlike those of the table before.
  ui->SetClipboardText("10\t0\t8\r\n20\t9,5\t8\r\n30\t10\t8,25\r\n");
  D.PasteFromExcel->trigger();
  ASSERT_EQ(Names(), (std::vector<std::string>{"DL_1", "DL_2", "DL_3"}));
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(B.Ship.GetCriticalPoint(i)->PointType(), ctDeckLine);
    EXPECT_TRUE(B.Ship.GetCriticalPoint(i)->Symmetric());
  }
  EXPECT_EQ(B.Ship.GetCriticalPoint(2)->Point(), (T3DCoordinate{30, 10, 8.25f}));
  EXPECT_EQ(D.PointGrid->RowCount(), 4);
  EXPECT_TRUE(D.CriticalPointReport->isEnabled());
  D.PasteFromExcel->trigger();
  // The same table is pasted again behind the first three points, so index 3 is its first row.
  // Names may therefore occur twice.
  EXPECT_EQ(B.Ship.GetCriticalPoint(3)->Description(), "DL_1") << "numbering starts anew";
}

TEST_F(CriticalPointsWindow, TablesThatAreTooLongOrHoldNoNumbersAreRefusedWithAMessage) {
  D.Prepare(B.Ship);
  std::string huge;
  // Each line "1\t2\t3\n" is 6 characters, so ten million lines take 60 million bytes, reserved
  // once to spare the string its regrowth.
  huge.reserve(10000000u * 6u);
  for (int32_t i = 0; i < 10000000; ++i) huge += "1\t2\t3\n";
  // The first table has a good row before the bad one, so an empty ship afterwards shows that
  // nothing is added in part. The long table holds only good numbers and is refused for its length
  // alone. The braced list holds its own copy of it.
  for (const std::string& text : {std::string("1\t2\t3\nnan\t2\t3\n"), std::string("1\tinf\t3\n"), huge}) {
    ui->Shown.clear();
    ui->SetClipboardText(text);
    D.UpdateMenu();
    ASSERT_TRUE(D.PasteFromExcel->isEnabled()) << "text is there: the table is read on paste";
    D.PasteFromExcel->trigger();
    EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Invalid value!"});
    EXPECT_EQ(B.Ship.NumberOfCriticalPoints(), 0);
  }
}

TEST_F(CriticalPointsWindow, PositionsBeyondTheModelSpaceAreRefusedTypedOrPasted) {
  NAVO_IN_COMMA_LOCALE();
  TNavoCriticalPoint* p = Add("Vent", ctDownFlooding);
  D.Prepare(B.Ship);
  TypeInto(*D.PointGrid, 2, 1, "12,5");
  // Taken after the accepted 12.5, so the comparisons below cover only what the refused input
  // might have changed.
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  ui->Shown.clear();
  TypeInto(*D.PointGrid, 2, 1, "2000000");
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"The critical point \"Vent\": the x-coordinate 2000000 lies "
                                                       "outside its range, from -1000000 to 1000000."});
  EXPECT_EQ(p->Point().X, 12.5f);
  EXPECT_TRUE(test::ModelBytes(B.Ship) == before);
  // A table is placed whole before any point is made.
  ui->Shown.clear();
  // The first row lies within range and only the second does not. The message counts table rows
  // from 1, hence "row 2".
  ui->SetClipboardText("10\t0\t8\r\n2000000\t0\t3\r\n");
  D.UpdateMenu();
  D.PasteFromExcel->trigger();
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Paste refused at row 2: the x-coordinate 2000000 lies "
                                                       "outside its range, from -1000000 to 1000000."});
  EXPECT_EQ(Names(), std::vector<std::string>{"Vent"});
  EXPECT_TRUE(test::ModelBytes(B.Ship) == before);
}

TEST_F(CriticalPointsWindow, TheCommandTakesOneStepOnOkAndCancelLeavesTheModelAsItWas) {
  Add("Vent", ctDownFlooding);
  TNavoLoadCase* lc = B.Ship.LoadCases().NewLoadCase();
  // Marked as solved so that the test can see whether the edit makes the case unsolved again.
  lc->SetSolved(true);
  const std::vector<uint8_t> before = test::ModelBytes(B.Ship);
  const int32_t steps = B.Ship.UndoCount();
  // Builds the answer for the command: a fresh dialog sets Z of the first point to 3 and inserts a
  // row, then returns Ok as the button pressed. Both changes are in the ship before it returns, so
  // Cancel has something to take back.
  const auto edit = [](bool Ok) {
    return [Ok](TNavoShip& Ship) {
      TNavoCriticalPointsDialog dialog;
      dialog.Prepare(Ship);
      TypeInto(*dialog.PointGrid, 4, 1, "3");
      test::PressKeyAt(*dialog.PointGrid, 0, 1, Qt::Key_Insert);
      return Ok;
    };
  };
  // The answer has to be queued before the command runs, since the command asks for it while it is
  // running.
  B.Dialogs.CriticalPointAnswers.push_back(edit(false));
  EXPECT_FALSE(TNavoEdit::OfShip(B.Ship).Loading().Criticalpoint_Edit());
  EXPECT_EQ(test::ModelBytes(B.Ship), before);
  EXPECT_EQ(B.Ship.UndoCount(), steps);
  // The restore after Cancel put in new load-case objects.
  B.Ship.LoadCases().GetLoadCase(0)->SetSolved(true);
  B.Dialogs.CriticalPointAnswers.push_back(edit(true));
  EXPECT_TRUE(TNavoEdit::OfShip(B.Ship).Loading().Criticalpoint_Edit());
  // A typed value and an inserted row were two changes in the window, yet they make one undo step.
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1);
  EXPECT_EQ(B.Ship.NumberOfCriticalPoints(), 2);
  EXPECT_FALSE(B.Ship.LoadCases().GetLoadCase(0)->Solved()) << "the openings moved";
}

TEST_F(CriticalPointsWindow, InsideTheTankEditorTheEditTakesNoStepOfItsOwn) {
  const int32_t steps = B.Ship.UndoCount();
  B.Dialogs.CriticalPointAnswers.push_back([](TNavoShip& Ship) {
    TNavoCriticalPointsDialog dialog;
    dialog.Prepare(Ship);
    // There is no point yet and so no row 1, but Insert still adds the first one.
    test::PressKeyAt(*dialog.PointGrid, 0, 1, Qt::Key_Insert);
    return true;
  });
  // Tank_Edit runs this answer, which calls Criticalpoint_Edit, which in turn takes the answer
  // queued above. Both must be in place before the outer command starts.
  B.Dialogs.ModelDialogAnswers.push_back([](TNavoShip& Ship) { return TNavoEdit::OfShip(Ship).Loading().Criticalpoint_Edit(); });
  EXPECT_TRUE(TNavoEdit::OfShip(B.Ship).Tanks().Tank_Edit());
  EXPECT_EQ(B.Ship.UndoCount(), steps + 1) << "the tank editor's step alone";
  EXPECT_EQ(B.Ship.NumberOfCriticalPoints(), 1);
}

TEST_F(CriticalPointsWindow, TheExtractWindowGivesTypeSymmetryAndOffsetInTheModelsUnits) {
  TNavoExtractCriticalPointsDialog d;
  TNavoExtractCriticalPointsInput input;
  d.Prepare(B.Ship, input);
  EXPECT_EQ(d.ComboBox->count(), 6);
  EXPECT_EQ(d.ComboBox->currentIndex(), 0);
  // Here too the index in the list is the enum value.
  d.ComboBox->setCurrentIndex(ctDeckLine);
  d.CheckBox1->setChecked(false);
  // Edit3 is the Z part of the offset; the other two parts are left at 0, which gives {0, 0, 0.5}.
  d.Edit3->SetValue(0.5);
  const TNavoExtractCriticalPointsInput values = d.Values();
  EXPECT_EQ(values.PointType, ctDeckLine);
  EXPECT_FALSE(values.Symmetric);
  EXPECT_EQ(values.Offset, (T3DCoordinate{0, 0, 0.5f}));
}

TEST_F(CriticalPointsWindow, WithoutPointsTheGridSaysHowToAddOneAndAddAddsItAfterTheLast) {
  D.Prepare(B.Ship);
  ASSERT_EQ(D.PointGrid->RowCount(), 1);
  EXPECT_EQ(D.PointGrid->ShownEmptyHint(), "No critical points: click Add, or press Insert, to add one.");
  D.AddCriticalPoint->trigger();
  D.AddCriticalPoint->trigger();
  ASSERT_EQ(B.Ship.NumberOfCriticalPoints(), 2);
  // The second point is the current row with the cursor on its description, so the keys typed next
  // go there with no click.
  EXPECT_EQ(D.PointGrid->Row(), 2);
  EXPECT_EQ(D.PointGrid->Col(), 0);
  // Description, the type's drop-down (which takes no typing), then X, Y and Z.
  test::TypeKeys(*D.PointGrid, "Vent\t\t12.5\t3\t4.2\n");
  const TNavoCriticalPoint* p = B.Ship.GetCriticalPoint(1);
  EXPECT_EQ(p->Description(), "Vent");
  EXPECT_EQ(p->Point(), (T3DCoordinate{12.5f, 3.0f, 4.2f}));
}

// The pixels of a grid cell, as the grid shows it with its open editors, in Colour.
int PixelsOf(TNavoStringGrid& Grid, int32_t Col, int32_t Row, const QColor& Colour) {
  // Grabbing the viewport also draws its child widgets, so an open editor covers the cell in the
  // picture as it does on screen. The cell is clipped to the image, because pixels outside it
  // cannot be read.
  const QImage image = Grid.viewport()->grab().toImage();
  const QRect cell = ToQRect(Grid.CellRect(Col, Row)) & image.rect();
  int count = 0;
  // QRect's bottom and right are the last pixels inside it, hence <=. A cell wholly out of view
  // gives an empty rectangle and a count of 0.
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x) count += image.pixelColor(x, y) == Colour ? 1 : 0;
  return count;
}

TEST_F(CriticalPointsWindow, AnOpenDropDownLiesOnItsCellWithNoSelectionColourAroundIt) {
  Add("Vent", ctDownFlooding);
  Add("Pipe", ctTankConnection);
  D.Prepare(B.Ship);
  test::ShowAtSize(D, 900, 300);
  const QColor highlight = ToQColor(clHighlight);
  struct TDropDown {
    int32_t Col, Row;
  };
  // The type, a vent's tank and a connection's other end.
  for (const TDropDown& at : {TDropDown{1, 1}, TDropDown{6, 1}, TDropDown{7, 2}}) {
    SCOPED_TRACE(std::to_string(at.Col) + ", " + std::to_string(at.Row));
    ASSERT_EQ(test::CellQuery(*D.PointGrid, at.Col, at.Row).CellType, ctDropDown);
    D.PointGrid->FocusCell(at.Col, at.Row);
    // Lets pending layout and paint events run before the pixels are counted.
    QApplication::processEvents();
    EXPECT_GT(PixelsOf(*D.PointGrid, at.Col, at.Row, highlight), 0) << "closed, the current cell shows selected";
    D.PointGrid->ShowDropDown();
    QApplication::processEvents();
    ASSERT_TRUE(D.PointGrid->ComboBox()->isVisible());
    // A cell out of view would also count 0; the counts above 0 before opening and after closing
    // rule that out.
    EXPECT_EQ(PixelsOf(*D.PointGrid, at.Col, at.Row, highlight), 0) << "open, not one pixel of it selected";
    if (at.Col == 1) test::SavePicture(D, "critical_points_open_type");
    D.PointGrid->HideDropDown();
    QApplication::processEvents();
    EXPECT_GT(PixelsOf(*D.PointGrid, at.Col, at.Row, highlight), 0) << "closed again, it is the current cell";
  }
}

}  // namespace
}  // namespace navo
