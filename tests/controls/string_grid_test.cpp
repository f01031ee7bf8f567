// The grid driven as a user would, with the callbacks of an owner that keeps the data
// (three columns, a header row, an editable third column, as the translation editor).
#include "controls/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/typed_number.h"
#include "platform/ui.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

// One call of OnSetEditText as the fixture recorded it. The defaulted equality lets a test compare
// the whole edits vector, which checks cell, text, number and order of the reports at once.
struct Edit {
  int32_t col, row;
  std::string value;
  friend bool operator==(const Edit&, const Edit&) = default;
};

// One call of OnButtonPressed, comparable in the same way as Edit.
struct Press {
  int32_t col, row;
  friend bool operator==(const Press&, const Press&) = default;
};

// The fixture plays the owner: rows holds the texts, the grid asks for them through OnGetCellText
// and hands typed text back through OnSetEditText. The handlers append to edits, presses and
// textQueriedRows, and the tests read those records next to the state of the grid itself. Column 2
// is the only one whose data cells may be edited.
class StringGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid = std::make_unique<TNavoStringGrid>();
    grid->SetColCount(3);
    grid->SetFixedCols(0);
    grid->SetRowCount(1);
    rows = {{"Identifier", "Original value", "Translated value"}};
    // Odd rows get an empty translation and even rows a filled one: row 1 has "" and row 2 has "Tr
    // 2". Tests pick their row by this, for example to see whether an editor opens with the old
    // text.
    for (int i = 1; i <= 6; ++i) {
      rows.push_back({"Id" + std::to_string(i), "Text " + std::to_string(i), i % 2 ? "" : "Tr " + std::to_string(i)});
    }
    // The header counts as a row, so the grid has 7 rows and the data rows are 1 to 6.
    grid->SetRowCount(static_cast<int32_t>(rows.size()));
    // A row past the end of rows leaves value as it came, so a test may give the grid more rows
    // than the owner has. The column is not checked.
    grid->OnGetCellText = [this](TNavoStringGrid*, int32_t col, int32_t row, std::string& value) {
      ++textQueries;
      textQueriedRows.push_back(row);
      if (row < static_cast<int32_t>(rows.size())) value = rows[row][col];
    };
    // Refuses columns 0 and 1 of the data rows and leaves allow untouched elsewhere. Row 0 is not
    // refused here, so when the header stays closed to editing, that is the doing of the grid and
    // not of this handler.
    grid->OnAllowEditEvent = [](TNavoStringGrid*, int32_t col, int32_t row, bool& allow) {
      if (row >= 1 && col < 2) allow = false;
    };
    // Records the report first, then stores it, so the next paint or edit of the cell gets the new
    // text from rows.
    grid->OnSetEditText = [this](TNavoStringGrid*, int32_t col, int32_t row, const std::string& value) {
      edits.push_back({col, row, value});
      rows[row][col] = value;
    };
    // Passes the question on to cellType, looked up at each call. A test can therefore set or
    // change cellType after SetUp without installing a handler of its own.
    grid->OnGetCellType = [this](TNavoStringGrid* sender, int32_t col, int32_t row, TNavoCellType& type,
                                 TAlignment& align, bool& checked, std::string&, TColor& color,
                                 TFontStyles& style) {
      if (cellType) cellType(sender, col, row, type, align, checked, color, style);
    };
    grid->OnButtonPressed = [this](TNavoStringGrid*, int32_t col, int32_t row) { presses.push_back({col, row}); };
    grid->resize(402, 300);
    grid->show();
    // A fatal failure in SetUp keeps the test body from running, so no test grabs pixels from a
    // window that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    grid->SetColWidthFraction(0, 0.2f);
    grid->SetColWidthFraction(1, 0.4f);
    grid->SetColWidthFraction(2, 0.4f);
    Grab();  // the first paint makes row 0 the header
  }

  QImage Grab() { return grid->viewport()->grab().toImage(); }

  // A negative dx or dy counts back from the right or bottom edge, others count from the left or
  // top. The default of -3 lands near the bottom right corner, clear of left-aligned text: in a
  // cell whose Right is 80 it reads x = 77. Cell coordinates serve directly as image pixels, which
  // holds at a device pixel ratio of 1.
  QColor PixelAt(const QImage& image, int32_t col, int32_t row, int dx = -3, int dy = -3) {
    const TRect r = grid->CellRect(col, row);
    const int x = dx < 0 ? r.Right + dx : r.Left + dx;
    const int y = dy < 0 ? r.Bottom + dy : r.Top + dy;
    return image.pixelColor(x, y);
  }

  // Here a negative offset means the middle of the cell, unlike in PixelAt. For a cell from 80 to
  // 240, dx = -1 gives x = 160 and dx = 3 gives x = 83.
  QPoint CellPoint(int32_t col, int32_t row, int dx = -1, int dy = -1) {
    const TRect r = grid->CellRect(col, row);
    return QPoint(dx < 0 ? (r.Left + r.Right) / 2 : r.Left + dx, dy < 0 ? (r.Top + r.Bottom) / 2 : r.Top + dy);
  }

  // The click goes to the viewport, not to the grid, because the cell rectangles are in viewport
  // coordinates.
  void Click(int32_t col, int32_t row, int dx = -1, int dy = -1) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, CellPoint(col, row, dx, dy));
  }

  // Types as a user does: the first character opens the editor, the rest goes into it.
  void Type(const QString& text) {
    // The target is chosen again for each character: the first one may open the editor, and from
    // then on the keys must go there.
    for (QChar c : text) {
      QWidget* target = grid->EditorMode() ? static_cast<QWidget*>(grid->InplaceEditor()) : grid.get();
      QTest::keyClicks(target, QString(c));
    }
  }

  // Sends the key to the open editor, or to the grid when none is open. The same call can
  // therefore open an edit and, repeated, end it.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = grid->EditorMode() ? static_cast<QWidget*>(grid->InplaceEditor()) : grid.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  }

  std::unique_ptr<TNavoStringGrid> grid;
  std::vector<std::array<std::string, 3>> rows;
  // Set by a test to decide types, colours and styles per cell. While it is empty, the grid keeps
  // its own defaults. It lacks the string parameter of OnGetCellType, which the fixture drops.
  std::function<void(TNavoStringGrid*, int32_t, int32_t, TNavoCellType&, TAlignment&, bool&, TColor&,
                     TFontStyles&)>
      cellType;
  std::vector<Edit> edits;
  std::vector<Press> presses;
  int textQueries = 0;
  // The row of each text query in the order asked. A test clears it just before the paint it wants
  // to look at.
  std::vector<int32_t> textQueriedRows;
};

