/*
 * Shows a ship's damage cases and load cases in one window and writes each change straight into
 * the ship's damage stability model. Prepare ties the window to a ship and fills both lists from
 * the model; later commands change the model first and then refresh the nodes, lists, viewport and
 * menu from it. Tree nodes and FActiveCase hold plain pointers to model cases, so a command that
 * replaces or deletes cases must clear the active case first and rebuild or remove the nodes.
 * FFilling is raised while code changes the lists, so that the signals this causes aren't taken
 * for user input.
 */
#include "dialogs/damage/damage_stability_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

#include "commands/damage/damage_commands.h"
#include "commands/edit.h"
#include "controls/arrangement_questions.h"
#include "controls/calculation_runner.h"
#include "controls/check_list_box.h"
#include "controls/progress_bar.h"
#include "controls/tree_view.h"
#include "controls/user_text.h"
#include "damage/damage_stability.h"
#include "dialogs/damage/damage_arrangement_view.h"
#include "dialogs/damage/damage_case_choice.h"
#include "dialogs/damage/damage_case_dialogs.h"
#include "dialogs/damage/damage_tree_pictures.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "platform/qt/qt_panel.h"
#include "platform/ui.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "ship/undo_group.h"

namespace navo {

namespace {

// The pictures of the tree (dpBox, dpTicked, dpSome): 0 not to calculate, 1 to
// calculate, 2 (a side) some to calculate.
void SetPicture(QTreeWidgetItem& Node, int Index) {
  // The picture number is kept beside the icon because icons can't be compared by content. A new
  // node has no number and reads as 0, so the null icon test is what gets picture 0 drawn the
  // first time.
  if (Node.data(0, Qt::UserRole + 1).toInt() == Index && !Node.icon(0).isNull()) return;
  Node.setData(0, Qt::UserRole + 1, Index);
  Node.setIcon(0, DamageTreePicture(Index));
}

// Side nodes carry no case pointer and also give null, which is how callers tell a side from a
// case.
TNavoDetDamageCase* DetCaseOf(const QTreeWidgetItem* Node) {
  return Node != nullptr ? static_cast<TNavoDetDamageCase*>(Node->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// All of a side's cases to calculate 1, some 2, none 0.
int SidePicture(const TNavoDamageStability& Damage, TNavoHydrostaticsHeel Side) {
  // Any heel other than hhPort is counted as starboard.
  const int32_t n = Side == hhPort ? Damage.NumberOfPortCases() : Damage.NumberOfStarboardCases();
  int32_t marked = 0;
  for (int32_t i = 0; i < n; ++i)
    if ((Side == hhPort ? Damage.GetPortCase(i) : Damage.GetStarboardCase(i))->Calculate()) ++marked;
  // Zero is tested first so that an empty side shows the empty box, although marked equals n there
  // too. With five cases, 5 marked gives 1 and 3 marked gives 2.
  return marked == 0 ? 0 : marked == n ? 1 : 2;
}

// The vector owns nothing: its pointers go stale as soon as cases are deleted, generated or
// restored by undo.
std::vector<TNavoDetDamageCase*> SideCases(const TNavoDamageStability& Damage, TNavoHydrostaticsHeel Side) {
  std::vector<TNavoDetDamageCase*> cases;
  const int32_t n = Side == hhPort ? Damage.NumberOfPortCases() : Damage.NumberOfStarboardCases();
  for (int32_t i = 0; i < n; ++i) cases.push_back(Side == hhPort ? Damage.GetPortCase(i) : Damage.GetStarboardCase(i));
  return cases;
}

// The engine's progress on the window's runner: steps add up, and the runner lets events
// through (the Abort) only where the engine asks whether to stop, between whole cases.
class TRunnerDamageProgress : public TNavoDamageProgress {
 public:
  TRunnerDamageProgress(TNavoCalculationRunner& Runner, TNavoProgressBar& Bar) : FRunner(Runner), FBar(Bar) {}
  // A negative maximum becomes 0 before the cast; -1 would otherwise wrap to 4294967295.
  void SetMaximum(int32_t Value) override { FBar.SetMax(static_cast<uint32_t>(std::max(Value, 0))); }
  // Only counts, so the engine can call it often without touching the window.
  void Step() override { ++FPending; }
  bool Cancelled() override {
    // Steps are handed over in one go: after seven calls of Step the runner gets 7 and counting
    // restarts at 0, so none is counted twice. Aborted is read after this, so an Abort pressed
    // while events were let through counts at once.
    FRunner.Step(FPending);
    FPending = 0;
    return FRunner.Aborted();
  }

 private:
  TNavoCalculationRunner& FRunner;
  TNavoProgressBar& FBar;
  uint32_t FPending = 0;
};

}  // namespace

TNavoDamageStabilityDialog::TNavoDamageStabilityDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoDamageStabilityDialog") {
  SetCaption(GetUserString(4607));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  MainMenu = Add<QMenuBar>("MainMenu", Panel2);
  layout->addWidget(MainMenu);
  auto* splitter = Add<QSplitter>("Splitter1", Panel2);
  layout->addWidget(splitter, 1);
  FViewport = NewViewportReadableIn(*this);
  // The arrangement is looked up at each call, because no ship is known until Prepare has run.
  FViewportPanel = AddArrangementView(*this, splitter, *FViewport, [this]() -> TNavo2DTankArrangement* {
    return FNavoship != nullptr ? &FNavoship->DamageStability().TankArrangement() : nullptr;
  });
  splitter->addWidget(FViewportPanel);
  auto* right = Add<QSplitter>("Splitter2", splitter);
  right->setOrientation(Qt::Vertical);
  splitter->addWidget(right);
  splitter->setStretchFactor(0, 1);
  LoadCaseBox = Add<TNavoCheckListBox>("LoadCaseBox", right);
  TreeView = Add<TNavoTreeView>("TreeView", right);
  TreeView->setColumnCount(1);
  TreeView->setHeaderHidden(true);
  TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView->setIconSize(QSize(kDamageTreePictureSize, kDamageTreePictureSize));
  // An item view receives its mouse presses on its viewport widget, so a filter on the tree itself
  // would miss them.
  TreeView->viewport()->installEventFilter(this);
  right->setStretchFactor(1, 2);
  Progressbar = Add<TNavoProgressBar>("Progressbar", Panel2);
  Progressbar->SetMax(100);
  layout->addWidget(Progressbar);

  QMenu* cases = MainMenu->addMenu(UserText(628));
  GenerateDamageCases = Register(cases->addAction(UserText(4608)), "GenerateDamageCases");
  cases->addSeparator();
  AddDamageCase = Register(cases->addAction(UserText(4609)), "AddDamageCase");
  AddDamageCase->setShortcut(QKeySequence(Qt::Key_Insert));
  EditDamageCase = Register(cases->addAction(UserText(3526)), "EditDamageCase");
  DeleteDamageCase = Register(cases->addAction(UserText(4611)), "DeleteDamageCase");
  DeleteDamageCase->setShortcut(QKeySequence(Qt::Key_Delete));
  SolveAll = Register(cases->addAction(UserText(4612)), "SolveAll");
  SolveAll->setShortcut(QKeySequence(Qt::Key_F9));
  Abort = Register(cases->addAction(UserText(521)), "Abort");
  QMenu* view = MainMenu->addMenu(UserText(622));
  TankArrangement = Register(view->addAction(UserText(3528)), "TankArrangement");
  TankOverview = Register(view->addAction(UserText(4614)), "TankOverview");
  for (QAction* a : {AddDamageCase, DeleteDamageCase, SolveAll}) a->setShortcutContext(Qt::WindowShortcut);

  // The runner handles events during a solve, so whatever could change the cases or close the
  // window is registered with it. Abort is handed over separately, since it has to work during the
  // run.
  FRunner = std::make_unique<TNavoCalculationRunner>(this, Abort);
  for (QAction* a : {GenerateDamageCases, AddDamageCase, EditDamageCase, DeleteDamageCase, SolveAll, TankArrangement,
                     TankOverview})
    FRunner->Lock(a);
  FRunner->Lock(OKButton);
  FRunner->Lock(CancelButton);
  FRunner->Lock(LoadCaseBox);
  FRunner->Lock(TreeView);

  connect(GenerateDamageCases, &QAction::triggered, this, GuardedHandler([this] { GenerateExecute(); }));
  connect(AddDamageCase, &QAction::triggered, this, GuardedHandler([this] { AddExecute(); }));
  connect(EditDamageCase, &QAction::triggered, this, GuardedHandler([this] { EditExecute(); }));
  connect(DeleteDamageCase, &QAction::triggered, this, GuardedHandler([this] { DeleteExecute(); }));
  connect(SolveAll, &QAction::triggered, this, GuardedHandler([this] { SolveAllExecute(); }));
  connect(TankArrangement, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship == nullptr) return;
            EditCaseArrangement(*FNavoship, FNavoship->DamageStability().TankArrangement(), *FViewport);
            UpdateMenu();
          }));
  connect(TankOverview, &QAction::triggered, this, GuardedHandler([this] {
            if (FNavoship != nullptr) TNavoEdit::OfShip(*FNavoship).Damage().DamageStability_TankOverview();
          }));
  // Setting ticks from code can raise this signal too; FFilling keeps such changes from being
  // written back to the model.
  connect(LoadCaseBox, &QListWidget::itemChanged, this, GuardedHandler([this](QListWidgetItem* Item) {
            if (!FFilling) LoadCaseTicked(LoadCaseBox->row(Item));
          }));
  // Choosing a side node yields a null case, which clears the active case.
  FollowCurrentNode(*TreeView, *this, FFilling,
                    [this](QTreeWidgetItem* Current) { SetActiveCase(DetCaseOf(Current)); });
  FViewport->OnRedraw = [this](TNavoViewport&) { ViewportRedraw(); };
  SizeArrangementWindow(*this);
}

