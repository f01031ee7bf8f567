// A fixture: a menu item's hint and the reason a disabled item gives in its tool tip and
// the status bar. Line 6 holds an English literal; the numbered texts beside it pass, and
// so do the English words in this comment and in the #include below.
#include "commands/menu state.h"
void Tips(QAction* Open, TMenuState& State) {
  Open->setStatusTip(QString::fromStdString("Open a model from a file."));
  Open->setToolTip(QString::fromStdString(GetUserString(1950)));
  State.Disable(Open, FormatUserString(1951, {"P="}));  /* "Nothing is open yet." */
}