// SetUp never sets the fixed rows: the header comes from the paint alone. The current cell must
// leave row 0 at the same time, hence Row() is 1.
TEST_F(StringGridTest, RowZeroBecomesTheHeaderAtTheFirstPaint) {
  EXPECT_EQ(grid->FixedRows(), 1);
  const QImage image = Grab();
  EXPECT_EQ(PixelAt(image, 2, 0), QColor(150, 150, 150));
  EXPECT_EQ(grid->Row(), 1);
}

TEST_F(StringGridTest, FitColumnsUsesTheWidthFractions) {
  grid->resize(1002, 300);  // a client width of 1000
  ASSERT_EQ(grid->viewport()->width(), 1000);
  // The shares are slightly smaller than the plain fractions of 1000: 198 + 397 + 397 = 992, which
  // leaves 8 pixels of the client free.
  EXPECT_EQ(grid->ColWidths(0), 198);
  EXPECT_EQ(grid->ColWidths(1), 397);
  EXPECT_EQ(grid->ColWidths(2), 397);
  EXPECT_FLOAT_EQ(grid->GetColWidthFraction(1), 0.4f);
}

TEST_F(StringGridTest, FitTextsWidensColumnsWhoseTextsWouldBeCut) {
  grid->resize(302, 200);
  grid->SetColWidthFraction(0, 0.1f);  // "Identifier" needs more than a tenth of 300 pixels
  grid->SetColWidthFraction(1, 0.45f);
  grid->SetColWidthFraction(2, 0.45f);
  Grab();
  const int32_t narrow = grid->ColWidths(0);
  // The text must really be cut at first, or the checks after SetFitTexts would pass without any
  // widening.
  ASSERT_LT(narrow, grid->TextWidthNeeded(0, 0));  // shortened, as before
  grid->SetFitTexts(true);
  Grab();
  // The header row is included: its "Identifier" is the text that did not fit.
  for (int32_t row = 0; row < grid->RowCount(); ++row)
    for (int32_t col = 0; col < 3; ++col) EXPECT_GE(grid->ColWidths(col), grid->TextWidthNeeded(col, row)) << col;
  // The room came from the wide columns: the grid still fits its client.
  EXPECT_LE(grid->ColWidths(0) + grid->ColWidths(1) + grid->ColWidths(2), grid->viewport()->width());
  // A resize shares the width out again, still keeping the texts whole.
  grid->resize(402, 200);
  EXPECT_GE(grid->ColWidths(0), grid->TextWidthNeeded(0, 0));
}

// Reading a fraction of a column that does not exist gives 0, and setting one does nothing. When
// all fractions are 0 there is nothing to divide by, and the columns share the width equally: 331
// each of the 1000 pixels.
TEST_F(StringGridTest, OutOfRangeFractionsAndZeroSumsAreHarmless) {
  EXPECT_FLOAT_EQ(grid->GetColWidthFraction(-1), 0.0f);
  EXPECT_FLOAT_EQ(grid->GetColWidthFraction(3), 0.0f);
  grid->SetColWidthFraction(7, 0.5f);  // ignored
  grid->resize(1002, 300);
  grid->SetColWidthFraction(0, 0.0f);
  grid->SetColWidthFraction(1, 0.0f);
  grid->SetColWidthFraction(2, 0.0f);
  EXPECT_EQ(grid->ColWidths(0), 331);
  EXPECT_EQ(grid->ColWidths(2), 331);
}

