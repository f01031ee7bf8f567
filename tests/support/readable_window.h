// Whether a window reads as a user sees it at a given size: every tool bar button and menu
// shown (none behind the overflow arrow), no grid, table or tree text, label, button or box
// title cut short, no two of them over one another, and pictures of it for looking at,
// saved as <build>/pictures/<name>_<width>x<height>.png.
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidgetItemIterator>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "controls/string_grid.h"
#include "controls/tree_view.h"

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

// The sizes a window is read at: as it opens (0 x 0: the size it gives itself), then the
// whole of screens of 1280 x 800 and 1600 x 1000 pixels.
inline constexpr std::pair<int, int> kReadingSizes[] = {{0, 0}, {1280, 800}, {1600, 1000}};

// Window shown at Size, one of kReadingSizes: at its own size for 0 x 0.
inline void ShowAtReadingSize(QWidget& Window, std::pair<int, int> Size) {
  if (Size.first > 0) {
    ShowAtSize(Window, Size.first, Size.second);
    return;
  }
  Window.show();
  QApplication::processEvents();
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
// whole inside its bar (hidden behind the overflow arrow, or cut at the bar's edge), and of
// its menu bars' menus that are not.
inline std::vector<std::string> ButtonsNotShown(const QWidget& Window) {
  std::vector<std::string> missing;
  for (QMenuBar* bar : Window.findChildren<QMenuBar*>()) {
    if (!bar->isVisible()) continue;
    for (QAction* action : bar->actions()) {
      const QRect shown = bar->actionGeometry(action);
      if (action->isVisible() && !action->isSeparator() && (shown.isEmpty() || !bar->rect().contains(shown)))
        missing.push_back(action->text().toStdString());
    }
  }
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

// "tree: text" for each node of Window's visible trees whose text is cut short: every node
// a user can scroll to, under expanded parents.
inline std::vector<std::string> CutTreeTexts(const QWidget& Window) {
  std::vector<std::string> cut;
  for (TNavoTreeView* tree : Window.findChildren<TNavoTreeView*>()) {
    if (!tree->isVisible()) continue;
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
      const QTreeWidgetItem* item = *it;
      bool shown = !item->isHidden();
      for (const QTreeWidgetItem* p = item->parent(); p != nullptr && shown; p = p->parent())
        shown = p->isExpanded() && !p->isHidden();
      if (shown && tree->CaptionCut(item))
        cut.push_back(tree->objectName().toStdString() + ": " + item->text(0).toStdString());
    }
  }
  return cut;
}

// "table (row, column): text" for each cell of Window's visible tables whose text does not
// fit it: wider than the cell on one line, or, where the table wraps words, a word wider
// than the cell or the lines higher than it.
inline std::vector<std::string> CutTableTexts(const QWidget& Window) {
  std::vector<std::string> cut;
  for (QTableView* table : Window.findChildren<QTableView*>()) {
    if (!table->isVisible() || table->model() == nullptr) continue;
    // The margin the item view keeps either side of a cell's text.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int row = 0; row < table->model()->rowCount(); ++row)
      for (int col = 0; col < table->model()->columnCount(); ++col) {
        if (table->isRowHidden(row) || table->isColumnHidden(col)) continue;
        const QModelIndex index = table->model()->index(row, col);
        const QString text = index.data().toString();
        if (text.isEmpty()) continue;
        const QVariant font = index.data(Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : table->font());
        const QRect cell = table->visualRect(index);
        const int width = cell.width() - 2 * margin;
        bool fits = metrics.horizontalAdvance(text) <= width;
        if (!fits && table->wordWrap()) {
          const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
          fits = wrapped.width() <= width && wrapped.height() <= cell.height();
        }
        if (!fits)
          cut.push_back(table->objectName().toStdString() + " (" + std::to_string(row) + ", " + std::to_string(col) +
                        "): " + text.toStdString());
      }
  }
  return cut;
}

namespace readable_detail {

inline std::string NameOf(const QWidget& W) {
  const std::string name = W.objectName().toStdString();
  return name.empty() ? W.metaObject()->className() : name;
}

// The text a widget shows, or empty for one that shows none (or a picture).
inline QString ShownText(const QWidget& W) {
  if (const auto* label = qobject_cast<const QLabel*>(&W)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&W)) return button->text();
  if (const auto* box = qobject_cast<const QGroupBox*>(&W)) return box->title();
  return {};
}

// Labels, buttons and inputs a user reads or types into, shown now; tool bar buttons are
// judged by ButtonsNotShown.
inline std::vector<QWidget*> ShownTextWidgets(const QWidget& Window) {
  std::vector<QWidget*> shown;
  for (QWidget* w : Window.findChildren<QWidget*>()) {
    if (!w->isVisible() || qobject_cast<QToolBar*>(w->parentWidget()) != nullptr) continue;
    const bool input = qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr ||
                       qobject_cast<QAbstractSpinBox*>(w) != nullptr;
    // The line edit inside a combo box or spin box is part of it.
    if (input && (qobject_cast<QComboBox*>(w->parentWidget()) != nullptr ||
                  qobject_cast<QAbstractSpinBox*>(w->parentWidget()) != nullptr))
      continue;
    const bool text = (qobject_cast<QLabel*>(w) != nullptr || qobject_cast<QAbstractButton*>(w) != nullptr) &&
                      !ShownText(*w).isEmpty();
    if (input || text) shown.push_back(w);
  }
  return shown;
}

}  // namespace readable_detail