TNavoDamageStabilityDialog::~TNavoDamageStabilityDialog() {
  // The panel shows the viewport: it goes first.
  delete FViewportPanel;
}

// Edits are already in the model when the window closes; the result only tells the caller whether
// OK was pressed.
bool TNavoDamageStabilityDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

void TNavoDamageStabilityDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  // Pointers left from an earlier ship must not survive into the first refill.
  FActiveCase = nullptr;
  FPortParentNode = FStarboardParentNode = nullptr;
  UpdateLoadCases();
  UpdateDamageCases();
  // A true result means the cases are read from the model again.
  if (Ship.DamageStability().ShowRecalculateWarning()) UpdateDamageCases();
  // The layout question comes before the zoom, so that the extents take in views it may have
  // created.
  AskForLayout();
  FViewport->ZoomExtents();
  UpdateMenu();
}

void TNavoDamageStabilityDialog::AskForLayout() {
  TNavoDamageStability& damage = FNavoship->DamageStability();
  // A model without tanks has nothing to lay out: no question.
  if (damage.TankArrangement().NumberOfViews() > 0 || FNavoship->TankList().NumberOfTanks() == 0) return;
  // Declining leaves the arrangement without views, so the next Prepare asks again.
  if (!AskForDefaultLayout()) return;
  TNavoTanks tanks;
  damage.AssembleTanks(tanks);
  damage.TankArrangement().SetDefaultViews(tanks);
}