// The handler sees its own width of 10 take effect, and only afterwards do the fractions set the
// column to 198. An owner that wants a lasting width has to change the fraction.
TEST_F(StringGridTest, ResizeRaisesOnResizeBeforeTheFractionsDecide) {
  int32_t seen = -1;
  grid->OnResize = [&](TNavoStringGrid* sender) {
    sender->SetColWidths(0, 10);  // the owner's widths are overruled by the fitting
    seen = sender->ColWidths(0);
  };
  grid->resize(1002, 320);
  EXPECT_EQ(seen, 10);
  EXPECT_EQ(grid->ColWidths(0), 198);
}

TEST_F(StringGridTest, GrabShowsTheColoursOfTheCallbacks) {
  // Only empty translations get a colour here. For the other cells color stays as it came, so the
  // test also sees the grid's own choice: white where editing is allowed, gray where it is
  // refused.
  cellType = [this](TNavoStringGrid*, int32_t col, int32_t row, TNavoCellType&, TAlignment&, bool&, TColor& color,
                    TFontStyles&) {
    if (row >= 1 && col == 2 && rows[row][2].empty()) color = RGBColor(255, 170, 170);
  };
  // Moves the selection to row 6, because the selection colour would cover the colours expected in
  // rows 1 and 2.
  grid->FocusCell(2, 6);
  const QImage image = Grab();
  EXPECT_EQ(PixelAt(image, 2, 1), QColor(255, 170, 170));  // untranslated
  EXPECT_EQ(PixelAt(image, 2, 2), QColor(255, 255, 255));  // translated, editable
  EXPECT_EQ(PixelAt(image, 0, 1), QColor(221, 221, 221));  // may not be edited
  EXPECT_EQ(PixelAt(image, 1, 3), QColor(221, 221, 221));
  EXPECT_EQ(PixelAt(image, 2, 6), QColor(0, 120, 215));    // selected
  EXPECT_EQ(PixelAt(image, 0, 0), QColor(150, 150, 150));  // header
}

TEST_F(StringGridTest, TheCanvasFontColourOfTheCallbackDrawsTheText) {
  rows[1][0] = QString(QChar(0x2588)).repeated(6).toStdString();  // solid blocks show the text colour plainly
  cellType = [](TNavoStringGrid* sender, int32_t col, int32_t row, TNavoCellType&, TAlignment&, bool&, TColor&,
                TFontStyles& style) {
    if (row >= 1 && col == 0) {
      style |= fsItalic;
      sender->Canvas().FontColor = RGBColor(60, 60, 60);
    }
  };
  grid->FocusCell(2, 3);  // the cell under test is not selected
  const QImage image = Grab();
  const TRect r = grid->CellRect(0, 1);
  int dark = 0;
  int black = 0;
  for (int y = r.Top; y < r.Bottom; ++y) {
    for (int x = r.Left; x < r.Right; ++x) {
      if (image.pixelColor(x, y) == QColor(60, 60, 60)) ++dark;
      if (image.pixelColor(x, y) == QColor(0, 0, 0)) ++black;
    }
  }
  // Edges of the slanted blocks may be blended with the background, so the test asks for a fair
  // number of exact pixels and not for a full count. Not one pure black pixel may appear, as it
  // would mean that text was drawn in another colour than the one set on the canvas.
  EXPECT_GT(dark, 10);
  EXPECT_EQ(black, 0);
}

TEST_F(StringGridTest, EmptyCellsNeverAskForTheirText) {
  cellType = [](TNavoStringGrid*, int32_t col, int32_t row, TNavoCellType& type, TAlignment&, bool&, TColor&,
                TFontStyles&) {
    if (col == 1 && row == 2) type = ctEmpty;
  };
  textQueriedRows.clear();
  std::vector<std::pair<int32_t, int32_t>> asked;
  // Replaces the fixture's handler because this test needs the column as well, and textQueriedRows
  // keeps only rows.
  grid->OnGetCellText = [&](TNavoStringGrid*, int32_t col, int32_t row, std::string& value) {
    asked.push_back({col, row});
    value = rows[row][col];
  };
  const QImage image = Grab();
  EXPECT_FALSE(asked.empty());
  EXPECT_EQ(std::count(asked.begin(), asked.end(), std::make_pair(1, 2)), 0);
  // Column 1 refuses edits and is otherwise painted gray (221), but a cell of type ctEmpty stays
  // white.
  EXPECT_EQ(PixelAt(image, 1, 2), QColor(255, 255, 255));
}

TEST_F(StringGridTest, RowsOutsideTheVisibleBandAreNotQueried) {
  rows.resize(2000, {"a", "b", "c"});
  grid->SetRowCount(2000);
  grid->SetTopRow(500);
  // Cleared after the scrolling, so that the rows asked for earlier do not count against this
  // paint.
  textQueriedRows.clear();
  Grab();
  ASSERT_FALSE(textQueriedRows.empty());
  // The band is one row wider than the visible rows at either end, which leaves room for a partly
  // visible row. With top row 500 and 12 visible rows, 499 to 512 are accepted, and row 0 as well
  // because the header is always shown.
  const int32_t last = grid->TopRow() + grid->VisibleRowCount();
  for (int32_t row : textQueriedRows) {
    EXPECT_TRUE(row == 0 || (row >= grid->TopRow() - 1 && row <= last)) << row;
  }
}

