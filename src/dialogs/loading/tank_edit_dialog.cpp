/*
 * Shows the ship's tanks and compartments in a tree under their weight groups and lets the user
 * add, copy, move and delete them. FActiveItem is the selection from which the panels, the enabled
 * actions and the commands work. Adding, copying and deleting go through TNavoEdit, after which
 * FillTankList rebuilds the tree and SetActiveItem selects the result; the order matters, since a
 * node must exist before it can be selected. FFilling silences the tree's own selection signal
 * meanwhile. Prepare has to set the ship before any of this runs.
 */
#include "dialogs/loading/tank_edit_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "commands/edit.h"
#include "controls/dialog_tool_bar.h"
#include "controls/tree_view.h"
#include "dialogs/loading/loading_windows.h"
#include "foundation/user_strings.h"
#include "model/weight_group.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// The address was stored from a TNavoShipBase pointer and must be read back as exactly that type;
// a pointer to a derived class stored directly could hold a different address. Gives null for no
// node.
TNavoShipBase* NodeObject(const QTreeWidgetItem* Node) {
  return Node != nullptr ? reinterpret_cast<TNavoShipBase*>(Node->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

// Keys of the tree reach the editor through this filter: Insert, Delete and F2.
class TTankTreeKeys : public QObject {
 public:
  // The editor becomes the parent, so Qt deletes the filter together with it.
  TTankTreeKeys(TNavoTankEditDialog& Editor) : QObject(&Editor), FEditor(Editor) {}
  // True consumes the key, so the tree does not act on it as well; every other event is passed on
  // with false.
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(Event)->key();
    if (key == Qt::Key_Delete) {
      FEditor.DeleteActiveItem();
      return true;
    }
    if (key == Qt::Key_Insert) {
      (FEditor.ActiveCompartment() != nullptr ? FEditor.NewCompartment : FEditor.NewTank)->trigger();
      return true;
    }
    return false;
  }

 private:
  TNavoTankEditDialog& FEditor;
};

}  // namespace

TNavoTankEditDialog::TNavoTankEditDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoTankEditDialog") {
  SetCaption("Tank modeling.");
  BuildActions();
  BuildPanels();
  resize(900, 620);
}

