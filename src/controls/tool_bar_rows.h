// A dialog's tool bar that goes on in further rows below itself when its buttons need
// more than the width it has, so no button hides behind the overflow arrow however narrow
// the window. Actions added to the first bar later (or shown, hidden, renamed) are spread
// again; each action stays a button of one of the rows.
#pragma once

#include <QWidget>

#include <vector>

class QAction;
class QBoxLayout;
class QToolBar;
class QVBoxLayout;

namespace navo {

class TNavoToolBarRows : public QWidget {
  Q_OBJECT

 public:
  // Takes First into a column of rows; First stays the first row.
  TNavoToolBarRows(QToolBar* First, QWidget* Parent);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  QToolBar* NewRow();
  // Width of the button (or widget, or separator) that shows Action on Bar.
  static int ButtonWidth(QToolBar* Bar, QAction* Action);
  void Spread();

  std::vector<QToolBar*> FRows;
  // The actions in the order the dialog gave them, whichever row shows them.
  std::vector<QAction*> FOrder;
  QVBoxLayout* FColumn = nullptr;
  bool FSpreading = false;
  bool FPending = false;  // a spread is queued
};

// Puts Bar into Layout as the first of the rows above.
TNavoToolBarRows* AddToolBarRows(QToolBar* Bar, QBoxLayout* Layout);

}  // namespace navo
