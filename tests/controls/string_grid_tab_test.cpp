// Tab and Shift+Tab between the cells of an editable grid, typed as a user types, and
// what a grid without rows says and does to get its first one.
#include "controls/string_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/grid_input.h"

namespace navo {
namespace {

// A weight list: number (fixed), description, a variable-weight check box, weight, VCG.
class GridTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    grid = new TNavoStringGrid(window.get());
    after = new QLineEdit(window.get());
    layout->addWidget(grid);
    layout->addWidget(after);
    grid->SetColCount(5);
    grid->SetFixedCols(1);
    grid->SetAllowInsert(true);
    rows = {{"", "Description", "Var", "Weight", "VCG"}};
    grid->SetRowCount(1);
    grid->OnGetCellText = [this](TNavoStringGrid*, int32_t col, int32_t row, std::string& value) {
      if (row < static_cast<int32_t>(rows.size())) value = rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
    };
    grid->OnSetEditText = [this](TNavoStringGrid*, int32_t col, int32_t row, const std::string& value) {
      rows[static_cast<size_t>(row)][static_cast<size_t>(col)] = value;
    };
    grid->OnGetCellType = [](TNavoStringGrid*, int32_t col, int32_t row, TNavoCellType& type, TAlignment&, bool&,
                             std::string&, TColor&, TFontStyles&) {
      if (row > 0 && col == 2) type = ctCheckBox;
    };
    grid->OnAllowEditEvent = [this](TNavoStringGrid*, int32_t col, int32_t row, bool& allow) {
      allow = row > 0 && col != 2 && !(row == lockedRow && col == 3);
    };
    grid->OnInsertRow = [this](TNavoStringGrid*, int32_t row) {
      rows.insert(rows.begin() + row, {std::to_string(row), "", "", "", ""});
    };
    window->resize(500, 300);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());
  }

  void AddRows(int32_t count) {
    for (int32_t i = 0; i < count; ++i) grid->AppendRow();
  }

  void Type(const std::string& keys) { test::TypeKeys(*grid, keys); }

  void ShiftTab() {
    QWidget* target = grid->EditorMode() ? static_cast<QWidget*>(grid->InplaceEditor()) : grid;
    QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
  }

  std::unique_ptr<QWidget> window;
  TNavoStringGrid* grid = nullptr;
  QLineEdit* after = nullptr;
  std::vector<std::array<std::string, 5>> rows;
  int32_t lockedRow = -1;
};

TEST_F(GridTabTest, ARowTypedWithTabFillsItsCells) {
  AddRows(2);
  grid->FocusCell(1, 1);
  // Tab stops at the check box, which takes no typing: a second Tab goes on.
  Type("Hull and machinery\t\t120\t2.8\tDeck crane\t\t12\n");
  EXPECT_EQ(rows[1][1], "Hull and machinery");
  EXPECT_EQ(rows[1][2], "");
  EXPECT_EQ(rows[1][3], "120");
  EXPECT_EQ(rows[1][4], "2.8");
  // Past the row's last cell Tab goes on in the next row's first.
  EXPECT_EQ(rows[2][1], "Deck crane");
  EXPECT_EQ(rows[2][3], "12");
}

TEST_F(GridTabTest, ShiftTabGoesBackAndPassesCellsThatTakeNoKey) {
  AddRows(2);
  lockedRow = 2;  // the weight of row 2 may not be changed
  grid->FocusCell(4, 2);
  ShiftTab();
  EXPECT_EQ(grid->Col(), 2) << "the locked weight is passed, the check box is not";
  EXPECT_EQ(grid->Row(), 2);
  ShiftTab();
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 2);
  ShiftTab();
  EXPECT_EQ(grid->Col(), 4);
  EXPECT_EQ(grid->Row(), 1);
  Type("3");
  ShiftTab();  // the open edit is kept before the move
  EXPECT_EQ(rows[1][4], "3");
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_FALSE(grid->EditorMode());
}

// A keyboard user reaches a check box with Tab and ticks it with Enter, as the mouse does;
// a grayed one, which nothing ticks, is passed over.
TEST_F(GridTabTest, TabReachesACheckBoxThatEnterTicks) {
  AddRows(2);
  std::vector<std::pair<int32_t, int32_t>> pressed;
  grid->OnButtonPressed = [&](TNavoStringGrid*, int32_t col, int32_t row) { pressed.emplace_back(col, row); };
  grid->FocusCell(1, 1);
  grid->setFocus();
  Type("\t\n");
  EXPECT_EQ(pressed, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
  grid->OnGetCellType = [](TNavoStringGrid*, int32_t col, int32_t row, TNavoCellType& type, TAlignment&, bool&,
                           std::string&, TColor&, TFontStyles&) {
    if (row > 0 && col == 2) type = ctCheckBoxGrayed;
  };
  grid->FocusCell(1, 2);
  Type("\t");
  EXPECT_EQ(grid->Col(), 3);
}

TEST_F(GridTabTest, TabAtTheLastCellLeavesTheGridWithTheEditKept) {
  AddRows(1);
  after->setFocus();
  grid->setFocus();
  ASSERT_TRUE(grid->hasFocus());
  grid->FocusCell(4, 1);
  Type("7\t");
  EXPECT_EQ(rows[1][4], "7");
  EXPECT_EQ(grid->Col(), 4);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_TRUE(after->hasFocus());
}

TEST_F(GridTabTest, AGridWithoutRowsSaysHowToAddOne) {
  EXPECT_EQ(grid->ShownEmptyHint(), "No rows yet: press Insert to add one.");
  grid->SetEmptyHint("No weight items in this group: click Add, or press Insert, to add one.");
  EXPECT_EQ(grid->ShownEmptyHint(), "No weight items in this group: click Add, or press Insert, to add one.");
  // The hint is painted under the header, where the rows would be.
  const QImage image = grid->viewport()->grab().toImage();
  const int top = grid->RowHeights(0) + 6;
  bool inked = false;
  for (int y = top; y < top + grid->RowHeights(0) && !inked; ++y)
    for (int x = 0; x < image.width() && !inked; ++x) inked = image.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_TRUE(inked);
  AddRows(1);
  EXPECT_EQ(grid->ShownEmptyHint(), "");
  TNavoStringGrid readOnly;
  readOnly.SetRowCount(1);
  EXPECT_EQ(readOnly.ShownEmptyHint(), "");  // a grid that takes no rows says nothing
}

TEST_F(GridTabTest, AppendRowAddsAfterTheLastAndTypingGoesIntoIt) {
  AddRows(2);
  grid->FocusCell(3, 1);
  grid->AppendRow();
  ASSERT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(rows[3][0], "3");
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->Col(), 1);
  Type("Stores\t\t4\n");
  EXPECT_EQ(rows[3][1], "Stores");
  EXPECT_EQ(rows[3][3], "4");
  // The owner may refuse, as it may refuse Insert.
  grid->OnAllowInsertEvent = [](TNavoStringGrid*, int32_t, int32_t, bool& allow) { allow = false; };
  grid->AppendRow();
  EXPECT_EQ(grid->RowCount(), 4);
}

}  // namespace
}  // namespace navo