void TNavoTankEditDialog::BuildActions() {
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  QToolBar* bar = AddDialogToolBar(Panel2, layout);
  const auto add = [&](const char* Name, const char* Caption, const char* Hint) {
    return AddToolBarAction(bar, this, Name, Caption, Hint);
  };
  EditExternal = add("EditExternal", "External", "Edit externally defined tanks.");
  bar->addSeparator();
  NewTank = add("NewTank", "New", "Add a new tank.");
  NewCompartment = add("NewCompartment", "New compartment", "Add a new compartment to the currently selected tank.");
  NewExtrusionCompartment = add("NewExtrusionCompartment", "New extrusion compartment",
                                "Add a new cmpartment based on extruding crossectional data.");
  EditSoundingPipe = add("EditSoundingPipe", "Soundingpipe...", "Edit soundingpipe data");
  EditOverflow = add("EditOverflow", "Overflow", "Edit tank overflow.");
  EditCriticalPoints = add("EditCriticalPoints", "Critical points", "Edit critical points.");
  bar->addSeparator();
  Weightgroups = add("Weightgroups", "Weightgroups", "Edit weight groups.");
  CopyItem = add("CopyItem", "Copy", "Create a copy of the currently selected tank or compartment.");
  bar->addSeparator();
  EditTankArrangement = add("EditTankArrangement", "Tank arrangement...", "Edit the tank arrangement.");
  TankOverview = add("TankOverview", "Overview...", "Overview of all tanks and compartments.");
  TankSoundingTables = add("TankSoundingTables", "Sounding tables...", "Calculate sounding tables.");
  TankTree = Add<TNavoTreeView>("TankTree", Panel2);
  TankTree->setHeaderHidden(true);
  TankTree->installEventFilter(new TTankTreeKeys(*this));
  FBody = new QHBoxLayout();
  FBody->addWidget(TankTree, 1);
  layout->addLayout(FBody, 1);
  // Only a change made by the user gets through. While FillTankList or SetActiveItem works on the
  // tree, FFilling is set and the signal would otherwise call SetActiveItem again halfway.
  connect(TankTree, &QTreeWidget::currentItemChanged, this, GuardedHandler([this](QTreeWidgetItem* Node) {
            if (!FFilling) SetActiveItem(NodeObject(Node));
          }));

  // The ship is looked up at each use, because the actions are connected in the constructor,
  // before Prepare has set FNavoship.
  const auto edit = [this] { return &TNavoEdit::Install(*FNavoship); };
  connect(NewTank, &QAction::triggered, this, GuardedHandler([this, edit] {
            // The new tank joins the group of what is selected.
            TNavoTank* owner = ActiveTank();
            // With a tank or compartment selected the group is that of its tank, with a weight
            // group selected that group itself. -1 means that neither applies, and the new tank
            // keeps the index it was created with.
            int32_t group = owner != nullptr ? owner->WeightGroupIndex() : -1;
            if (auto* g = dynamic_cast<TNavoWeightGroup*>(FActiveItem)) group = g->WeightGroupindex();
            TNavoTank* tank = edit()->Tank_New();
            if (group >= 0) tank->SetWeightGroupIndex(group);
            FillTankList();
            SetActiveItem(tank);
          }));
  // Shared by the box and the extruded compartment. ActiveTank also finds the owner of a selected
  // compartment, so the new one lands in the same tank; without a tank nothing happens.
  const auto newCompartment = [this, edit](TNavoCompartmentType Type) {
    TNavoTank* tank = ActiveTank();
    if (tank == nullptr) return;
    TNavoTankCompartment* added = edit()->Tank_NewCompartment(*tank, Type);
    FillTankList();
    SetActiveItem(added);
  };
  connect(NewCompartment, &QAction::triggered, this,
          GuardedHandler([newCompartment] { newCompartment(ctBoxSimple); }));
  connect(NewExtrusionCompartment, &QAction::triggered, this,
          GuardedHandler([newCompartment] { newCompartment(ctExtruded); }));
  // A compartment is copied as such and a tank as a whole. For a weight group or no selection copy
  // stays null, and the tree is left alone.
  connect(CopyItem, &QAction::triggered, this, GuardedHandler([this, edit] {
            TNavoShipBase* copy = nullptr;
            if (TNavoTankCompartment* c = ActiveCompartment()) copy = edit()->Tank_CopyCompartment(*c);
            else if (auto* t = dynamic_cast<TNavoTank*>(FActiveItem)) copy = edit()->Tank_Copy(*t);
            if (copy == nullptr) return;
            FillTankList();
            SetActiveItem(copy);
          }));
  connect(EditSoundingPipe, &QAction::triggered, this, GuardedHandler([this] {
            if (auto* t = dynamic_cast<TNavoTank*>(FActiveItem)) t->EditSoundingPipe();
            Refill();
          }));
  connect(EditOverflow, &QAction::triggered, this, GuardedHandler([this] {
            if (auto* t = dynamic_cast<TNavoTank*>(FActiveItem)) t->EditOverflows();
            Refill();
          }));
  connect(EditCriticalPoints, &QAction::triggered, this, GuardedHandler([this, edit] {
            // Inside the editor the edit takes no step of its own; a Cancel restores the
            // whole model, so that no object the editor holds is left.
            if (!edit()->Criticalpoint_Edit()) AfterModelRestore();
          }));
  Weightgroups->setEnabled(false);  // the weight-group window is not part of this editor yet
  connect(EditExternal, &QAction::triggered, this, GuardedHandler([this, edit] {
            edit()->Tank_External_Edit();
            Refill();
          }));
  connect(EditTankArrangement, &QAction::triggered, this, GuardedHandler([this] {
            RunLoadingWindow(TNavoModelDialog::TankArrangement, *FNavoship, this);
          }));
  connect(TankOverview, &QAction::triggered, this, GuardedHandler([edit] { edit()->Tank_TankOverview(); }));
  connect(TankSoundingTables, &QAction::triggered, this,
          GuardedHandler([edit] { edit()->Tank_TankSoundingTables(); }));
}

bool TNavoTankEditDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

// FActiveItem is dropped first, since it may still point into the ship of an earlier run. Filling
// the tree leaves nothing selected, and the last call brings the panels and actions in line with
// that.
void TNavoTankEditDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  FActiveItem = nullptr;
  FillTankList();
  SetActiveItem(nullptr);
}