// Starts from column 0, row 1, where the first paint left the current cell, so two steps down give
// row 3. Home and End move within the row, and with Ctrl they go to the first and last data rows.
TEST_F(StringGridTest, KeyboardMovesTheCurrentCell) {
  grid->setFocus();
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  EXPECT_EQ(grid->Row(), 3);
  Key(Qt::Key_Right);
  EXPECT_EQ(grid->Col(), 1);
  Key(Qt::Key_End);
  EXPECT_EQ(grid->Col(), 2);
  Key(Qt::Key_Home);
  EXPECT_EQ(grid->Col(), 0);
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(grid->Row(), 6);
  Key(Qt::Key_Down);
  EXPECT_EQ(grid->Row(), 6);  // stays inside
  Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(grid->Row(), 1);  // never onto the header
  Key(Qt::Key_Up);
  EXPECT_EQ(grid->Row(), 1);
  // From column 0, row 1 the two steps stretch the selection over columns 0 to 1 and rows 1 to 2,
  // instead of moving a single cell.
  Key(Qt::Key_Down, Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(grid->Selection(), (TGridRect{0, 1, 1, 2}));
}

TEST_F(StringGridTest, PageKeysMoveByTheVisibleRows) {
  rows.resize(100, {"a", "b", "c"});
  grid->SetRowCount(100);
  grid->setFocus();
  const int32_t page = grid->VisibleRowCount();
  // With a page of one row, Page Down could not be told from the Down key. With 12 visible rows
  // the jump goes from row 1 to row 13.
  ASSERT_GT(page, 2);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(grid->Row(), 1 + page);
  EXPECT_GT(grid->TopRow(), 1);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->TopRow(), 1);
}

// The handlers get the current cell, so "C24" stands for a copy at column 2, row 4. Once F2 has
// opened the editor, Key sends Ctrl+C there and the owner must not hear of it.
TEST_F(StringGridTest, ClipboardKeysReachTheOwnerOnlyWhenNotEditing) {
  std::vector<std::string> calls;
  grid->OnCtrlC = [&](TNavoStringGrid*, int32_t col, int32_t row) {
    calls.push_back("C" + std::to_string(col) + std::to_string(row));
  };
  grid->OnCtrlV = [&](TNavoStringGrid*, int32_t col, int32_t row) {
    calls.push_back("V" + std::to_string(col) + std::to_string(row));
  };
  grid->FocusCell(2, 4);
  grid->setFocus();
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(calls, (std::vector<std::string>{"C24", "V24"}));
  Key(Qt::Key_F2);
  ASSERT_TRUE(grid->EditorMode());
  Key(Qt::Key_C, Qt::ControlModifier);  // the editor copies for itself
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(StringGridTest, TypingOpensTheEditorAndEnterReportsTheEditOnce) {
  grid->FocusCell(2, 1);
  grid->setFocus();
  QTest::keyClicks(grid.get(), "N");
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditor()->text(), "N");
  QTest::keyClicks(grid->InplaceEditor(), "eu");
  EXPECT_TRUE(edits.empty());  // nothing is passed on while editing
  Key(Qt::Key_Return);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(edits, (std::vector<Edit>{{2, 1, "Neu"}}));
  EXPECT_EQ(grid->Cells(2, 1), "");  // the owner keeps the only copy
  // Runs what the closing of the editor may have left in the queue, such as a change of focus.
  // None of it may report the same text a second time.
  QApplication::processEvents();
  EXPECT_EQ(edits.size(), 1u);
}

TEST_F(StringGridTest, ACommaNumberTypedIntoACellReadsAsTyped) {
  NAVO_IN_COMMA_LOCALE();
  // This local rows hides the fixture's. 1.5 and 2.25 are exact in binary, so the numbers read can
  // be compared for equality. A text with two commas is still passed on as typed, and only
  // ReadTypedNumber turns it down.
  const struct {
    const char* Typed;
    std::optional<long double> Read;
  } rows[] = {{"1,5", 1.5L}, {"-2.25", -2.25L}, {"1,2,5", std::nullopt}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Typed);
    edits.clear();
    grid->FocusCell(2, 1);
    grid->setFocus();
    // The first character goes to the grid and opens the editor. On later passes the cell still
    // holds the previous text, and this character replaces it: after "1,5" the second report is
    // "-2.25" and not both joined.
    QTest::keyClicks(grid.get(), QString(row.Typed[0]));
    QTest::keyClicks(grid->InplaceEditor(), row.Typed + 1);
    Key(Qt::Key_Return);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].value, row.Typed);  // the editor lets either point through
    EXPECT_EQ(ReadTypedNumber(edits[0].value), row.Read);
  }
}

// F2 opens the editor with the text of the cell, where typing a character would replace it. Enter
// then reports it even though nothing changed, so an owner cannot take a report as proof of a
// change.
TEST_F(StringGridTest, AnUnchangedEditIsReportedToo) {
  grid->FocusCell(2, 2);
  grid->setFocus();
  Key(Qt::Key_F2);
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditor()->text(), "Tr 2");
  Key(Qt::Key_Return);
  EXPECT_EQ(edits, (std::vector<Edit>{{2, 2, "Tr 2"}}));
}

