/*
 * Builds the window in which tanks are edited, runs it, and keeps its tree, panels, menu and view
 * on one selected item. The constructor only builds controls; Prepare binds a ship, creates the
 * view and fills the tree, and has to run before an action handler reads FNavoship. The editing
 * actions go through the ship's TNavoEdit, then rebuild the tree with FillTankList or show the
 * selection again with Refill. A selection reaches the panels, the menu and the zoom through
 * SetActiveItem. Nodes and FActiveItem hold plain pointers into the model, so they have to be
 * dropped when objects are deleted or replaced.
 */
#include "dialogs/tanks/tank_edit_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "commands/edit.h"
#include "commands/loading/loading_commands.h"
#include "commands/tanks/tank_commands.h"
#include "controls/dialog_tool_bar.h"
#include "controls/tree_view.h"
#include "dialogs/tanks/tank_windows.h"
#include "foundation/user_strings.h"
#include "platform/qt/qt_panel.h"
#include "model/weight_group.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "ship/view/ship_viewport.h"
#include "ship/weight_group_tanks.h"
#include "tanks/extrusion_compartment.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Keys of the tree reach the editor through this filter: Insert, Delete and F2.
class TTankTreeKeys : public QObject {
 public:
  // The editor is the filter's QObject parent and deletes it, so the bare new in BuildActions
  // leaves nothing to free.
  TTankTreeKeys(TNavoTankEditDialog& Editor) : QObject(&Editor), FEditor(Editor) {}
  bool eventFilter(QObject*, QEvent* Event) override {
    // False passes the event on, so the tree still handles its other keys; the handled keys return
    // true and stop here.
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
    if (key == Qt::Key_F2) {
      FEditor.EditActiveLabel();
      return true;
    }
    return false;
  }

 private:
  TNavoTankEditDialog& FEditor;
};

}  // namespace

// BuildActions comes first because it creates TankTree and FBody, which BuildPanels reads to find
// its host widget and to add its column.
TNavoTankEditDialog::TNavoTankEditDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoTankEditDialog") {
  SetCaption(GetUserString(4906));
  BuildActions();
  BuildPanels();
  resize(1100, 680);
}

TNavoTankEditDialog::~TNavoTankEditDialog() {
  // An input losing its focus while the window goes reports its edit: nothing of the
  // window may answer it any more.
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
  // The panel shows the viewport: it goes first.
  delete FViewportPanel;
  // Cleared because the members, the viewport among them, are destroyed only after this body ends,
  // and nothing running then may find the deleted panel.
  FViewportPanel = nullptr;
}