void TNavoDamageStabilityDialog::ViewportRedraw() {
  if (FNavoship == nullptr) return;
  TNavo2DTankArrangement& arrangement = FNavoship->DamageStability().TankArrangement();
  if (FActiveCase != nullptr) arrangement.Draw(*FViewport, *FActiveCase);
  else arrangement.Draw(*FViewport);
}

void TNavoDamageStabilityDialog::SetActiveCase(TNavoDetDamageCase* Value) {
  // The viewport is told only of a real change, but the menu is refreshed every time: going from
  // no node to a side node keeps the case null and still enables AddDamageCase.
  if (Value != FActiveCase) {
    FActiveCase = Value;
    ShowChosenCase(*FViewport, Value != nullptr);
  }
  UpdateMenu();
}

// ---- lists ----

void TNavoDamageStabilityDialog::UpdateLoadCases() {
  if (FNavoship == nullptr) return;
  // The selection is remembered by row, not by load case. If row 4 was selected and only three
  // rows come back, nothing is selected again.
  const int32_t selected = LoadCaseBox->ItemIndex();
  const TNavoDamageStability& damage = FNavoship->DamageStability();
  FFilling = true;
  LoadCaseBox->setUpdatesEnabled(false);
  LoadCaseBox->clear();
  const TNavoLoadCaseList& list = FNavoship->LoadCases();
  for (int32_t i = 0; i < list.NumberOfLoadCases(); ++i) {
    TNavoLoadCase* lc = list.GetLoadCase(i);
    bool ticked = false;
    // A load case is ticked when the damage model holds the very same object; equal descriptions
    // don't count.
    for (int32_t k = 0; k < damage.NumberOfLoadCases(); ++k) ticked = ticked || damage.GetLoadCase(k) == lc;
    LoadCaseBox->AddItem(lc->Description(), ticked, QVariant::fromValue(static_cast<void*>(lc)));
  }
  if (selected < LoadCaseBox->Count()) LoadCaseBox->SetItemIndex(selected);
  LoadCaseBox->setUpdatesEnabled(true);
  FFilling = false;
}