// Opening reports nothing: the single entry in edits comes from the second Enter.
TEST_F(StringGridTest, EnterTogglesTheEditor) {
  grid->FocusCell(2, 2);
  grid->setFocus();
  Key(Qt::Key_Return);
  ASSERT_TRUE(grid->EditorMode());
  Key(Qt::Key_Return);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(edits.size(), 1u);
}

// The report names the cell that was edited, not the one moved to: "x" belongs to row 3 although
// the current row is 4 by then. Row 4 held "Tr 4", which the typed "y" replaces.
TEST_F(StringGridTest, UpAndDownEndTheEditAndMove) {
  grid->FocusCell(2, 3);
  grid->setFocus();
  QTest::keyClicks(grid.get(), "x");
  Key(Qt::Key_Down);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Row(), 4);
  EXPECT_EQ(edits, (std::vector<Edit>{{2, 3, "x"}}));
  QTest::keyClicks(grid.get(), "y");
  Key(Qt::Key_Up);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(edits.back(), (Edit{2, 4, "y"}));
  EXPECT_EQ(edits.size(), 2u);
}

// The click both moves the current cell and takes the focus from the editor. Either could end the
// edit, yet only one report may come.
TEST_F(StringGridTest, AClickOnAnotherCellEndsTheEditOnce) {
  grid->FocusCell(2, 1);
  grid->setFocus();
  Type("abc");
  Click(2, 5);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Row(), 5);
  EXPECT_EQ(edits, (std::vector<Edit>{{2, 1, "abc"}}));
}

// The current row is 1 at the start, so the first click only selects. The second finds the cell
// already current and opens it with its old text.
TEST_F(StringGridTest, AClickOnTheCurrentCellOpensItsEditor) {
  Click(2, 4);
  EXPECT_FALSE(grid->EditorMode());
  Click(2, 4);
  EXPECT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditor()->text(), "Tr 4");
}

TEST_F(StringGridTest, EscapeCancelsTheEdit) {
  grid->FocusCell(2, 1);
  grid->setFocus();
  QTest::keyClicks(grid.get(), "zzz");
  Key(Qt::Key_Escape);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_TRUE(edits.empty());
  EXPECT_EQ(rows[1][2], "");
}