// Runs while FNavoship is still null. The handlers connected here therefore look up the ship when
// they are triggered and not when they are connected.
void TNavoTankEditDialog::BuildActions() {
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  QToolBar* bar = AddDialogToolBar(Panel2, layout);
  Print = AddFormAction(*this, bar, {"Print", GetUserString(3689), GetUserString(4683)});
  ExportTanks = AddFormAction(*this, bar, {"ExportTanks", GetUserString(4907), GetUserString(4908)});
  ImportTanks = AddFormAction(*this, bar, {"ImportTanks", GetUserString(4909), GetUserString(4910)});
  EditExternal = AddFormAction(*this, bar, {"EditExternal", GetUserString(4911), GetUserString(4912)});
  ConvertToExternal = AddFormAction(*this, bar, {"ConvertToExternal", GetUserString(4913), GetUserString(4914)});
  bar->addSeparator();
  NewTank = AddFormAction(*this, bar, {"NewTank", GetUserString(3430), GetUserString(4915)});
  NewCompartment = AddFormAction(*this, bar, {"NewCompartment", GetUserString(4916), GetUserString(4917)});
  NewExtrusionCompartment =
      AddFormAction(*this, bar, {"NewExtrusionCompartment", GetUserString(4918), GetUserString(4919)});
  EditSoundingPipe = AddFormAction(*this, bar, {"EditSoundingPipe", GetUserString(4920), GetUserString(4921)});
  EditOverflow = AddFormAction(*this, bar, {"EditOverflow", GetUserString(4869), GetUserString(4922)});
  EditCriticalPoints = AddFormAction(*this, bar, {"EditCriticalPoints", GetUserString(373), GetUserString(4923)});
  bar->addSeparator();
  Weightgroups = AddFormAction(*this, bar, {"Weightgroups", GetUserString(4833), GetUserString(4924)});
  CopyItem = AddFormAction(*this, bar, {"CopyItem", GetUserString(4829), GetUserString(4925)});
  bar->addSeparator();
  EditTankArrangement = AddFormAction(*this, bar, {"EditTankArrangement", GetUserString(3528), GetUserString(4926)});
  TankCompareGeometry = AddFormAction(*this, bar, {"TankCompareGeometry", GetUserString(4927), GetUserString(4928)});
  TankOverview = AddFormAction(*this, bar, {"TankOverview", GetUserString(4929), GetUserString(4930)});
  TankSoundingTables = AddFormAction(*this, bar, {"TankSoundingTables", GetUserString(3532), GetUserString(4932)});
  TankgeometryReport = AddFormAction(*this, bar, {"TankgeometryReport", GetUserString(4933), GetUserString(4934)});
  ReportOpenings = AddFormAction(*this, bar, {"ReportOpenings", GetUserString(4935), GetUserString(4936)});
  PaintArea = AddFormAction(*this, bar, {"PaintArea", GetUserString(4937), GetUserString(4938)});
  QToolBar* viewBar = AddDialogToolBar(Panel2, layout);
  viewBar->setObjectName("ToolBar2");
  BuildViewActions(viewBar);
  TankTree = Add<TNavoTreeView>("TankTree", Panel2);
  TankTree->setHeaderHidden(true);
  TankTree->installEventFilter(new TTankTreeKeys(*this));
  // The row's stretches are 2 for the tree, 3 for the view and 2 for the column BuildPanels adds,
  // so of 7 parts of spare width the view gets 3.
  FBody = new QHBoxLayout();
  FBody->addWidget(TankTree, 2);
  FViewHost = new QWidget(Panel2);
  FViewHost->setObjectName("ViewHost");
  auto* viewLayout = new QVBoxLayout(FViewHost);
  viewLayout->setContentsMargins(0, 0, 0, 0);
  FBody->addWidget(FViewHost, 3);
  layout->addLayout(FBody, 1);
  BuildTree();

  // Called anew by each handler, so an edit goes to the ship that Prepare bound last.
  const auto edit = [this] { return &TNavoEdit::OfShip(*FNavoship); };
  connect(NewTank, &QAction::triggered, this, GuardedHandler([this, edit] {
            // The new tank joins the group of what is selected.
            TNavoTank* owner = ActiveTank();
            // A selected tank, or the tank owning a selected compartment, gives its group here. A
            // selected group has no active tank, so this yields -1 and the next line puts in the
            // group's own index.
            int32_t group = owner != nullptr ? owner->WeightGroupIndex() : -1;
            if (auto* g = dynamic_cast<TNavoWeightGroup*>(FActiveItem)) group = g->WeightGroupindex();
            TNavoTank* tank = edit()->Tanks().Tank_New();
            if (group >= 0) SetTankWeightGroup(*FNavoship, *tank, group);
            FillTankList();
            SetActiveItem(tank);
          }));
  // Shared by both compartment actions. With a compartment selected the new one goes to the same
  // tank; with a group or nothing selected no edit is made. The tree is refilled before the
  // selection, as SetActiveItem can only mark a node that exists.
  const auto newCompartment = [this, edit](TNavoCompartmentType Type) {
    TNavoTank* tank = ActiveTank();
    if (tank == nullptr) return;
    TNavoTankCompartment* added = edit()->Tanks().Tank_NewCompartment(*tank, Type);
    FillTankList();
    SetActiveItem(added);
  };
  connect(NewCompartment, &QAction::triggered, this,
          GuardedHandler([newCompartment] { newCompartment(ctBoxSimple); }));
  connect(NewExtrusionCompartment, &QAction::triggered, this,
          GuardedHandler([newCompartment] { newCompartment(ctExtruded); }));
  connect(CopyItem, &QAction::triggered, this, GuardedHandler([this, edit] {
            // Stays null when a weight group or nothing is active, and the handler then ends
            // without touching the tree.
            TNavoShipBase* copy = nullptr;
            if (TNavoTankCompartment* c = ActiveCompartment()) copy = edit()->Tanks().Tank_CopyCompartment(*c);
            else if (auto* t = dynamic_cast<TNavoTank*>(FActiveItem)) copy = edit()->Tanks().Tank_Copy(*t);
            if (copy == nullptr) return;
            FillTankList();
            SetActiveItem(copy);
            // Works on the active item, so it has to follow SetActiveItem; the copy can then be
            // named straight away.
            EditActiveLabel();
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
            // whole model, so that no object the editor holds is left. The restore redraws
            // the view, so the editor lets go of its objects before it runs.
            TNavoShipBase* former = FActiveItem;
            FActiveItem = nullptr;
            FDragObject = nullptr;
            // A false result is taken as a restored model, so the former pointer is not put back
            // on this path.
            if (!edit()->Loading().Criticalpoint_Edit()) {
              AfterModelRestore();
              return;
            }
            // Reached only when the edit was kept and the tank objects are still the same ones.
            FActiveItem = former;
            if (FViewport != nullptr) FViewport->Refresh();
          }));
  connect(Weightgroups, &QAction::triggered, this, GuardedHandler([this, edit] {
            // The groups are edited live and may move tanks between them or hide them as
            // light ship: the tree is built anew, the former item kept while it is shown.
            TNavoShipBase* former = FActiveItem;
            if (!edit()->Loading().WeightGroups_Edit()) return;
            FillTankList();
            // FindNode compares addresses and does not dereference the former item, so the test
            // also holds for an item that is no longer in the model.
            SetActiveItem(FindNode(former) != nullptr ? former : nullptr);
          }));
  connect(EditExternal, &QAction::triggered, this, GuardedHandler([this, edit] {
            edit()->Tanks().Tank_External_Edit();
            Refill();
          }));
  connect(EditTankArrangement, &QAction::triggered, this, GuardedHandler([this] {
            RunTankWindow(TNavoModelDialog::TankArrangement, *FNavoship, this);
          }));
  connect(TankOverview, &QAction::triggered, this, GuardedHandler([edit] { edit()->Tanks().Tank_TankOverview(); }));
  connect(TankSoundingTables, &QAction::triggered, this,
          GuardedHandler([edit] { edit()->Tanks().Tank_TankSoundingTables(); }));
  ConnectFileAndReportActions();
}