void TNavoDamageStabilityDialog::LoadCaseTicked(int32_t Row) {
  if (FNavoship == nullptr || Row < 0) return;
  auto* lc = static_cast<TNavoLoadCase*>(LoadCaseBox->ItemObject(Row).value<void*>());
  // The box already shows its new state when the signal arrives, so it says what the model should
  // become.
  if (LoadCaseBox->Checked(Row)) FNavoship->DamageStability().AddLoadCase(lc);
  else FNavoship->DamageStability().DeleteLoadCase(lc);
  // The list is refilled after the signal that reported the tick has returned.
  QMetaObject::invokeMethod(this, [this] { UpdateLoadCases(); }, Qt::QueuedConnection);
  UpdateMenu();
}

QTreeWidgetItem* TNavoDamageStabilityDialog::AddCaseNode(QTreeWidgetItem* Parent, TNavoDetDamageCase& Case) {
  auto* node = new QTreeWidgetItem(Parent, {QString::fromStdString(Case.GetDescription())});
  // DetCaseOf and FindNode depend on this pointer. It doesn't keep the case alive, so the node has
  // to go before the case does.
  node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(&Case)));
  SetPicture(*node, Case.Calculate() ? 1 : 0);
  return node;
}

// Rebuilds the whole tree, which makes every node pointer held by a caller invalid.
void TNavoDamageStabilityDialog::UpdateDamageCases() {
  if (FNavoship == nullptr) return;
  const TNavoDamageStability& damage = FNavoship->DamageStability();
  FFilling = true;
  TreeView->setUpdatesEnabled(false);
  TreeView->clear();
  // The nodes point at cases that may be gone.
  FActiveCase = nullptr;
  // One node is enough only when symmetric damages are in use and no starboard case exists. A
  // single remaining starboard case brings back both nodes, so it can't be hidden.
  const bool single = damage.Preferences().UseSymmetricDamages() && damage.NumberOfStarboardCases() == 0;
  FPortParentNode = new QTreeWidgetItem(TreeView, {QString::fromStdString(GetUserString(single ? 628 : 486))});
  for (TNavoDetDamageCase* c : SideCases(damage, hhPort)) AddCaseNode(FPortParentNode, *c);
  SetPicture(*FPortParentNode, SidePicture(damage, hhPort));
  FPortParentNode->setExpanded(true);
  FStarboardParentNode = nullptr;
  if (!single) {
    FStarboardParentNode = new QTreeWidgetItem(TreeView, {QString::fromStdString(GetUserString(487))});
    for (TNavoDetDamageCase* c : SideCases(damage, hhStarboard)) AddCaseNode(FStarboardParentNode, *c);
    SetPicture(*FStarboardParentNode, SidePicture(damage, hhStarboard));
    FStarboardParentNode->setExpanded(true);
  }
  TreeView->setUpdatesEnabled(true);
  FFilling = false;
  // The active case was cleared directly, not through SetActiveCase, so the redraw without it has
  // to be requested here.
  FViewport->Invalidate();
  UpdateMenu();
}