// Adds a node for a weight group, or for a tank with all its compartments; any other item gives
// null. The lambda takes its object as TNavoShipBase, which is the pointer type NodeObject
// expects.
QTreeWidgetItem* TNavoTankEditDialog::AddTankNode(TNavoShipBase* Item) {
  const auto node = [](QTreeWidgetItem* Parent, TNavoShipBase* Object) {
    auto* n = new QTreeWidgetItem(Parent);
    n->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(Object)));
    return n;
  };
  if (auto* group = dynamic_cast<TNavoWeightGroup*>(Item)) {
    auto* n = node(nullptr, group);
    TankTree->addTopLevelItem(n);
    // UpdateNode finds the node by searching the tree, so the node has to be in the tree before
    // its text can be set.
    UpdateNode(group);
    return n;
  }
  auto* tank = dynamic_cast<TNavoTank*>(Item);
  if (tank == nullptr) return nullptr;
  const int32_t index = tank->WeightGroupIndex();
  const bool grouped = index >= 0 && index < FNavoship->NumberOfWeightGroups();
  // A tank whose index is out of range, or whose group has no node, goes to the top level.
  QTreeWidgetItem* parent = grouped ? FindNode(FNavoship->GetWeightGroup(index)) : nullptr;
  QTreeWidgetItem* n = node(parent, tank);
  if (parent == nullptr) TankTree->addTopLevelItem(n);
  for (int32_t c = 0; c < tank->NumberOfCompartments(); ++c) node(n, tank->Compartment(c));
  for (int32_t c = 0; c < tank->NumberOfCompartments(); ++c) UpdateNode(tank->Compartment(c));
  UpdateNode(tank);
  return n;
}

void TNavoTankEditDialog::UpdateNode(TNavoShipBase* Item) {
  QTreeWidgetItem* node = FindNode(Item);
  if (node == nullptr) return;
  if (auto* group = dynamic_cast<TNavoWeightGroup*>(Item)) node->setText(0, QString::fromStdString(group->Description()));
  else if (auto* tank = dynamic_cast<TNavoTankBase*>(Item)) node->setText(0, QString::fromStdString(tank->GetDescription()));
}

// Rebuilds every node, so node pointers from before the call are dead afterwards. Groups that
// belong to the light ship are left out together with their tanks. Each group is added before its
// tanks, because AddTankNode looks up the parent in the tree.
void TNavoTankEditDialog::FillTankList() {
  FFilling = true;
  TankTree->clear();
  TNavoTankList& list = FNavoship->TankList();
  for (int32_t g = 0; g < FNavoship->NumberOfWeightGroups(); ++g) {
    TNavoWeightGroup* group = FNavoship->GetWeightGroup(g);
    if (group->PartOfLightShip()) continue;
    AddTankNode(group);
    for (int32_t i = 0; i < list.NumberOfTanks(); ++i)
      if (list.Tank(i)->WeightGroupIndex() == g) AddTankNode(list.Tank(i));
  }
  TankTree->expandAll();
  FFilling = false;
}

// Compares addresses only and never follows them, so it can be asked while the tree still lists an
// object that is gone. It walks the whole tree on each call.
QTreeWidgetItem* TNavoTankEditDialog::FindNode(const TNavoShipBase* Item) const {
  if (Item == nullptr) return nullptr;
  for (QTreeWidgetItemIterator it(TankTree); *it != nullptr; ++it)
    if (NodeObject(*it) == Item) return *it;
  return nullptr;
}

TNavoTankCompartment* TNavoTankEditDialog::ActiveCompartment() const {
  return dynamic_cast<TNavoTankCompartment*>(FActiveItem);
}

// The selected tank, or the tank that owns the selected compartment; null for a weight group or no
// selection.
TNavoTank* TNavoTankEditDialog::ActiveTank() const {
  if (auto* tank = dynamic_cast<TNavoTank*>(FActiveItem)) return tank;
  TNavoTankCompartment* c = ActiveCompartment();
  return c != nullptr ? c->Tank : nullptr;
}

