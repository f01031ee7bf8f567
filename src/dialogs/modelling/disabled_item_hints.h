// Menus say why an item is disabled where the user looks: a disabled item shows no tool tip
// and Qt gives it no status tip, so the hint of a disabled item under the mouse (a feature
// this program lacks says so) is put into the status bar, as an enabled item's hint is.
#pragma once

#include <QObject>

class QStatusBar;

namespace navo {

class TDisabledItemHints : public QObject {
 public:
  TDisabledItemHints(QStatusBar* Bar, QObject* Parent);
  // Watches Menu (a menu of the menu bar or one of its submenus).
  void Watch(QObject* Menu);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QStatusBar* FBar;
  bool FShowing = false;  // the status bar shows a disabled item's hint
};

}  // namespace navo