QTreeWidgetItem* TNavoDamageStabilityDialog::FindNode(const TNavoDetDamageCase* Case) const {
  // Without this test a null Case would match the first side node, whose case pointer is null as
  // well.
  if (Case == nullptr) return nullptr;
  for (QTreeWidgetItemIterator it(TreeView); *it != nullptr; ++it)
    if (DetCaseOf(*it) == Case) return *it;
  return nullptr;
}

void TNavoDamageStabilityDialog::UpdateNode(TNavoDetDamageCase* Case) {
  QTreeWidgetItem* node = FindNode(Case);
  if (node == nullptr) return;
  SetPicture(*node, Case->Calculate() ? 1 : 0);
  std::string text = Case->GetDescription();
  // A case without damaged tanks is marked in its text, for instance right after AddExecute has
  // made it.
  if (Case->NumberOfTanks() == 0) text += " (" + GetUserString(1048) + "!)";
  if (node->text(0).toStdString() != text) node->setText(0, QString::fromStdString(text));
}

void TNavoDamageStabilityDialog::UpdateParentNode(TNavoDetDamageCase* Case) {
  if (Case == nullptr) return;
  const bool port = Case->DamageSide() == hhPort;
  // With a single node there is no starboard parent, and the update is skipped.
  QTreeWidgetItem* side = port ? FPortParentNode : FStarboardParentNode;
  if (side != nullptr) SetPicture(*side, SidePicture(FNavoship->DamageStability(), port ? hhPort : hhStarboard));
}

void TNavoDamageStabilityDialog::UpdateMenu() {
  const QTreeWidgetItem* selected = TreeView->currentItem();
  const bool sideSelected = selected != nullptr && selected->parent() == nullptr;
  // AddExecute takes the new case's side from the active case or from a selected side node, so one
  // of them must be there.
  AddDamageCase->setEnabled(FNavoship != nullptr && (sideSelected || FActiveCase != nullptr));
  EditDamageCase->setEnabled(FActiveCase != nullptr);
  DeleteDamageCase->setEnabled(FActiveCase != nullptr);
  // This only switches Abort off, and leaves it alone during a run.
  if (!FRunner->Running()) Abort->setEnabled(false);
}

// ---- the tree's mouse ----

bool TNavoDamageStabilityDialog::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == TreeView->viewport() && Event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(Event);
    if (mouse->button() == Qt::LeftButton) {
      const QPoint at = mouse->position().toPoint();
      QTreeWidgetItem* node = TreeView->itemAt(at);
      if (node != nullptr) {
        // Both flags are worked out before TreePress, because toggling a side deletes the node
        // they are read from.
        const bool onPicture = TreeView->OnNodePicture(node, at);
        const bool sidePicture = onPicture && DetCaseOf(node) == nullptr;
        RunGuarded([&] { TreePress(node, onPicture); });
        // A side's picture refills the tree: the pressed node is gone.
        if (sidePicture) return true;
      }
    }
  }
  // Other presses go on to the tree, which then does its usual selecting and expanding.
  return TNavoStandardDialog::eventFilter(Watched, Event);
}

