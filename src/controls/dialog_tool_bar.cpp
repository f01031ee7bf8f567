/*
 * Builds tool bars and named actions for dialogs, with Qt's parent links as the means of finding
 * an action again.
 */
#include "controls/dialog_tool_bar.h"

#include "controls/form_kit.h"
#include "controls/tool_bar_rows.h"
#include "platform/qt/qt_convert.h"

namespace navo {

QToolBar* AddDialogToolBar(QWidget* Panel, QBoxLayout* Layout) {
  auto* bar = new QToolBar(Panel);
  bar->setObjectName("ToolBar1");
  AddToolBarRows(bar, Layout);
  return bar;
}

QAction* AddFormAction(QObject& Owner, QWidget* Container, const TNavoActionText& Text, TNavoActionListing Listing) {
  auto* action = new QAction(ToQt(std::string(Text.Caption)), &Owner);
  action->setObjectName(ToQt(std::string(Text.Name)));
  action->setToolTip(ToQt(std::string(Text.Hint)));
  action->setCheckable(Text.Checkable);
  // With an Owner that is no TNavoForm the cast yields null and the action is listed by its
  // objectName alone.
  if (Listing == TNavoActionListing::InForm)
    if (auto* form = qobject_cast<TNavoForm*>(&Owner)) form->RegisterComponent(action, std::string(Text.Name));
  if (Container != nullptr) Container->addAction(action);
  return action;
}

QAction* FindNamedAction(const QObject& Owner, const std::string& Name) {
  // findChild searches all levels below Owner, so actions owned by nested objects are found too.
  return Owner.findChild<QAction*>(QString::fromStdString(Name));
}

}  // namespace navo
