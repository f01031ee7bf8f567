// The main window's texts, all worded in one place so that a language loaded after the
// window was built, or chosen while it is open, reaches every menu, hint and tool bar.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>

#include <iterator>
#include <string>

#include "controls/user_text.h"
#include "dialogs/modelling/control_point_form.h"
#include "dialogs/modelling/hull_window.h"
#include "dialogs/modelling/main_actions.h"
#include "dialogs/modelling/main_form.h"
#include "ship/ship.h"

namespace navo {

void TMainForm::WordTexts() {
  // The actions' hints, which end with why an action is off, are UpdateMenu's below.
  for (const TNavoActionInfo& info : MainActions()) Action(std::string(info.Name))->setText(UserText(info.Caption));
  const std::span<const TNavoMenuInfo> menus = MainMenus();
  for (size_t i = 0; i < FMenuTitles.size() && i < menus.size(); ++i) FMenuTitles[i]->setText(UserText(menus[i].Caption));
  for (const auto& [item, action] : FMenuItems) action->setText(QString::fromStdString(MenuItemCaption(item)));
  // A tool bar's title is also its item in the Toolbars menu, which follows it.
  for (const TNavoToolbarInfo& info : MainToolbars())
    if (auto* bar = findChild<QToolBar*>(QString::fromUtf8(info.Name.data(), static_cast<int>(info.Name.size()))))
      bar->setWindowTitle(UserText(info.Caption));
  if (FPrecisionBox != nullptr) {
    for (int i = 0; i < FPrecisionBox->count() && i < static_cast<int>(std::size(kPrecisionCaptions)); ++i)
      FPrecisionBox->setItemText(i, UserText(kPrecisionCaptions[i]));
    FPrecisionBox->setToolTip(UserText(2075));
  }
  if (FLayerBox != nullptr) FLayerBox->setToolTip(UserText(3631));
  if (FPanel1 != nullptr) FPanel1->setToolTip(UserText(3440));
  WordUndoMemory();
  FPanel3->setText(UserText(3633));
  FControlPointForm->WordTexts();
  for (TNavoHullWindow* window : HullWindows()) window->WordTexts();
  UpdateMenu();
  UpdateTitle();
}

void TMainForm::WordUndoMemory() { FPanel2->setText(UserText(3632).arg(NavoShip().UndoMemory() / 1024)); }

}  // namespace navo