void TNavoDamageStabilityDialog::ToggleSide(QTreeWidgetItem* SideNode) {
  const TNavoHydrostaticsHeel side = SideNode == FPortParentNode ? hhPort : hhStarboard;
  const std::vector<TNavoDetDamageCase*> cases = SideCases(FNavoship->DamageStability(), side);
  // Only a fully ticked side is cleared; otherwise all its cases are ticked. With 2 of 5 ticked
  // the first press gives 5 and the second gives 0.
  const bool all = std::all_of(cases.begin(), cases.end(), [](const TNavoDetDamageCase* c) { return c->Calculate(); });
  for (TNavoDetDamageCase* c : cases) c->SetCalculate(!all);
  // SideNode is deleted by this refill and must not be used afterwards.
  UpdateDamageCases();
}

void TNavoDamageStabilityDialog::TreePress(QTreeWidgetItem* Node, bool OnPicture) {
  if (Node == nullptr || FNavoship == nullptr) return;
  TNavoDetDamageCase* c = DetCaseOf(Node);
  if (c == nullptr) {
    SetActiveCase(nullptr);
    if (OnPicture) ToggleSide(Node);
    return;
  }
  SetActiveCase(c);
  if (!OnPicture) return;
  c->SetCalculate(!c->Calculate());
  UpdateNode(c);
  UpdateParentNode(c);
  // The current item passes through null here. FFilling keeps that from being followed, which
  // would drop the active case just set.
  FFilling = true;
  TreeView->setCurrentItem(nullptr);
  TreeView->setCurrentItem(Node);
  FFilling = false;
  UpdateMenu();
}

// ---- commands ----

