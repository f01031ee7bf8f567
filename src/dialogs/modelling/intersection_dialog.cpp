/*
 * Edits the hull's cuts one family at a time, straight in the ship's own lists. The ticked family
 * action decides which list Family returns, and the rows of ListBox stand in the order of that
 * list, so a row number serves as the index of its cut. Each handler that changes the list must
 * bring the box and the actions back in step through FillBox and UpdateMenu or their equivalent.
 * Execute must set the ship and the edit object before any of this can run.
 */
#include "dialogs/modelling/intersection_dialog.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "commands/shared_commands.h"
#include "controls/check_list_box.h"
#include "controls/dialog_tool_bar.h"
#include "controls/entered_number.h"
#include "dialogs/modelling/cut_value_dialogs.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "model/display.h"
#include "model/intersection.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace {

// One row per family: the action that selects it, its texts and the type it stands for.
struct TCutFamily {
  const char* Name;
  int32_t Caption;  // user strings
  int32_t Hint;
  TNavoIntersectionType Type;
  int32_t FirstHint;  // "Add one ...", then "Add multiple ..." and "Delete all ..."
};
// UpdateMenu picks a row by the type's value less one, so the rows must stay in the order of the
// enum's values. The hint numbers go in threes: buttocks use 226 to add one, 227 to add several
// and 228 to delete all.
constexpr TCutFamily kCutFamilies[] = {
    {"ViewStations", 62, 3861, fiStation, 223},
    {"ViewButtocks", 63, 3862, fiButtock, 226},
    {"ViewWaterlines", 64, 3863, fiWaterline, 229},
    {"ViewDiagonals", 65, 3864, fiDiagonal, 232},
};

}  // namespace

TNavoIntersectionDialog::TNavoIntersectionDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoIntersectionDialog") {
  SetCaption(GetUserString(676));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  QToolBar* bar = AddDialogToolBar(Panel2, layout);
  for (const TCutFamily& family : kCutFamilies) {
    QAction* action =
        AddFormAction(*this, bar, {family.Name, GetUserString(family.Caption), GetUserString(family.Hint), true});
    // The handler keeps a pointer to a string literal, which lives as long as the program, so it
    // stays valid after the loop.
    const char* name = family.Name;
    connect(action, &QAction::triggered, this, GuardedHandler([this, name] { SwitchFamily(name); }));
  }
  // setChecked emits toggled but not triggered, so SwitchFamily does not run here, where there is
  // neither a list box nor a ship yet.
  Action("ViewStations")->setChecked(true);
  bar->addSeparator();
  connect(AddFormAction(*this, bar, {"AddOne", GetUserString(3865), ""}), &QAction::triggered, this,
          GuardedHandler([this] { AddOne(); }));
  connect(AddFormAction(*this, bar, {"AddRange", GetUserString(640), ""}), &QAction::triggered, this,
          GuardedHandler([this] { AddRange(); }));
  connect(AddFormAction(*this, bar, {"DeleteAll", GetUserString(3866), ""}), &QAction::triggered, this,
          GuardedHandler([this] { DeleteAll(); }));
  bar->addSeparator();
  connect(AddFormAction(*this, bar, {"ConvertToMarker", GetUserString(3477), ""}), &QAction::triggered, this,
          GuardedHandler([this] { ConvertToMarkers(); }));
  bar->addSeparator();
  connect(AddFormAction(*this, bar, {"CloseDialog", GetUserString(3386), GetUserString(3869)}), &QAction::triggered,
          this, [this] { SetModalResult(mrOk); });
  ListBox = Add<TNavoCheckListBox>("ListBox", Panel2);
  layout->addWidget(ListBox, 1);
  ListBox->installEventFilter(this);
  // itemChanged also comes from changes made by code, hence the FFilling test. A change that
  // leaves the tick equal to the cut's flag ends early, so it does not mark the file as changed.
  // The redraw is needed only while curvature is being shown.
  connect(ListBox, &QListWidget::itemChanged, this, GuardedHandler([this](QListWidgetItem* Item) {
            if (FFilling || FNavoShip == nullptr) return;
            const int32_t index = ListBox->row(Item);
            TNavoOwnedList<TNavoIntersection>& family = Family();
            if (index < 0 || index >= family.Count()) return;
            TNavoIntersection& cut = *family[index];
            const bool ticked = ListBox->Checked(index);
            if (cut.FShowCurvature == ticked) return;
            cut.FShowCurvature = ticked;
            FNavoShip->SetFileChanged(true);
            if (FNavoShip->Display().ShowCurvature()) FNavoShip->Redraw();
          }));
  resize(420, 360);
}

QAction* TNavoIntersectionDialog::Action(const std::string& Name) const { return FindNamedAction(*this, Name); }

// Falls back to diagonals when no family is ticked, which can be so for a moment while
// SwitchFamily moves the tick.
TNavoIntersectionType TNavoIntersectionDialog::FamilyType() const {
  for (const TCutFamily& family : kCutFamilies)
    if (Action(family.Name)->isChecked()) return family.Type;
  return fiDiagonal;
}

// Needs FNavoShip to be set. The reference is to the ship's own list, so deleting through it
// changes the model.
TNavoOwnedList<TNavoIntersection>& TNavoIntersectionDialog::Family() const {
  switch (FamilyType()) {
    case fiStation: return FNavoShip->Stations();
    case fiButtock: return FNavoShip->Buttocks();
    case fiWaterline: return FNavoShip->Waterlines();
    default: return FNavoShip->Diagonals();
  }
}