TEST_F(StringGridTest, LeavingTheGridFinishesTheEdit) {
  QWidget window;
  auto* other = new QLineEdit(&window);
  grid->setParent(&window);
  grid->move(0, 30);
  window.resize(500, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Only a widget in the active window holds the keyboard focus, and the test depends on the focus
  // passing from the editor to the other field.
  QApplication::setActiveWindow(&window);
  grid->FocusCell(2, 2);
  grid->setFocus();
  QTest::keyClicks(grid.get(), "q");
  ASSERT_TRUE(grid->EditorMode());
  other->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(edits, (std::vector<Edit>{{2, 2, "q"}}));
  // Takes the grid back before window goes out of scope. A QWidget deletes its children, and the
  // fixture's unique_ptr would then delete the grid again.
  grid->setParent(nullptr);
}

// Column 1 is refused by OnAllowEditEvent, and each way in is tried: typing, F2 and Enter.
TEST_F(StringGridTest, RefusedCellsNeitherOpenTheEditorNorChange) {
  grid->FocusCell(1, 2);
  grid->setFocus();
  QTest::keyClicks(grid.get(), "abc");
  EXPECT_FALSE(grid->EditorMode());
  Key(Qt::Key_F2);
  EXPECT_FALSE(grid->EditorMode());
  Key(Qt::Key_Return);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_TRUE(edits.empty());
  EXPECT_EQ(rows[2][1], "Text 2");
}

TEST_F(StringGridTest, TheHeaderRowIsNeverEdited) {
  // Header only, as the editor starts: row 0 is the header through OverrideRow0.
  grid->SetRowCount(1);
  Grab();
  grid->setFocus();
  QTest::keyClicks(grid.get(), "x");
  Key(Qt::Key_F2);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_TRUE(edits.empty());
}

TEST_F(StringGridTest, EnterAndClicksPressButtonsAndCheckBoxes) {
  // The alignment given here must match the one the test passes to GetButtonRect below, or the
  // clicks would aim at the wrong spot.
  cellType = [](TNavoStringGrid*, int32_t col, int32_t row, TNavoCellType& type, TAlignment& align, bool&,
                TColor&, TFontStyles&) {
    if (col != 1) return;
    if (row == 1) type = ctCheckBox;
    if (row == 2) type = ctCheckBoxGrayed;
    if (row == 3) type = ctButtonEnabled, align = taRightJustify;
    if (row == 4) type = ctButtonDisabled;
  };
  grid->FocusCell(1, 1);
  grid->setFocus();
  Key(Qt::Key_Return);
  EXPECT_EQ(presses, (std::vector<Press>{{1, 1}}));
  // A click inside the square presses, beside it does not.
  const TRect box = grid->GetButtonRect(1, 1, taLeftJustify);
  // Click wants an offset from the left of the cell, so the cell's Left is taken off the viewport
  // coordinate. With a cell at 80 and a box at 83 the offset is 5, and the click lands 2 pixels
  // inside the box.
  Click(1, 1, box.Left - grid->CellRect(1, 1).Left + 2, -1);
  EXPECT_EQ(presses.size(), 2u);
  Click(1, 1, box.Right - grid->CellRect(1, 1).Left + 20, -1);
  EXPECT_EQ(presses.size(), 2u);
  // Grayed and disabled kinds do nothing.
  const TRect grayed = grid->GetButtonRect(1, 2, taLeftJustify);
  Click(1, 2, grayed.Left - grid->CellRect(1, 2).Left + 2, -1);
  grid->FocusCell(1, 2);
  Key(Qt::Key_Return);
  const TRect disabled = grid->GetButtonRect(1, 4, taLeftJustify);
  Click(1, 4, disabled.Left - grid->CellRect(1, 4).Left + 2, -1);
  EXPECT_EQ(presses.size(), 2u);
  // The button at the right edge of its cell.
  const TRect button = grid->GetButtonRect(1, 3, taRightJustify);
  // Lands exactly on the Right coordinate of the button, which is expected to count as a hit.
  Click(1, 3, button.Right - grid->CellRect(1, 3).Left, -1);
  EXPECT_EQ(presses.back(), (Press{1, 3}));
  grid->FocusCell(1, 3);
  Key(Qt::Key_Return);
  // Two presses from the check box and two from the button, each time one by mouse and one by
  // Enter. The grayed and disabled cells added none.
  EXPECT_EQ(presses.size(), 4u);
  EXPECT_FALSE(grid->EditorMode());
}

TEST_F(StringGridTest, DropDownCellsShowTheComboAndReportTheChoice) {
  cellType = [](TNavoStringGrid*, int32_t col, int32_t row, TNavoCellType& type, TAlignment&, bool&, TColor&,
                TFontStyles&) {
    if (col == 2 && row == 3) type = ctDropDown;
    if (col == 2 && row == 4) type = ctDropDownGrayed;
  };
  std::vector<std::string> calls;
  grid->OnBeforeShowComboBox = [&](TNavoStringGrid*, int32_t col, int32_t row, QComboBox* combo) {
    calls.push_back("before " + std::to_string(col) + std::to_string(row));
    // The same combo box serves each opening, so without clear() the second one in this test would
    // list six entries instead of three.
    combo->clear();
    combo->addItems({"metres", "feet", "a much longer unit name for the list"});
    combo->setCurrentIndex(1);
  };
  grid->OnClickComboBox = [&](TNavoStringGrid*, int32_t col, int32_t row, QComboBox* combo) {
    calls.push_back("click " + std::to_string(col) + std::to_string(row) + " " + combo->currentText().toStdString());
  };
  // The grayed cell is tried first, while calls is still empty, so a wrong opening cannot hide
  // behind a proper one.
  const TRect grayed = grid->GetDropDownRect(2, 4);
  Click(2, 4, grayed.Left - grid->CellRect(2, 4).Left + 3, -1);
  EXPECT_TRUE(calls.empty());
  const TRect button = grid->GetDropDownRect(2, 3);
  Click(2, 3, button.Left - grid->CellRect(2, 3).Left + 3, -1);
  ASSERT_EQ(calls, (std::vector<std::string>{"before 23"}));
  QComboBox* combo = grid->ComboBox();
  EXPECT_TRUE(combo->isVisible());
  EXPECT_EQ(combo->geometry().topLeft(), QPoint(grid->CellRect(2, 3).Left, grid->CellRect(2, 3).Top));
  // The current cell under the open list: no selection colour shows round its corners.
  const auto selectedPixels = [&] {
    const QImage image = Grab();
    const TRect r = grid->CellRect(2, 3);
    int count = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) count += image.pixelColor(x, y) == QColor(0, 120, 215) ? 1 : 0;
    return count;
  };
  EXPECT_EQ(selectedPixels(), 0);
  // The list may be wider than its cell. Comparing with the beginning of the longest entry avoids
  // depending on its exact width and margins.
  EXPECT_GT(combo->view()->minimumWidth(), QFontMetrics(combo->font()).horizontalAdvance("a much longer unit"));
  combo->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
  // test sends the signal itself.
  emit combo->activated(0);
  combo->hidePopup();
  QApplication::processEvents();
  EXPECT_EQ(calls.back(), "click 23 metres");
  EXPECT_FALSE(combo->isVisible());
  EXPECT_GT(selectedPixels(), 0) << "closed, the cell shows selected again";
  // Enter on the cell opens it too.
  grid->FocusCell(2, 3);
  grid->setFocus();
  Key(Qt::Key_Return);
  EXPECT_EQ(calls.back(), "before 23");
  EXPECT_TRUE(combo->isVisible());
  // Closing the list without a choice must hide the combo box too.
  combo->hidePopup();
  QApplication::processEvents();
  EXPECT_FALSE(combo->isVisible());
}

// There is no data row to insert before, so the new one goes below the header and becomes row 1.
// The header must stay the only fixed row.
TEST_F(StringGridTest, InsertOnAHeaderOnlyGridMakesTheFirstDataRow) {
  grid->SetRowCount(1);
  grid->SetAllowInsert(true);
  std::vector<int32_t> inserted;
  grid->OnInsertRow = [&](TNavoStringGrid*, int32_t row) { inserted.push_back(row); };
  grid->setFocus();
  Key(Qt::Key_Insert);
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->FixedRows(), 1);
  EXPECT_EQ(inserted, (std::vector<int32_t>{1}));
  EXPECT_EQ(grid->Row(), 1);
}

