/*
 * Follows the mouse over the watched menus with an event filter, copies the status tip of a
 * disabled item into the status bar, and clears the bar again only while FShowing records that
 * such a hint was put there.
 */
#include "dialogs/modelling/disabled_item_hints.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>

namespace navo {

TDisabledItemHints::TDisabledItemHints(QStatusBar* Bar, QObject* Parent) : QObject(Parent), FBar(Bar) {}

void TDisabledItemHints::Watch(QObject* Menu) { Menu->installEventFilter(this); }

bool TDisabledItemHints::eventFilter(QObject* Watched, QEvent* Event) {
  auto* menu = qobject_cast<QMenu*>(Watched);
  if (menu == nullptr) return false;
  const QEvent::Type type = Event->type();
  if (type == QEvent::MouseMove) {
    const QAction* item = menu->actionAt(static_cast<QMouseEvent*>(Event)->position().toPoint());
    if (item != nullptr && !item->isEnabled() && !item->isSeparator() && !item->statusTip().isEmpty()) {
      FBar->showMessage(item->statusTip());
      FShowing = true;
    } else if (FShowing) {
      // An enabled item puts its own hint there as the menu handles the move.
      FBar->clearMessage();
      FShowing = false;
    }
  } else if ((type == QEvent::Leave || type == QEvent::Hide) && FShowing) {
    FBar->clearMessage();
    FShowing = false;
  }
  // False in every case lets the menu handle the event too, so highlighting and the enabled items'
  // own hints go on working.
  return false;
}

}  // namespace navo
