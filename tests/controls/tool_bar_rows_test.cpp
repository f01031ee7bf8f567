// A dialog's tool bar goes on in further rows where its window is too narrow, so every
// button stays shown, in its order, and comes back to one row when there is room; an
// action added later is spread with the others.
#include "controls/tool_bar_rows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace navo {
namespace {

class ToolBarRowsTest : public ::testing::Test {
 protected:
  ToolBarRowsTest() {
    auto* layout = new QVBoxLayout(&window);
    bar = new QToolBar(&window);
    bar->setObjectName("ToolBar1");
    edit = new QLineEdit(&window);
    edit->setMinimumWidth(120);
    bar->addWidget(edit);
    for (int i = 0; i < 12; ++i) bar->addAction(QString("Command number %1").arg(i));
    AddToolBarRows(bar, layout);
    layout->addStretch(1);
  }
  void ShowAt(int Width) {
    window.resize(Width, 300);
    window.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // The rows in use and, in order, the captions of the buttons each shows whole.
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    for (QToolBar* row : window.findChildren<QToolBar*>()) {
      if (!row->isVisible()) continue;
      std::vector<std::string> captions;
      for (QAction* action : row->actions()) {
        QWidget* button = row->widgetForAction(action);
        const bool whole = button != nullptr && button->isVisible() && row->rect().contains(button->geometry());
        captions.push_back(whole ? action->text().toStdString() : "(hidden) " + action->text().toStdString());
      }
      rows.push_back(captions);
    }
    return rows;
  }
  std::vector<std::string> AllInOrder() const {
    std::vector<std::string> all;
    for (const auto& row : Rows()) all.insert(all.end(), row.begin(), row.end());
    return all;
  }
  std::vector<std::string> Expected(int Commands) const {
    std::vector<std::string> all{""};  // the edit's action has no caption
    for (int i = 0; i < Commands; ++i) all.push_back("Command number " + std::to_string(i));
    return all;
  }

  QWidget window;
  QToolBar* bar = nullptr;
  QLineEdit* edit = nullptr;
};

TEST_F(ToolBarRowsTest, ANarrowWindowShowsEveryButtonOnFurtherRows) {
  ShowAt(500);
  EXPECT_GE(Rows().size(), 3u);
  EXPECT_EQ(AllInOrder(), Expected(12));
  EXPECT_TRUE(edit->isVisible());
  ShowAt(3000);
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_EQ(AllInOrder(), Expected(12));
  EXPECT_TRUE(edit->isVisible());
}

TEST_F(ToolBarRowsTest, ActionsAddedLaterAreSpreadToo) {
  ShowAt(700);
  const size_t rows = Rows().size();
  for (int i = 12; i < 20; ++i) bar->addAction(QString("Command number %1").arg(i));
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_GT(Rows().size(), rows);
  EXPECT_EQ(AllInOrder(), Expected(20));
}

}  // namespace
}  // namespace navo
