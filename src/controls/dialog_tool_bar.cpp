#include "controls/dialog_tool_bar.h"

#include "controls/form_kit.h"
#include "controls/tool_bar_rows.h"

namespace navo {

namespace {

QString Utf8(std::string_view Text) { return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())); }

}  // namespace

QToolBar* AddDialogToolBar(QWidget* Panel, QBoxLayout* Layout) {
  auto* bar = new QToolBar(Panel);
  bar->setObjectName("ToolBar1");
  AddToolBarRows(bar, Layout);
  return bar;
}

QAction* AddFormAction(QObject& Owner, QWidget* Container, const TNavoActionText& Text, TNavoActionListing Listing) {
  auto* action = new QAction(Utf8(Text.Caption), &Owner);
  action->setObjectName(Utf8(Text.Name));
  action->setToolTip(Utf8(Text.Hint));
  action->setCheckable(Text.Checkable);
  if (Listing == TNavoActionListing::InForm)
    if (auto* form = qobject_cast<TNavoForm*>(&Owner)) form->RegisterComponent(action, std::string(Text.Name));
  if (Container != nullptr) Container->addAction(action);
  return action;
}

QAction* FindNamedAction(const QObject& Owner, const std::string& Name) {
  return Owner.findChild<QAction*>(QString::fromStdString(Name));
}

}  // namespace navo