// Returns true only when the window was closed with mrOk; keeping or undoing the edits is left to
// the caller.
bool TNavoTankEditDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

// The order matters: the summary heads read the ship's preferences, so the ship is bound first,
// and pointers into an earlier ship are cleared before the view is created. The last call hides
// the item panels and sets the menu for an empty selection.
void TNavoTankEditDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  FActiveItem = nullptr;
  FDragObject = nullptr;
  ShowSummaryHeads();
  CreateViewport();
  FillTankList();
  SetActiveItem(nullptr);
}

// Returns the new node, or null when the item is neither a weight group nor a tank. Compartments
// get no call of their own; they are added along with their tank.
QTreeWidgetItem* TNavoTankEditDialog::AddTankNode(TNavoShipBase* Item) {
  const auto node = [](QTreeWidgetItem* Parent, TNavoShipBase* Object) {
    auto* n = new QTreeWidgetItem(Parent);
    // The address is stored as an integer and owns nothing. A node outliving its object would hand
    // out a dead pointer, which is why the tree is rebuilt after a deletion.
    n->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(Object)));
    // Tanks and compartments are renamed in place and dragged; groups take drops only.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (dynamic_cast<TNavoTankBase*>(Object) != nullptr) flags |= Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    n->setFlags(flags);
    return n;
  };
  if (auto* group = dynamic_cast<TNavoWeightGroup*>(Item)) {
    auto* n = node(nullptr, group);
    // UpdateNode is given the object and not the node, so the node is placed in the tree first.
    TankTree->addTopLevelItem(n);
    UpdateNode(group);
    return n;
  }
  auto* tank = dynamic_cast<TNavoTank*>(Item);
  if (tank == nullptr) return nullptr;
  const int32_t index = tank->WeightGroupIndex();
  // With 3 groups, the indices 0 to 2 count as grouped while -1 or 3 do not. Such a tank gets a
  // top-level node, as does one whose group has no node in the tree.
  const bool grouped = index >= 0 && index < FNavoship->NumberOfWeightGroups();
  QTreeWidgetItem* parent = grouped ? FindNode(FNavoship->GetWeightGroup(index)) : nullptr;
  QTreeWidgetItem* n = node(parent, tank);
  if (parent == nullptr) TankTree->addTopLevelItem(n);
  for (int32_t c = 0; c < tank->NumberOfCompartments(); ++c) node(n, tank->Compartment(c));
  // A second loop, so that all compartment nodes exist before the first one is updated.
  for (int32_t c = 0; c < tank->NumberOfCompartments(); ++c) UpdateNode(tank->Compartment(c));
  UpdateNode(tank);
  return n;
}

// Rebuilds the whole tree and leaves FActiveItem alone, so the callers here follow it with
// SetActiveItem. A light ship group is left out together with its tanks. Each group goes in before
// its tanks, because AddTankNode looks up the group's node as their parent.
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
  // A plain flag and not a counter: a fill nested inside another would clear it too early for the
  // outer one.
  FFilling = false;
}

// Walks the whole tree on each call and matches by address; null means the item is not shown.
QTreeWidgetItem* TNavoTankEditDialog::FindNode(const TNavoShipBase* Item) const {
  if (Item == nullptr) return nullptr;
  for (QTreeWidgetItemIterator it(TankTree); *it != nullptr; ++it)
    if (TankNodeObject(*it) == Item) return *it;
  return nullptr;
}

TNavoTankCompartment* TNavoTankEditDialog::ActiveCompartment() const {
  return dynamic_cast<TNavoTankCompartment*>(FActiveItem);
}