TEST_F(StringGridTest, InsertAndDeleteMoveTheStoredRows) {
  // Without this callback the grid shows and moves the texts it stores itself, which SetCells
  // fills and Cells reads.
  grid->OnGetCellText = nullptr;
  grid->SetAllowInsert(true);
  for (int32_t r = 1; r < 7; ++r) grid->SetCells(0, r, "row" + std::to_string(r));
  std::vector<std::string> calls;
  grid->OnInsertRow = [&](TNavoStringGrid*, int32_t row) { calls.push_back("insert " + std::to_string(row)); };
  grid->OnDeleteRow = [&](TNavoStringGrid* sender, int32_t row) {
    calls.push_back("delete " + std::to_string(row) + " of " + std::to_string(sender->RowCount()));
  };
  grid->OnAfterDeleteEvent = [&](TNavoStringGrid*) { calls.push_back("after"); };
  grid->FocusCell(0, 3);
  grid->setFocus();
  Key(Qt::Key_Insert);
  EXPECT_EQ(grid->RowCount(), 8);
  // Inserting at row 3 moves rows 3 to 6 down by one, and "row6" ends up in row 7. The new row
  // still holds the text of the row it pushed down, so "row3" appears twice. An owner that wants
  // it empty has to clear it.
  EXPECT_EQ(grid->Cells(0, 3), "row3");
  EXPECT_EQ(grid->Cells(0, 4), "row3");
  EXPECT_EQ(grid->Cells(0, 7), "row6");
  // Delete of the last row: the owner sees it still there, then the current row moves up.
  grid->FocusCell(0, 7);
  Key(Qt::Key_Delete);
  EXPECT_EQ(grid->RowCount(), 7);
  EXPECT_EQ(grid->Row(), 6);
  EXPECT_EQ(calls, (std::vector<std::string>{"insert 3", "delete 7 of 8", "after"}));
  grid->FocusCell(0, 2);
  Key(Qt::Key_Delete);
  // The rows below close the gap: "row3" moves up from row 3 to row 2, while the current row stays
  // 2 because that row still exists.
  EXPECT_EQ(grid->Cells(0, 2), "row3");
  EXPECT_EQ(grid->Row(), 2);
}

TEST_F(StringGridTest, TheOwnerMayVetoInsertAndDelete) {
  grid->SetAllowInsert(true);
  grid->OnAllowInsertEvent = [](TNavoStringGrid*, int32_t, int32_t, bool& allow) { allow = false; };
  grid->OnAllowDeleteEvent = [](TNavoStringGrid*, int32_t, int32_t, bool& allow) { allow = false; };
  int events = 0;
  grid->OnInsertRow = [&](TNavoStringGrid*, int32_t) { ++events; };
  grid->OnDeleteRow = [&](TNavoStringGrid*, int32_t) { ++events; };
  grid->setFocus();
  Key(Qt::Key_Insert);
  Key(Qt::Key_Delete);
  EXPECT_EQ(grid->RowCount(), 7);
  EXPECT_EQ(events, 0);
  // Without AllowInsert the keys do not touch the rows at all.
  grid->SetAllowInsert(false);
  // The veto is removed so that only AllowInsert can be what stops the key.
  grid->OnAllowInsertEvent = nullptr;
  Key(Qt::Key_Insert);
  EXPECT_EQ(grid->RowCount(), 7);
}