void TNavoDamageStabilityDialog::GenerateExecute() {
  if (FNavoship == nullptr) return;
  TNavoEdit& edit = TNavoEdit::OfShip(*FNavoship);
  // A failed tank check ends the command before any question is asked.
  if (!edit.Damage().DamageStability_CheckTanks()) return;
  TNavoDamageStability& damage = FNavoship->DamageStability();
  int32_t ownCases = 0;
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
    for (const TNavoDetDamageCase* c : SideCases(damage, side))
      if (!c->AutoGenerated()) ++ownCases;
  // Generation replaces every case; those made or edited by hand are not made again.
  if (ownCases > 0 && MessageDialog(FormatUserString(4615, {std::to_string(ownCases)}), mtConfirmation,
                                    ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return;
  TNavoDamStabGenerationDialog generation(this);
  // Cancelling here leaves the existing cases as they are.
  if (!generation.Execute(*FNavoship)) return;
  // The active case has to be let go before generation replaces the object it points at.
  SetActiveCase(nullptr);
  edit.Damage().DamageStability_Generate();
  UpdateDamageCases();
}

void TNavoDamageStabilityDialog::AddExecute() {
  if (FNavoship == nullptr) return;
  TNavoDamageStability& damage = FNavoship->DamageStability();
  QTreeWidgetItem* selected = TreeView->currentItem();
  TNavoDetDamageCase* added = nullptr;
  QTreeWidgetItem* parent = nullptr;
  if (FActiveCase != nullptr) {
    // The new case joins the side of the active one.
    const TNavoHydrostaticsHeel side = FActiveCase->DamageSide() == hhPort ? hhPort : hhStarboard;
    parent = FindNode(FActiveCase) != nullptr ? FindNode(FActiveCase)->parent() : nullptr;
    added = damage.NewDamageCase(side);
  } else if (selected != nullptr && selected->parent() == nullptr) {
    parent = selected;
    added = damage.NewDamageCase(selected == FPortParentNode ? hhPort : hhStarboard);
  }
  if (added == nullptr || parent == nullptr) return;
  // Marks the case as made by hand, so GenerateExecute counts it and asks before replacing it.
  added->SetAutoGenerated(false);
  FFilling = true;
  QTreeWidgetItem* node = AddCaseNode(parent, *added);
  FFilling = false;
  UpdateNode(added);
  UpdateParentNode(added);
  TNavoEditDamageCaseDialog dialog(this);
  // A case whose dialog was cancelled stays in the list.
  dialog.Execute(*FNavoship, *added);
  // The dialog may have changed the description or the tanks, so the node's text is worked out
  // again.
  UpdateNode(added);
  FFilling = true;
  TreeView->setCurrentItem(node);
  FFilling = false;
  // Nulling the field first makes SetActiveCase see a change in any event, so the viewport is told
  // about the new case.
  FActiveCase = nullptr;
  SetActiveCase(added);
}

void TNavoDamageStabilityDialog::EditExecute() {
  if (FActiveCase == nullptr) return;
  TNavoEditDamageCaseDialog dialog(this);
  if (dialog.Execute(*FNavoship, *FActiveCase)) {
    // An accepted edit turns a generated case into one made by hand, which the next generation
    // warns about.
    FActiveCase->SetAutoGenerated(false);
    UpdateMenu();
    UpdateNode(FActiveCase);
    FViewport->Invalidate();
  } else {
    UpdateNode(FActiveCase);
  }
}

void TNavoDamageStabilityDialog::DeleteExecute() {
  if (FActiveCase == nullptr) return;
  TNavoDetDamageCase* doomed = FActiveCase;
  // Nothing may point at the case once it is released: the active case and its node go
  // first.
  SetActiveCase(nullptr);
  QTreeWidgetItem* node = FindNode(doomed);
  QTreeWidgetItem* side = node != nullptr ? node->parent() : nullptr;
  FFilling = true;
  // Deleting an item takes it out of the tree, and the tree may then pick another current item.
  // FFilling holds back the reaction until the case itself is gone.
  delete node;
  FFilling = false;
  doomed->Delete();
  if (side != nullptr) {
    const bool port = side == FPortParentNode;
    SetPicture(*side, SidePicture(FNavoship->DamageStability(), port ? hhPort : hhStarboard));
  }
  // Takes up whatever item the tree has made current; a side node or none leaves no active case.
  SetActiveCase(DetCaseOf(TreeView->currentItem()));
}

void TNavoDamageStabilityDialog::SolveAllExecute() {
  // Events are handled during a solve, so a second start from within the first is refused.
  if (FNavoship == nullptr || FRunner->Running()) return;
  TNavoEdit& edit = TNavoEdit::OfShip(*FNavoship);
  // A run stopped by Abort leaves every result as it was before the run: the model goes
  // back to this step.
  TNavoUndoGroup group(edit, GetUserString(893));
  TRunnerDamageProgress progress(*FRunner, *Progressbar);
  // Starts as Cancelled, so the restoring branch is taken unless the solve hands back another
  // status.
  TNavoDamageRunStatus status = TNavoDamageRunStatus::Cancelled;
  FRunner->SetProgressBar(Progressbar);
  FRunner->Run(0, [&] { status = edit.Damage().DamageStability_SolveUnder(hhAuto, &progress, false); });
  if (status != TNavoDamageRunStatus::Cancelled) {
    // A run that wasn't cancelled is kept, and Commit is told whether it ended as Done.
    group.Commit(status == TNavoDamageRunStatus::Done);
    FViewport->Invalidate();
    UpdateMenu();
    return;
  }
  // The restore replaces the model's objects: nothing may point at the old ones.
  SetActiveCase(nullptr);
  FFilling = true;
  TreeView->clear();
  LoadCaseBox->clear();
  FFilling = false;
  FPortParentNode = FStarboardParentNode = nullptr;
  // Runs only after both lists and all held pointers are cleared; the lists are then refilled from
  // the restored objects.
  group.Cancel(true);
  UpdateLoadCases();
  UpdateDamageCases();
}

}  // namespace navo