// "name: text" for each visible label (not wrapping its words), button, check box and group
// box of Window narrower than its text needs: the text is cut short.
inline std::vector<std::string> CutWidgetTexts(const QWidget& Window) {
  std::vector<std::string> cut;
  for (QWidget* w : Window.findChildren<QWidget*>()) {
    if (!w->isVisible() || qobject_cast<QToolBar*>(w->parentWidget()) != nullptr) continue;
    const QString text = readable_detail::ShownText(*w);
    if (text.isEmpty()) continue;
    if (const auto* label = qobject_cast<const QLabel*>(w); label != nullptr && label->wordWrap()) continue;
    if (w->width() < w->minimumSizeHint().width())
      cut.push_back(readable_detail::NameOf(*w) + ": " + text.toStdString());
  }
  return cut;
}

// "a / b" for each two visible labels, buttons or inputs of Window that lie over one
// another.
inline std::vector<std::string> OverlappingWidgets(const QWidget& Window) {
  std::vector<std::string> over;
  const std::vector<QWidget*> shown = readable_detail::ShownTextWidgets(Window);
  std::vector<QRect> boxes;
  for (QWidget* w : shown) boxes.push_back(QRect(w->mapTo(&Window, QPoint(0, 0)), w->size()));
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      if (shown[i]->isAncestorOf(shown[j]) || shown[j]->isAncestorOf(shown[i])) continue;
      if (boxes[i].intersects(boxes[j]))
        over.push_back(readable_detail::NameOf(*shown[i]) + " / " + readable_detail::NameOf(*shown[j]));
    }
  return over;
}

// The actions and buttons of Window whose caption is their internal name ("ZoomExtents"):
// a word run together from capitals that a user should never read.
inline std::vector<std::string> InternalNamesShown(const QWidget& Window) {
  const auto internal = [](QString Text, const QString& Name) {
    Text.remove('&');
    if (Text.isEmpty() || Text != Name) return false;
    for (qsizetype i = 1; i < Text.size(); ++i)
      if (Text[i].isUpper() && Text[i - 1].isLower()) return true;
    return false;
  };
  std::vector<std::string> shown;
  for (const QAction* action : Window.findChildren<QAction*>())
    if (internal(action->text(), action->objectName())) shown.push_back(action->objectName().toStdString());
  for (const QAbstractButton* button : Window.findChildren<QAbstractButton*>())
    if (internal(button->text(), button->objectName())) shown.push_back(button->objectName().toStdString());
  return shown;
}

// Everything of Window a user could not read as it stands: grid, table and tree texts,
// labels, buttons and titles cut short, texts and inputs over one another, tool bar buttons
// and menus not shown, captions that are internal names.
inline std::vector<std::string> UnreadableTexts(QWidget& Window) {
  std::vector<std::string> faults = CutGridTexts(Window);
  for (std::vector<std::string> more : {CutTableTexts(Window), CutTreeTexts(Window), CutWidgetTexts(Window),
                                        OverlappingWidgets(Window), ButtonsNotShown(Window), InternalNamesShown(Window)})
    faults.insert(faults.end(), more.begin(), more.end());
  return faults;
}

}  // namespace navo::test