TEST_F(StringGridTest, TheWheelMovesTheCurrentRow) {
  grid->FocusCell(2, 2);
  // An angle delta of 120 is one notch of the wheel and a negative one turns towards the user. One
  // notch down moves from row 2 to 3, and the 240 further on are two notches up, from 3 to 1.
  QWheelEvent down(QPointF(20, 40), grid->viewport()->mapToGlobal(QPointF(20, 40)), QPoint(), QPoint(0, -120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid->viewport(), &down);
  EXPECT_EQ(grid->Row(), 3);
  QWheelEvent up(QPointF(20, 40), grid->viewport()->mapToGlobal(QPointF(20, 40)), QPoint(), QPoint(0, 240),
                 Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid->viewport(), &up);
  EXPECT_EQ(grid->Row(), 1);
}

TEST_F(StringGridTest, AGradientSpansSeveralHeaderRows) {
  grid->SetFixedRows(2);
  grid->SetUseGradient(true);
  const QImage image = Grab();
  const TRect first = grid->CellRect(1, 0);
  const TRect second = grid->CellRect(1, 1);
  const int x = first.Right - 3;
  EXPECT_EQ(image.pixelColor(x, first.Top), QColor(150, 150, 150));
  // One continuous run from the top of the first row to the bottom of the second.
  const TColor expected = GradientLineColor(RGBColor(150, 150, 150), second.Bottom - 1, first.Top, second.Bottom);
  EXPECT_EQ(image.pixelColor(x, second.Bottom - 1), ToQColor(expected));
  // If the gradient began anew in each row, the top of the second would be lighter than the bottom
  // of the first.
  EXPECT_LT(image.pixelColor(x, second.Top + 2).red(), image.pixelColor(x, first.Bottom - 2).red());
}

// Column 0 becomes a fixed column, painted like the header. Its cell in the current row gets the
// highlight colour and its neighbour below keeps the plain gray.
TEST_F(StringGridTest, HighlightedHeaderCellsOfTheCurrentRow) {
  grid->SetFixedCols(1);
  grid->SetHighlightRow(true);
  grid->FocusCell(1, 3);
  const QImage image = Grab();
  EXPECT_EQ(PixelAt(image, 0, 3), QColor(0, 64, 128));
  EXPECT_EQ(PixelAt(image, 0, 4), QColor(150, 150, 150));
}

TEST_F(StringGridTest, AnyMoveOfTheCurrentCellFinishesTheEditFirst) {
  grid->FocusCell(2, 2);
  grid->setFocus();
  Type("w");
  QWheelEvent down(QPointF(20, 40), grid->viewport()->mapToGlobal(QPointF(20, 40)), QPoint(), QPoint(0, -120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid->viewport(), &down);
  EXPECT_EQ(edits, (std::vector<Edit>{{2, 2, "w"}}));
  Type("v");
  // A move made by code ends the edit as well, and the text goes to row 3, where it was typed, not
  // to row 5.
  grid->SetRow(5);
  EXPECT_EQ(edits.back(), (Edit{2, 3, "v"}));
  EXPECT_EQ(edits.size(), 2u);
}

// A refused row is not skipped: Down from row 2 stays there instead of going on to row 4. The rows
// beyond it can still be reached by a click.
TEST_F(StringGridTest, TheOwnerMayRefuseACell) {
  grid->OnSelectCell = [](TNavoStringGrid*, int32_t, int32_t row, bool& canSelect) { canSelect = row != 3; };
  grid->FocusCell(2, 2);
  grid->setFocus();
  Key(Qt::Key_Down);
  EXPECT_EQ(grid->Row(), 2);
  Click(2, 4);
  EXPECT_EQ(grid->Row(), 4);
}

TEST_F(StringGridTest, HiddenSelectionIsPaintedLikeTheOtherCells) {
  grid->FocusCell(2, 2);
  EXPECT_EQ(PixelAt(Grab(), 2, 2), QColor(0, 120, 215));
  grid->SetHideSelection(true);
  EXPECT_EQ(PixelAt(Grab(), 2, 2), QColor(255, 255, 255));
  // A disabled grid shows no selection either, even with HideSelection switched off again.
  grid->setEnabled(false);
  grid->SetHideSelection(false);
  EXPECT_EQ(PixelAt(Grab(), 2, 2), QColor(255, 255, 255));
}

TEST_F(StringGridTest, CheckBoxesAndButtonImagesAreDrawnInTheirCells) {
  bool checked = false;
  // Holds checked by reference, so changing the variable between two grabs is enough to change
  // what is painted.
  cellType = [&](TNavoStringGrid*, int32_t col, int32_t row, TNavoCellType& type, TAlignment& align, bool& isChecked,
                 TColor&, TFontStyles&) {
    if (col == 1 && row == 2) type = ctCheckBox, align = taCenter, isChecked = checked;
    if (col == 1 && row == 4) type = ctButtonEnabled, align = taCenter;
  };
  QPixmap red(8, 8);
  red.fill(Qt::red);
  TNavoImageList images{{red}};
  grid->SetImages(&images);
  grid->OnRequestImage = [](TNavoStringGrid*, int32_t col, int32_t row, int32_t& index) {
    if (col == 1 && row == 4) index = 0;
  };
  const QRect box = [&] {
    const TRect b = grid->GetButtonRect(1, 2, taCenter);
    return QRect(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
  }();
  const QImage unchecked = Grab().copy(box);
  checked = true;
  const QImage withMark = Grab().copy(box);
  // Only the square of the check box is compared, so the mark is the only expected difference
  // between the two pictures.
  EXPECT_NE(unchecked, withMark);
  const TRect button = grid->GetButtonRect(1, 4, taCenter);
  EXPECT_EQ(Grab().pixelColor((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2), QColor(Qt::red));
}

TEST_F(StringGridTest, EscapeReachesTheEditorBeforeTheWindowsShortcuts) {
  QWidget window;
  grid->setParent(&window);
  auto* abort = new QAction(&window);
  abort->setShortcut(QKeySequence(Qt::Key_Escape));
  window.addAction(abort);
  int aborts = 0;
  QObject::connect(abort, &QAction::triggered, &window, [&] { ++aborts; });
  window.resize(450, 350);
  window.show();
  // A window shortcut fires only while its window is active. Without this wait, aborts could stay
  // 0 merely because the shortcut had no chance to run.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  grid->FocusCell(2, 2);
  grid->setFocus();
  Type("k");
  // Qt first offers a key that is also a shortcut to the focused widget. The editor has to claim
  // Escape at that point, or the action would run and the edit would stay open.
  QTest::keyClick(grid->InplaceEditor(), Qt::Key_Escape);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(aborts, 0);
  EXPECT_TRUE(edits.empty());
  grid->setParent(nullptr);
}

}  // namespace
}  // namespace navo
