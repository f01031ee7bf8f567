// The editor's moveable-object menu: hatch covers, tanks, layers and the like put at one
// of their stored positions in the active load case.
#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "controls/user_text.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/loading/position_groups.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/moveable_objects.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"

namespace navo {

// The menu is filled on aboutToShow and not here, so each opening reflects the ship and load case
// of that moment. Choices from the submenus also arrive at this menu's triggered signal, so one
// handler serves every entry.
void TNavoLoadCasesDialog::BuildMoveableObjectMenu(QToolBar* Bar) {
  MoveableObjectsMenu = Register(new QMenu(this), "MoveableObjectsMenu");
  auto* button = Add<QToolButton>("MoveableObjectsButton", Bar);
  button->setText(UserText(4844));
  button->setMenu(MoveableObjectsMenu);
  button->setPopupMode(QToolButton::InstantPopup);
  Bar->addWidget(button);
  connect(MoveableObjectsMenu, &QMenu::aboutToShow, this, GuardedHandler([this] { UpdateMoveableObjectMenu(); }));
  connect(MoveableObjectsMenu, &QMenu::triggered, this, GuardedHandler([this](QAction* Entry) {
            MoveableObjectMenuClick(Entry);
          }));
}

// Rebuilds the menu and FMenuEntries together, because the map is keyed by the very actions that
// clear() removes. The reset submenu is added first, which puts it on top while it is filled list
// by list.
void TNavoLoadCasesDialog::UpdateMoveableObjectMenu() {
  MoveableObjectsMenu->clear();
  FMenuEntries.clear();
  QMenu* reset = MoveableObjectsMenu->addMenu(UserText(3969));
  MoveableObjectsMenu->addSeparator();
  if (FNavoship == nullptr) return;
  TNavoLoadCaseList& list = FNavoship->LoadCases();
  TNavoLoadCase* lc = ActiveLoadcase();
  const auto placed = lc != nullptr ? lc->GetObjectPositions()
                                    : std::vector<std::pair<TNavoMoveableObject*, TNavoMoveableObjectPosition*>>{};
  // With a null Object this asks whether anything at all stands at Position; otherwise whether
  // this Object does.
  const auto at = [&placed](const void* Object, const void* Position) {
    for (const auto& [o, p] : placed)
      if ((Object == nullptr || o == Object) && p == Position) return true;
    return false;
  };
  for (int32_t i = 0; i < list.NumberOfObjectLists(); ++i) {
    if (i > 0) MoveableObjectsMenu->addSeparator();
    TNavoMoveableObjectList& objects = *list.GetObjectList(i);
    std::vector<std::string> names;
    for (int32_t p = 0; p < objects.NumberofPositions(); ++p) names.push_back(objects.GetPosition(p)->Description());
    const std::vector<TNavoPositionGroup> groups = GroupPositionsByWords(names);
    // Null pointers mark a reset entry, and the list index i is then all the click handler has to
    // go on.
    if (objects.Count() > 1) FMenuEntries[reset->addAction(QString::fromStdString(objects.Description()))] = {nullptr, nullptr, i};
    for (int32_t o = 0; o < objects.Count(); ++o) {
      TNavoMoveableObject* object = objects.GetObject(o);
      QMenu* entry = MoveableObjectsMenu->addMenu(QString::fromStdString(object->Description()));
      for (const TNavoPositionGroup& group : groups) {
        QMenu* under = entry;
        // A submenu is made only where it separates something. With the groups "Hold 1" (two
        // positions) and "Deck" (one), the first becomes a submenu and the second a plain entry; a
        // single group is listed flat.
        if (groups.size() > 1 && group.Members.size() != 1) under = entry->addMenu(QString::fromStdString(group.Name));
        for (const int32_t p : group.Members) {
          TNavoMoveableObjectPosition* position = objects.GetPosition(p);
          QAction* a = under->addAction(QString::fromStdString(position->Description()));
          a->setCheckable(true);
          a->setChecked(at(object, position));
          // A position that does not allow several objects is greyed once taken, also for the
          // object that already stands there.
          a->setEnabled(position->AllowMultiple() || !at(nullptr, position));
          FMenuEntries[a] = {object, position, i};
        }
      }
    }
  }
}

void TNavoLoadCasesDialog::MoveableObjectMenuClick(QAction* Entry) {
  const auto found = FMenuEntries.find(Entry);
  TNavoLoadCase* lc = ActiveLoadcase();
  // Nothing is moved while a solve is running, or for an action that has no entry in the map.
  if (found == FMenuEntries.end() || lc == nullptr || Solving()) return;
  if (lc->Locked()) {
    MessageDialog(GetUserString(916) + "!", mtWarning, ButtonSet({mbOK}), 0);
    return;
  }
  const TMenuEntry entry = found->second;
  auto* object = static_cast<TNavoMoveableObject*>(entry.Object);
  if (object != nullptr && entry.Position != nullptr) {
    lc->UpdateObjectPosition(object, static_cast<TNavoMoveableObjectPosition*>(entry.Position));
  } else if (TNavoMoveableObjectList* objects = FNavoship->LoadCases().GetObjectList(entry.Tag)) {
    objects->UpdateLoadCase(*lc);
  }
  // Moving a layer marks the general cargo arrangement as not initialized. The null test comes
  // first because a reset entry has no object.
  if (object != nullptr && object->ObjectType() == moLayer)
    FNavoship->Loading().FGeneralCargoArrangement.SetInitialized(false);
  UpdateMoveableObjectMenu();
  FillRows();
  Refresh();
}

}  // namespace navo