// Gives the owning tank for a compartment, and null for a weight group or an empty selection.
TNavoTank* TNavoTankEditDialog::ActiveTank() const {
  if (auto* tank = dynamic_cast<TNavoTank*>(FActiveItem)) return tank;
  TNavoTankCompartment* c = ActiveCompartment();
  return c != nullptr ? c->Tank : nullptr;
}

// The field is set first because ActiveCompartment and UpdateMenu read it. An item without a node,
// null included, leaves the tree with no current row.
void TNavoTankEditDialog::SetActiveItem(TNavoShipBase* Item) {
  FActiveItem = Item;
  FFilling = true;
  TankTree->setCurrentItem(FindNode(Item));
  // Released before the panels are updated, since their update functions raise and clear the same
  // flag themselves.
  FFilling = false;
  auto* tank = dynamic_cast<TNavoTank*>(Item);
  TNavoTankCompartment* compartment = ActiveCompartment();
  TankPanel->setVisible(tank != nullptr);
  CompartmentPanel->setVisible(compartment != nullptr);
  BoxCompPanel->setVisible(dynamic_cast<TNavoTankBoxCompartment*>(compartment) != nullptr);
  ExtrCompPanel->setVisible(dynamic_cast<TNavoTankExtrusionCompartment*>(compartment) != nullptr);
  if (tank != nullptr) UpdateTankPanel(*tank);
  else if (compartment != nullptr) UpdateCompartmentPanel(*compartment);
  else if (auto* group = dynamic_cast<TNavoWeightGroup*>(Item)) UpdateWeightGroupPanel(*group);
  else {
    // The empty reason hides the error label but leaves the figures alone, so the dashes are
    // written here.
    ShowErrorReason({});
    for (QLabel* label : Summary) label->setText("-");
  }
  if (QTreeWidgetItem* node = FindNode(Item)) TankTree->scrollToItem(node);
  UpdateMenu();
  if (FViewport != nullptr) FViewport->ZoomExtents();
}

// Reads the controls back from the model, which also drops a refused entry. As it goes through
// SetActiveItem, it also zooms the view again.
void TNavoTankEditDialog::Refill() { SetActiveItem(FActiveItem); }

void TNavoTankEditDialog::AfterModelRestore() {
  // Every tank object was replaced: nothing the tree, the panels or a drag held is left.
  FActiveItem = nullptr;
  FDragObject = nullptr;
  // Reads the ship's tank list again, so the new nodes point at the objects that took the former
  // ones' place.
  FillTankList();
  SetActiveItem(nullptr);
}

void TNavoTankEditDialog::UpdateMenu() {
  const bool tanks = FNavoship != nullptr && FNavoship->TankList().NumberOfTanks() > 0;
  const bool tank = dynamic_cast<TNavoTank*>(FActiveItem) != nullptr;
  NewCompartment->setEnabled(tank);
  CopyItem->setEnabled(FActiveItem != nullptr && dynamic_cast<TNavoWeightGroup*>(FActiveItem) == nullptr);
  EditSoundingPipe->setEnabled(tank);
  EditOverflow->setEnabled(tank);
  // These work on the ship's tanks as a whole, so one tank anywhere in the list enables them,
  // whatever is selected.
  for (QAction* a : {Print, ExportTanks, EditTankArrangement, TankCompareGeometry, TankOverview, TankSoundingTables,
                     TankgeometryReport, ReportOpenings, PaintArea})
    a->setEnabled(tanks);
  auto* box = dynamic_cast<TNavoTankBoxCompartment*>(FActiveItem);
  // Only a box compartment that has no external tank, and is not marked as missing one, can be
  // converted.
  ConvertToExternal->setEnabled(box != nullptr && box->ExternalTank() == nullptr && !box->ExternalTankMissing());
  UpdateViewMenu();
}

// Does nothing for a weight group, an empty selection or an item the tree does not show.
void TNavoTankEditDialog::DeleteActiveItem() {
  auto* item = dynamic_cast<TNavoTankBase*>(FActiveItem);
  if (item == nullptr || FindNode(item) == nullptr) return;
  // Nothing may hold the item once it is gone: the active item and the panels first.
  TNavoTank* tank = ActiveCompartment() != nullptr ? ActiveCompartment()->Tank : nullptr;
  // The owner was read above because ActiveCompartment depends on this field.
  FActiveItem = nullptr;
  FDragObject = nullptr;
  SetActiveItem(nullptr);
  TNavoEdit::OfShip(*FNavoship).Tanks().Tank_DeleteItem(item);
  // Until this rebuild the deleted item's node still carries its address, so nothing should come
  // between the two calls.
  FillTankList();
  // After a compartment its tank is selected; after a tank the pointer is null and nothing is.
  SetActiveItem(tank);
}

}  // namespace navo
