#include "controls/dialog_tool_bar.h"

#include "controls/tool_bar_rows.h"

namespace navo {

QToolBar* AddDialogToolBar(QWidget* Panel, QBoxLayout* Layout) {
  auto* bar = new QToolBar(Panel);
  bar->setObjectName("ToolBar1");
  AddToolBarRows(bar, Layout);
  return bar;
}

QAction* AddToolBarAction(QToolBar* Bar, QObject* Owner, const char* Name, const char* Caption, const char* Hint) {
  auto* action = new QAction(Caption, Owner);
  action->setObjectName(Name);
  action->setToolTip(Hint);
  Bar->addAction(action);
  return action;
}

QAction* FindNamedAction(const QObject& Owner, const std::string& Name) {
  return Owner.findChild<QAction*>(QString::fromStdString(Name));
}

}  // namespace navo
