#include "controls/tool_bar_rows.h"

#include <QAction>
#include <QActionEvent>
#include <QBoxLayout>
#include <QEvent>
#include <QLayout>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace navo {

namespace {

// Room left over in each row: the bar's own rounding and the frame of its buttons.
constexpr int kRowSlack = 6;

}  // namespace

TNavoToolBarRows::TNavoToolBarRows(QToolBar* First, QWidget* Parent) : QWidget(Parent) {
  setObjectName(First->objectName() + QStringLiteral("Rows"));
  FColumn = new QVBoxLayout(this);
  FColumn->setContentsMargins(0, 0, 0, 0);
  FColumn->setSpacing(0);
  First->setParent(this);
  FColumn->addWidget(First);
  First->installEventFilter(this);
  FRows.push_back(First);
  for (QAction* action : First->actions()) FOrder.push_back(action);
}

QToolBar* TNavoToolBarRows::NewRow() {
  QToolBar* first = FRows.front();
  auto* row = new QToolBar(this);
  row->setObjectName(first->objectName() + QStringLiteral("Row") + QString::number(FRows.size() + 1));
  row->setToolButtonStyle(first->toolButtonStyle());
  row->setIconSize(first->iconSize());
  row->setMovable(first->isMovable());
  row->setFloatable(false);
  row->installEventFilter(this);
  FColumn->addWidget(row);
  FRows.push_back(row);
  return row;
}

int TNavoToolBarRows::ButtonWidth(QToolBar* Bar, QAction* Action) {
  if (!Action->isVisible()) return 0;
  QWidget* button = Bar->widgetForAction(Action);
  if (button == nullptr) return 0;
  return button->sizeHint().expandedTo(button->minimumSize()).width();
}

bool TNavoToolBarRows::eventFilter(QObject* Watched, QEvent* Event) {
  if (!FSpreading && (Event->type() == QEvent::ActionAdded || Event->type() == QEvent::ActionRemoved)) {
    // The dialog's own additions and removals: the order it meant.
    const auto* change = static_cast<QActionEvent*>(Event);
    std::erase(FOrder, change->action());
    if (Event->type() == QEvent::ActionAdded) {
      const auto before = std::find(FOrder.begin(), FOrder.end(), change->before());
      FOrder.insert(before, change->action());
    }
  }
  switch (Event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
    case QEvent::ActionChanged:
      // The bar makes the action's button after this event: spread once it is there.
      if (!FSpreading && !FPending) {
        FPending = true;
        QTimer::singleShot(0, this, [this] {
          FPending = false;
          Spread();
        });
      }
      break;
    default: break;
  }
  return QWidget::eventFilter(Watched, Event);
}

void TNavoToolBarRows::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Spread();
}

void TNavoToolBarRows::Spread() {
  if (FSpreading || width() <= 0) return;
  FSpreading = true;
  struct TItem {
    QAction* Action;
    QToolBar* Bar;
    int Width;
  };
  std::vector<TItem> items;
  for (QAction* action : FOrder)
    for (QToolBar* row : FRows)
      if (row->actions().contains(action)) items.push_back({action, row, ButtonWidth(row, action)});
  QToolBar* first = FRows.front();
  const QStyle* style = first->style();
  const int margins =
      2 * (style->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, first) +
           style->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, first));
  const int spacing = first->layout() != nullptr ? first->layout()->spacing() : 0;
  const int available = width() - kRowSlack;
  // Greedy: each row takes buttons while they fit; a hidden action stays where it falls.
  std::vector<size_t> rowOf(items.size());
  size_t row = 0;
  int used = margins;
  bool rowHasButtons = false;
  for (size_t i = 0; i < items.size(); ++i) {
    const int w = items[i].Width;
    if (w > 0) {
      const int need = rowHasButtons ? spacing + w : w;
      if (rowHasButtons && used + need > available) {
        ++row;
        used = margins + w;
      } else {
        used += need;
      }
      rowHasButtons = true;
    }
    rowOf[i] = row;
  }
  while (FRows.size() <= row) NewRow();
  // From the first action out of its place (another row, or out of order in its row) on,
  // the actions are put into their rows again.
  size_t firstMoved = items.size();
  std::vector<qsizetype> next(FRows.size(), 0);
  for (size_t i = 0; i < items.size() && firstMoved == items.size(); ++i) {
    QToolBar* target = FRows[rowOf[i]];
    const QList<QAction*> shown = target->actions();
    if (items[i].Bar != target || next[rowOf[i]] >= shown.size() || shown[next[rowOf[i]]] != items[i].Action)
      firstMoved = i;
    ++next[rowOf[i]];
  }
  for (size_t i = firstMoved; i < items.size(); ++i) items[i].Bar->removeAction(items[i].Action);
  for (size_t i = firstMoved; i < items.size(); ++i) FRows[rowOf[i]]->addAction(items[i].Action);
  for (size_t r = 1; r < FRows.size(); ++r) FRows[r]->setVisible(r <= row);
  FSpreading = false;
}

TNavoToolBarRows* AddToolBarRows(QToolBar* Bar, QBoxLayout* Layout) {
  auto* rows = new TNavoToolBarRows(Bar, Layout->parentWidget());
  Layout->addWidget(rows);
  return rows;
}

}  // namespace navo
