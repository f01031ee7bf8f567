// Whether a window reads as a user sees it at a given size: every tool bar button shown
// (none behind the overflow arrow), no grid text cut short, and pictures of it for looking
// at, saved as <build>/pictures/<name>_<width>x<height>.png.
#pragma once

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/string_grid.h"

namespace navo::test {

// The window laid out at Width x Height and painted, as a user sees it there.
inline void ShowAtSize(QWidget& Window, int Width, int Height) {
  Window.resize(Width, Height);
  Window.show();
  // Laying out can move buttons between tool bar rows and widen grid columns: twice.
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    Window.repaint();
  }
}

// Saves a picture of Window, named for its size.
inline void SavePicture(QWidget& Window, const std::string& Name) {
  const std::filesystem::path folder = std::filesystem::path(NAVO_BINARY_DIR) / "pictures";
  std::filesystem::create_directories(folder);
  const std::string file =
      Name + "_" + std::to_string(Window.width()) + "x" + std::to_string(Window.height()) + ".png";
  EXPECT_TRUE(Window.grab().save(QString::fromStdString((folder / file).string()), "PNG")) << file;
}

// The captions of visible actions of Window's visible tool bars whose button is not shown
// whole inside its bar (hidden behind the overflow arrow, or cut at the bar's edge).
inline std::vector<std::string> ButtonsNotShown(const QWidget& Window) {
  std::vector<std::string> missing;
  for (QToolBar* bar : Window.findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    for (QAction* action : bar->actions()) {
      if (!action->isVisible()) continue;
      QWidget* button = bar->widgetForAction(action);
      const bool shown = button != nullptr && button->isVisible() && bar->rect().contains(button->geometry());
      if (!shown) missing.push_back(action->isSeparator() ? "|" : action->text().toStdString());
    }
  }
  return missing;
}

// "grid (col, row): text" for every painted cell of the visible grids of Window (or of
// Window itself when it is a grid) whose text is wider than its column.
inline std::vector<std::string> CutGridTexts(QWidget& Window) {
  std::vector<std::string> cut;
  QList<TNavoStringGrid*> grids = Window.findChildren<TNavoStringGrid*>();
  if (auto* self = dynamic_cast<TNavoStringGrid*>(&Window)) grids.push_back(self);
  for (TNavoStringGrid* grid : grids) {
    if (!grid->isVisible()) continue;
    for (int32_t row = 0; row < grid->RowCount(); ++row)
      for (int32_t col = 0; col < grid->ColCount(); ++col) {
        const TRect cell = grid->CellRect(col, row);
        if (cell.Right <= cell.Left) continue;
        if (grid->TextWidthNeeded(col, row) > grid->ColWidths(col)) {
          std::string text = grid->Cells(col, row);
          if (grid->OnGetCellText) grid->OnGetCellText(grid, col, row, text);
          cut.push_back(grid->objectName().toStdString() + " (" + std::to_string(col) + ", " + std::to_string(row) +
                        "): " + text);
        }
      }
  }
  return cut;
}

}  // namespace navo::test