// The selection is restored by row number, also after a change of family: row 3 of the stations
// becomes row 3 of the buttocks if there are that many, else nothing is selected again.
void TNavoIntersectionDialog::FillBox() {
  const int32_t selected = ListBox->ItemIndex();
  FFilling = true;
  ListBox->clear();
  TNavoOwnedList<TNavoIntersection>& family = Family();
  for (int32_t i = 0; i < family.Count(); ++i) ListBox->AddItem(family[i]->Description(), family[i]->FShowCurvature);
  FFilling = false;
  if (selected >= 0 && selected < ListBox->Count()) ListBox->SetItemIndex(selected);
}

void TNavoIntersectionDialog::UpdateMenu() {
  const TNavoIntersectionType type = FamilyType();
  // The clamp keeps the index inside the four rows whatever value the type has.
  const TCutFamily& family = kCutFamilies[std::clamp(static_cast<int32_t>(type) - 1, 0, 3)];
  const bool any = Family().Count() > 0;
  Action("AddOne")->setToolTip(QString::fromStdString(GetUserString(family.FirstHint) + "."));
  Action("AddRange")->setToolTip(QString::fromStdString(GetUserString(family.FirstHint + 1) + "."));
  Action("DeleteAll")->setToolTip(QString::fromStdString(GetUserString(family.FirstHint + 2) + "."));
  Action("DeleteAll")->setEnabled(any);
  Action("ConvertToMarker")->setEnabled(any);
  Action("ConvertToMarker")->setToolTip(QString::fromStdString(GetUserString(446) + "."));
}

// A click on a checkable action flips it before triggered arrives, so clicking the family already
// ticked would untick it. Setting all four states here puts the tick back and clears the others.
void TNavoIntersectionDialog::SwitchFamily(const char* Name) {
  for (const TCutFamily& family : kCutFamilies) Action(family.Name)->setChecked(std::string(family.Name) == Name);
  UpdateMenu();
  FillBox();
}

// A cancelled query or text that gives no number leaves the model untouched. The box is refilled
// only when a cut was really added, which a null result denies.
void TNavoIntersectionDialog::AddOne() {
  std::string text = "1.0";
  if (!Ui().InputQuery(GetUserString(235), GetUserString(236) + ":", text)) return;
  float distance = 0.0f;
  if (!EnteredFloat(text, distance)) return;
  if (Intersection_Add(*FEdit, FamilyType(), distance) != nullptr) FillBox();
  UpdateMenu();
}

// The redraw and the refill run after a cancel as well.
void TNavoIntersectionDialog::AddRange() {
  TNavoIntersectionIntervalDialog interval(this);
  if (interval.Execute())
    FEdit->Modelling().Intersection_AddRange(FamilyType(), interval.Startvalue(), interval.Endvalue(), interval.Interval());
  FNavoShip->Redraw();
  UpdateMenu();
  FillBox();
}

void TNavoIntersectionDialog::DeleteAll() {
  TNavoOwnedList<TNavoIntersection>& family = Family();
  // Runs from the end, so removing a cut does not shift those still to be visited. The flag is
  // true only for the final call, as in DeleteSelected for its single cut: three cuts get false,
  // false, true.
  for (int32_t i = family.Count() - 1; i >= 0; --i) family[i]->Delete(i == 0);
  FillBox();
  UpdateMenu();
}

void TNavoIntersectionDialog::DeleteSelected() {
  TNavoOwnedList<TNavoIntersection>& family = Family();
  const int32_t index = ListBox->ItemIndex();
  if (index < 0 || index >= family.Count()) return;
  family[index]->Delete(true);
  FFilling = true;
  // takeItem gives the item up to the caller, so it must be deleted here. Only this row goes,
  // which keeps the others in step with the family without a refill.
  delete ListBox->takeItem(index);
  FFilling = false;
  // The row above the deleted one is selected: after deleting row 2 of 5 it is row 1, and after
  // deleting row 0 it is the new row 0.
  if (ListBox->Count() > 0) ListBox->SetItemIndex(std::min(std::max(index - 1, 0), ListBox->Count() - 1));
  UpdateMenu();
}

void TNavoIntersectionDialog::ConvertToMarkers() {
  TNavoOwnedList<TNavoIntersection>& family = Family();
  for (int32_t i = family.Count() - 1; i >= 0; --i) family[i]->ConvertToMarker();
  UpdateMenu();
  // Hidden markers are switched on, so that the result of the conversion can be seen; where they
  // already show, a redraw is enough.
  if (FNavoShip->Display().ShowMarkers()) FNavoShip->Redraw();
  else FNavoShip->Display().SetShowMarkers(true);
}

// Returning true ends the handling of the Delete key here, so the list itself does not get it.
bool TNavoIntersectionDialog::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == ListBox && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete) {
    RunGuarded([this] { DeleteSelected(); });
    return true;
  }
  return TNavoStandardDialog::eventFilter(Watched, Event);
}

// Both pointers come first, because FillBox and UpdateMenu reach the ship through Family. Changes
// take effect as they are made; the result tells only how the dialog was closed and takes nothing
// back.
bool TNavoIntersectionDialog::Execute(TNavoShip& NavoShip, TNavoEdit& Edit) {
  FNavoShip = &NavoShip;
  FEdit = &Edit;
  FillBox();
  UpdateMenu();
  return ShowModal() == mrOk;
}

}  // namespace navo