// The single place where the selection changes: it moves the tree's current node, shows the panel
// that fits the item, fills it and updates the actions. Null is allowed and clears the selection;
// the summary labels then show dashes. BoxCompPanel appears in addition to CompartmentPanel when
// the compartment is a box.
void TNavoTankEditDialog::SetActiveItem(TNavoShipBase* Item) {
  FActiveItem = Item;
  FFilling = true;
  TankTree->setCurrentItem(FindNode(Item));
  FFilling = false;
  auto* tank = dynamic_cast<TNavoTank*>(Item);
  TNavoTankCompartment* compartment = ActiveCompartment();
  TankPanel->setVisible(tank != nullptr);
  CompartmentPanel->setVisible(compartment != nullptr);
  BoxCompPanel->setVisible(dynamic_cast<TNavoTankBoxCompartment*>(compartment) != nullptr);
  if (tank != nullptr) UpdateTankPanel(*tank);
  else if (compartment != nullptr) UpdateCompartmentPanel(*compartment);
  else if (auto* group = dynamic_cast<TNavoWeightGroup*>(Item)) UpdateWeightGroupPanel(*group);
  else
    for (QLabel* label : Summary) label->setText("-");
  UpdateMenu();
}

// Selecting the same item again reloads its panel and the actions after an edit, without
// rebuilding the tree.
void TNavoTankEditDialog::Refill() { SetActiveItem(FActiveItem); }

void TNavoTankEditDialog::AfterModelRestore() {
  // Every tank object was replaced: nothing the tree, the panels or a drag held is left.
  FActiveItem = nullptr;
  FillTankList();
  SetActiveItem(nullptr);
}

void TNavoTankEditDialog::UpdateMenu() {
  // The ship-wide commands need at least one tank in the ship, whatever is selected, while the
  // sounding pipe and overflow need a tank itself as the selection.
  const bool tanks = FNavoship != nullptr && FNavoship->TankList().NumberOfTanks() > 0;
  const bool tank = dynamic_cast<TNavoTank*>(FActiveItem) != nullptr;
  NewCompartment->setEnabled(tank);
  CopyItem->setEnabled(FActiveItem != nullptr && dynamic_cast<TNavoWeightGroup*>(FActiveItem) == nullptr);
  EditSoundingPipe->setEnabled(tank);
  EditOverflow->setEnabled(tank);
  for (QAction* a : {EditTankArrangement, TankOverview, TankSoundingTables}) a->setEnabled(tanks);
}

// Deleting a compartment leaves its tank selected; deleting a tank leaves nothing selected. The
// owner is read before FActiveItem is cleared, since ActiveCompartment depends on it.
void TNavoTankEditDialog::DeleteActiveItem() {
  auto* item = dynamic_cast<TNavoTankBase*>(FActiveItem);
  if (item == nullptr || FindNode(item) == nullptr) return;
  // Nothing may hold the item once it is gone: the active item and the panels first.
  TNavoTank* tank = ActiveCompartment() != nullptr ? ActiveCompartment()->Tank : nullptr;
  FActiveItem = nullptr;
  SetActiveItem(nullptr);
  TNavoEdit::Install(*FNavoship).Tank_DeleteItem(item);
  FillTankList();
  SetActiveItem(tank);
}

// Only a compartment can be dragged, and only onto a tank other than its own, so dropping it back
// on its owner is refused.
bool TNavoTankEditDialog::CanDrop(const TNavoShipBase* Dragged, const TNavoShipBase* Target) const {
  const auto* compartment = dynamic_cast<const TNavoTankCompartment*>(Dragged);
  const auto* tank = dynamic_cast<const TNavoTank*>(Target);
  return compartment != nullptr && tank != nullptr && compartment->Tank != tank;
}

// The static casts rest on the dynamic ones in CanDrop, which must therefore be asked first.
void TNavoTankEditDialog::Drop(TNavoShipBase* Dragged, TNavoShipBase* Target) {
  if (!CanDrop(Dragged, Target)) return;
  auto* compartment = static_cast<TNavoTankCompartment*>(Dragged);
  auto* target = static_cast<TNavoTank*>(Target);
  // Remembered now, because the compartment is about to leave this tank and the notification below
  // still needs it.
  TNavoTank* source = compartment->Tank;
  std::unique_ptr<TNavoTankCompartment> moved = source->RemoveCompartment(compartment);
  if (moved == nullptr) return;
  // The compartment takes over the permeability of the tank it joins; the value it had in the old
  // tank is lost.
  moved->SetPermeability(target->GetPermeability());
  TNavoTankCompartment* added = target->AddCompartment(std::move(moved));
  // Both tanks changed shape: every case and the damage stability take them anew.
  source->Notify({tnLoadCases, tnDamageStability, tnFileChanged, tnTankArrangements});
  target->Notify({tnLoadCases, tnDamageStability, tnFileChanged});
  FillTankList();
  SetActiveItem(added);
}

}  // namespace navo
