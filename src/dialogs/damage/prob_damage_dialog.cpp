/*
 * Runs the probabilistic damage stability window: it generates and solves damage cases, lists
 * those of one side in a tree, draws the chosen one on the tank arrangement and starts the
 * reports. Menu actions call commands on the ship or open further windows, after which the tree
 * and the enabled states are matched to the model again. Tree nodes and the active case are bare
 * pointers to cases the model holds, so the active case is dropped before a step that may release
 * them and the tree is rebuilt afterwards. A second, small window shows the counts per side and
 * the required index.
 */
#include "dialogs/damage/prob_damage_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <optional>
#include <utility>

#include "commands/edit.h"
#include "commands/damage/prob_damage_commands.h"
#include "commands/damage/prob_damage_questions.h"
#include "commands/edit/modelling_commands.h"
#include "controls/arrangement_questions.h"
#include "controls/grid_cell_binding.h"
#include "controls/string_grid.h"
#include "controls/tree_view.h"
#include "controls/user_text.h"
#include "damage/probabilistic/arrangement_prob_case.h"
#include "dialogs/damage/damage_arrangement_view.h"
#include "dialogs/damage/damage_case_choice.h"
#include "dialogs/damage/damage_tree_pictures.h"
#include "dialogs/damage/prob_bfactor_dialog.h"
#include "dialogs/damage/prob_cases_dialog.h"
#include "dialogs/damage/prob_damage_settings_dialog.h"
#include "dialogs/damage/prob_information_rows.h"
#include "dialogs/damage/prob_report_side_dialog.h"
#include "dialogs/damage/prob_solve_dialog.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "platform/qt/qt_panel.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "ship/undo_group.h"

namespace navo {

namespace {

// The tree's image numbers; the picture of a solved case is ticked.
constexpr int kSolvedImage = 0, kUnsolvedImage = 3;
// The text of the question that done asks before computed work is thrown away.
constexpr int32_t kDiscardRun = 4635;

// Group nodes carry no pointer, so they give null just as a null node does. Callers read null as
// "not a case".
TNavoProbDamageCase* CaseOf(const QTreeWidgetItem* Node) {
  return Node != nullptr ? static_cast<TNavoProbDamageCase*>(Node->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

int CaseImage(const TNavoProbDamageCase& Case) { return Case.ContainsSolution() ? kSolvedImage : kUnsolvedImage; }

// The image number is stored beside the icon because UpdateNodes compares numbers to see whether a
// node is out of date.
void SetCaseImage(QTreeWidgetItem& Node, int Image) {
  Node.setData(0, Qt::UserRole + 1, Image);
  Node.setIcon(0, DamageTreePicture(Image == kSolvedImage ? dpTicked : dpBox));
}

// The parent owns the new node, but the node only borrows the case and must be gone before the
// case is used through it after release.
QTreeWidgetItem* CaseNode(QTreeWidgetItem* Parent, TNavoProbDamageCase& Case) {
  auto* node = new QTreeWidgetItem(Parent, {QString::fromStdString(Case.GetDescription())});
  node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(&Case)));
  SetCaseImage(*node, CaseImage(Case));
  return node;
}

// A set on the centre is listed on both sides; a port or starboard set only on its own.
bool SetFits(TNavoCompartmentSide Set, TNavoHydrostaticsHeel Side) {
  return Set == csCenter || (Set == csPort && Side == hhPort) || (Set == csStarboard && Side == hhStarboard);
}

// Counts the cases that have no parent case: of five cases, two with a parent, the result is 3.
int32_t UniqueCases(const TNavoProbCaseList& Cases) {
  int32_t n = 0;
  for (const auto& c : Cases)
    if (c->ParentCase() == nullptr) ++n;
  return n;
}

// Adds up the damages on one side over all sets: two sets with 3 and 4 damages there give 7.
int32_t MinorDamages(const TNavoProbDamageStability& Prob, TNavoHydrostaticsHeel Side) {
  int32_t n = 0;
  for (const auto& set : Prob.MinorDamages()) n += static_cast<int32_t>(set->Damages(Side).size());
  return n;
}

// Minor damages are reported under the 2009 rules when they are calculated, exist and
// hold results at one of the drafts.
bool MinorDamageResultsToReport(const TNavoProbDamageStability& Prob) {
  if (Prob.Preferences().CalculationType != fcSOLAS2009 || !Prob.Preferences().CalculateMinorDamages) return false;
  if (MinorDamages(Prob, hhPort) + MinorDamages(Prob, hhStarboard) == 0) return false;
  for (const auto& set : Prob.MinorDamages())
    for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer})
      if (set->ContainsResults(d, -1)) return true;
  return false;
}

}  // namespace

TNavoProbDamStabDialog::TNavoProbDamStabDialog(QWidget* Parent) : TNavoStandardDialog(Parent, "TNavoProbDamStabDialog") {
  SetCaption(GetUserString(4636));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  MainMenu = Add<QMenuBar>("MainMenu", Panel2);
  layout->addWidget(MainMenu);
  auto* splitter = Add<QSplitter>("Splitter1", Panel2);
  layout->addWidget(splitter, 1);
  auto* left = Add<QWidget>("Panel4", splitter);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  Tree = Add<TNavoTreeView>("Tree", left);
  Tree->setColumnCount(1);
  Tree->setHeaderHidden(true);
  Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tree->setIconSize(QSize(kDamageTreePictureSize, kDamageTreePictureSize));
  // An item view receives its mouse events on its viewport, so the filter has to sit there and not
  // on the tree.
  Tree->viewport()->installEventFilter(this);
  leftLayout->addWidget(Tree, 1);
  auto* sideLabel = Add<QLabel>("Label1", left);
  sideLabel->setText(UserText(4627));
  leftLayout->addWidget(sideLabel);
  ComboBox1 = Add<QComboBox>("ComboBox1", left);
  leftLayout->addWidget(ComboBox1);
  FViewport = NewViewportReadableIn(*this);
  // The arrangement is looked up through a function because no ship is set yet here, and Prepare
  // may set another one later. Null means there is none.
  FViewportPanel = AddArrangementView(*this, splitter, *FViewport, [this]() -> TNavo2DTankArrangement* {
    return FNavoship != nullptr ? &FNavoship->ProbabilisticDamageStability().FTankArrangement : nullptr;
  });
  splitter->addWidget(FViewportPanel);
  splitter->setStretchFactor(1, 1);
  FViewport->OnRedraw = [this](TNavoViewport&) { ViewportRedraw(); };

  QMenu* general = MainMenu->addMenu(UserText(3970));
  Settings = Register(general->addAction(UserText(4638)), "Settings");
  SendResults = Register(general->addAction(UserText(4639)), "SendResults");
  QMenu* cases = MainMenu->addMenu(UserText(628));
  GenerateDamageCases = Register(cases->addAction(UserText(4608)), "GenerateDamageCases");
  ShowInformation = Register(cases->addAction(UserText(4640)), "ShowInformation");
  SolveAll = Register(cases->addAction(UserText(4612)), "SolveAll");
  cases->addSeparator();
  RemoveZeroCases = Register(cases->addAction(UserText(4641)), "RemoveZeroCases");
  ClearResults = Register(cases->addAction(UserText(4642)), "ClearResults");

  QMenu* reports = MainMenu->addMenu(UserText(4643));
  ReportResults = Register(reports->addAction(UserText(4644)), "ReportResults");
  Summary = Register(reports->addAction(UserText(4645)), "Summary");
  Totalreport = Register(reports->addAction(UserText(4646)), "Totalreport");
  ReportMinorDamages = Register(reports->addAction(UserText(4647)), "ReportMinorDamages");
  reports->addSeparator();
  ReportDamageCases = Register(reports->addAction(UserText(4648)), "ReportDamageCases");
  SubdivisionMatrix = Register(reports->addAction(UserText(4649)), "SubdivisionMatrix");
  ZoneSummary = Register(reports->addAction(UserText(4650)), "ZoneSummary");
  QMenu* view = MainMenu->addMenu(UserText(622));
  EditTankArrangement = Register(view->addAction(UserText(3528)), "EditTankArrangement");
  ViewBFactor = Register(view->addAction(UserText(4651)), "ViewBFactor");
  PrintView = Register(view->addAction(UserText(3689)), "PrintView");
  const std::pair<QAction*, TNavoProbReportKind> reportKinds[] = {
      {ReportResults, TNavoProbReportKind::Results},         {Summary, TNavoProbReportKind::Summary},
      {Totalreport, TNavoProbReportKind::Total},             {ReportMinorDamages, TNavoProbReportKind::MinorDamages},
      {ReportDamageCases, TNavoProbReportKind::DamageCases}, {SubdivisionMatrix, TNavoProbReportKind::SubdivisionMatrix},
      {ZoneSummary, TNavoProbReportKind::SummaryZones}};
  // One handler serves every report. It copies the kind, as the table ends with the constructor.
  for (const auto& [action, kind] : reportKinds)
    connect(action, &QAction::triggered, this, GuardedHandler([this, kind] { RunReport(kind); }));

  connect(Settings, &QAction::triggered, this, GuardedHandler([this] { SettingsExecute(); }));
  connect(SendResults, &QAction::triggered, this, GuardedHandler([this] {
            ProbDamage_SendResults(TNavoEdit::OfShip(*FNavoship));
            UpdateMenu();
          }));
  connect(GenerateDamageCases, &QAction::triggered, this, GuardedHandler([this] { GenerateExecute(); }));
  connect(SolveAll, &QAction::triggered, this, GuardedHandler([this] {
            ProbDamageSolveDialog(*FNavoship, this);
            // Once set, this stays set until the next Prepare, even if the results are cleared
            // later, so Cancel still asks.
            FComputed = FComputed || FNavoship->ProbabilisticDamageStability().ContainsAnyResults();
            // Only the pictures are refreshed, so the tree keeps its open groups and its current
            // node.
            UpdateNodes();
            UpdateMenu();
          }));
  connect(ShowInformation, &QAction::triggered, this, GuardedHandler([this] {
            TNavoProbDamageInformationDialog dialog(this);
            dialog.Execute(*FNavoship);
          }));
  connect(RemoveZeroCases, &QAction::triggered, this, GuardedHandler([this] {
            // The active case may be among those removed, and a redraw would then follow a pointer
            // to a released case. UpdateDamageCases below renews the nodes and the menu.
            SetActiveCase(nullptr);
            ProbDamage_RemoveCases(TNavoEdit::OfShip(*FNavoship));
            UpdateDamageCases();
          }));
  connect(ClearResults, &QAction::triggered, this, GuardedHandler([this] {
            ProbDamage_ClearResults(TNavoEdit::OfShip(*FNavoship));
            UpdateNodes();
            UpdateMenu();
          }));
  connect(EditTankArrangement, &QAction::triggered, this, GuardedHandler([this] {
            EditCaseArrangement(*FNavoship, FNavoship->ProbabilisticDamageStability().FTankArrangement, *FViewport);
            UpdateMenu();
          }));
  connect(ViewBFactor, &QAction::triggered, this, GuardedHandler([this] {
            TNavoProbDamBFactorDialog bFactors(this);
            bFactors.Execute(*FNavoship);
          }));
  connect(PrintView, &QAction::triggered, this, GuardedHandler([this] {
            TNavoEdit::OfShip(*FNavoship).Modelling().PrintViewportToReport(FViewport->ExtractBitmap(3000, 2000, true, true), "");
          }));
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) {
    // Prepare changes the index while it fills the box. Without this test each change would
    // rebuild the tree.
    if (FFilling || FNavoship == nullptr) return;
    SetActiveCase(nullptr);
    UpdateDamageCases();
  });
  // Covers changes of the current node, such as moving with the arrow keys. FFilling is handed
  // over because rebuilding the tree also moves the current node.
  FollowCurrentNode(*Tree, *this, FFilling, [this](QTreeWidgetItem* Current) { SetActiveCase(CaseOf(Current)); });
  SizeArrangementWindow(*this);
}

// Depends on the two items Prepare adds, in that order: index 0 gives 1 and index 1 gives 2.
TNavoHydrostaticsHeel TNavoProbDamStabDialog::DamageSide() const {
  return static_cast<TNavoHydrostaticsHeel>(ComboBox1->currentIndex() + 1);
}

void TNavoProbDamStabDialog::Prepare(TNavoShip& Ship) {
  // The old scope must end before the new one begins. With the assignment below alone, the new
  // scope would be built first and the old one would end after it, possibly undoing what the new
  // one had set up.
  FQuestions.reset();
  FNavoship = &Ship;
  FQuestions = std::make_unique<TNavoProbQuestionsScope>(Ship.ProbabilisticDamageStability());
  FActiveDamageCase = nullptr;
  // A fresh start has nothing computed yet, so Cancel closes without a question.
  FComputed = false;
  FFilling = true;
  ComboBox1->clear();
  ComboBox1->addItem(QString::fromStdString(GetUserString(486)));
  ComboBox1->addItem(QString::fromStdString(GetUserString(487)));
  ComboBox1->setCurrentIndex(0);
  FFilling = false;
  UpdateDamageCases();
  FViewport->ZoomExtents();
}

TNavoProbDamStabDialog::~TNavoProbDamStabDialog() {
  // The panel shows the viewport: it goes first.
  delete FViewportPanel;
}

// Draws the bare arrangement, or the arrangement with the active case on it.
void TNavoProbDamStabDialog::ViewportRedraw() {
  if (FNavoship == nullptr) return;
  TNavoShipProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  if (FActiveDamageCase == nullptr) {
    prob.FTankArrangement.Draw(*FViewport);
    return;
  }
  // Built anew for each redraw and gone after it, so no reference to the case outlives the
  // drawing.
  TNavoProbArrangementCase drawn(prob, *FActiveDamageCase);
  prob.FTankArrangement.Draw(*FViewport, drawn);
}

bool TNavoProbDamStabDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

void TNavoProbDamStabDialog::SetActiveCase(TNavoProbDamageCase* Value) {
  // Set before the viewport is told, since a redraw reads this member.
  FActiveDamageCase = Value;
  ShowChosenCase(*FViewport, Value != nullptr);
  UpdateMenu();
}

// Rebuilds the tree for the chosen side: cases grouped by the number of zones they span, then one
// group for each fitting set of minor damages. The active case is forgotten, as its node is
// deleted.
void TNavoProbDamStabDialog::UpdateDamageCases() {
  if (FNavoship == nullptr) return;
  const THourglass hourglass;
  // Clearing and filling the tree can change the current node, which must not choose a case
  // halfway through.
  FFilling = true;
  Tree->setUpdatesEnabled(false);
  Tree->clear();
  FActiveDamageCase = nullptr;
  TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  const TNavoHydrostaticsHeel side = DamageSide();
  std::vector<std::pair<int32_t, QTreeWidgetItem*>> groups;
  for (const auto& c : prob.Cases(side)) {
    QTreeWidgetItem* group = nullptr;
    // Groups stand in the order in which their zone count first appears. Cases spanning 1, 2, 1
    // and 3 zones give groups 1, 2 and 3, the first with two cases.
    for (const auto& [zones, node] : groups)
      if (zones == c->NoZones()) group = node;
    if (group == nullptr) {
      group = new QTreeWidgetItem(Tree, {QString::fromStdString(std::to_string(c->NoZones()) + " " +
                                                                GetUserString(625))});
      // A group has no picture; -1 differs from both case images.
      group->setData(0, Qt::UserRole + 1, -1);
      groups.emplace_back(c->NoZones(), group);
    }
    CaseNode(group, *c);
  }
  for (const auto& set : prob.MinorDamages()) {
    // A set that fits gets its group even when it has no damages on this side.
    if (!SetFits(set->Side(), side)) continue;
    auto* group = new QTreeWidgetItem(Tree, {QString::fromStdString(set->Description())});
    group->setData(0, Qt::UserRole + 1, -1);
    for (const auto& c : set->Damages(side)) CaseNode(group, *c);
  }
  Tree->setUpdatesEnabled(true);
  FFilling = false;
  UpdateMenu();
}

// Brings the ticks up to date after solving or clearing without rebuilding the tree. Nodes whose
// stored number already matches are left alone, and so are the groups, which hold no case.
void TNavoProbDamStabDialog::UpdateNodes() {
  for (QTreeWidgetItemIterator it(Tree); *it != nullptr; ++it)
    if (TNavoProbDamageCase* c = CaseOf(*it); c != nullptr && (*it)->data(0, Qt::UserRole + 1).toInt() != CaseImage(*c))
      SetCaseImage(**it, CaseImage(*c));
}

// Sets what can be chosen from what the model holds now. It must run after anything that changes
// cases, zones, drafts or results.
void TNavoProbDamStabDialog::UpdateMenu() {
  if (FNavoship == nullptr) return;
  const TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  const bool results = prob.ContainsAnyResults();
  // Counts both sides, so the actions stay available while the side shown has no cases.
  const size_t cases = prob.Cases(hhPort).size() + prob.Cases(hhStarboard).size() +
                       static_cast<size_t>(MinorDamages(prob, hhPort) + MinorDamages(prob, hhStarboard));
  SendResults->setEnabled(results);
  bool draftsSet = true;
  // Generating needs all three drafts: a single one that is not set disables it.
  for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer})
    draftsSet = draftsSet && prob.DraftSettings(d).DraftSet;
  GenerateDamageCases->setEnabled(draftsSet);
  SolveAll->setEnabled(cases > 0);
  RemoveZeroCases->setEnabled(cases > 0);  // as "Solve all..."
  ClearResults->setEnabled(results);
  for (QAction* a : {ReportResults, Summary, Totalreport, ZoneSummary}) a->setEnabled(results);
  ReportDamageCases->setEnabled(cases > 0);  // as "Solve all..."
  // Both sides must have zones; one side alone is not enough. The b factor window follows the same
  // condition.
  SubdivisionMatrix->setEnabled(!prob.Zones(hhPort).empty() && !prob.Zones(hhStarboard).empty());
  ViewBFactor->setEnabled(SubdivisionMatrix->isEnabled());
  ReportMinorDamages->setEnabled(MinorDamageResultsToReport(prob));
}

void TNavoProbDamStabDialog::RunReport(TNavoProbReportKind Kind) {
  // Arguments are evaluated before the call, so the side is asked for before the report command
  // starts.
  ProbDamage_Report(TNavoEdit::OfShip(*FNavoship), Kind, ProbReportSideChoice(*FNavoship, this));
  UpdateMenu();
}

// Opens the settings inside an undo group, so that everything changed while that window is open
// can be taken back as one on Cancel.
void TNavoProbDamStabDialog::SettingsExecute() {
  TNavoProbDamSettingsDialog dialog(parentWidget());
  // Must be opened before the settings window runs, or changes made there would fall outside the
  // group.
  TNavoUndoGroup group(TNavoEdit::OfShip(*FNavoship), GetUserString(557));
  if (dialog.Execute(*FNavoship, 0)) {
    // The window's own step holds the change: a step of its own here would let Undo
    // later stop in the middle of the window's run.
    group.Commit(false);
  } else {
    // The restore rebuilds the model's objects: the viewport lets go of the active case
    // before the old nodes, which point at released cases, are replaced.
    SetActiveCase(nullptr);
    group.Cancel(true);
    UpdateDamageCases();
  }
  // Runs after OK as well, where nothing above has rebuilt the tree.
  if (FNavoship->ProbabilisticDamageStability().ShowRecalculateWarning()) UpdateDamageCases();
  UpdateMenu();
}

void TNavoProbDamStabDialog::GenerateExecute() {
  TNavoProbDamageCasesDialog options(this);
  // Has to come before Execute, which sizes the zone grid from the boundaries loaded here.
  options.Preset(*FNavoship);
  if (!options.Execute(*FNavoship)) return;
  // Reached only on OK. The options are stored before generating, because the command is given
  // only the ship and not this window.
  options.WriteBack();
  // Generating may replace the cases, so the active one is let go first.
  SetActiveCase(nullptr);
  // Only a successful run makes Cancel ask later, but the tree is rebuilt in either case.
  if (ProbDamage_Generate(TNavoEdit::OfShip(*FNavoship))) FComputed = true;
  UpdateDamageCases();
}

// Does the work that needs the window on screen: the recalculation warning, the zoom to the real
// size and the offer of a default layout.
void TNavoProbDamStabDialog::FormShow() {
  TNavoStandardDialog::FormShow();
  if (FNavoship == nullptr) return;
  TNavoShipProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  if (prob.ShowRecalculateWarning()) UpdateDamageCases();
  // The viewport has its size now: the arrangement fills it.
  FViewport->ZoomExtents();
  // Without tanks there is nothing to lay out, so nothing to ask.
  if (prob.FTankArrangement.NumberOfViews() > 0 || FNavoship->TankList().NumberOfTanks() == 0) return;
  // A refusal leaves the arrangement without views, so the question comes again the next time the
  // window is shown.
  if (!AskForDefaultLayout()) return;
  std::vector<TNavoTank*> tanks;
  prob.AssembleTanks(tanks);
  prob.FTankArrangement.SetDefaultViews(tanks);
  // The new views change what there is to show, so the earlier zoom no longer fits.
  FViewport->ZoomExtents();
}

// Catches left presses in the tree to tell a press on the picture from one on the text. The event
// is always passed on to the base class, not swallowed.
bool TNavoProbDamStabDialog::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == Tree->viewport() && Event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(Event);
    const QPoint at = mouse->position().toPoint();
    // The position is relative to the viewport, which is what itemAt expects. Other buttons and
    // presses on empty space give no node.
    QTreeWidgetItem* node = mouse->button() == Qt::LeftButton ? Tree->itemAt(at) : nullptr;
    if (node != nullptr) RunGuarded([&] { TreePress(node, Tree->OnNodePicture(node, at)); });
  }
  return TNavoStandardDialog::eventFilter(Watched, Event);
}

// Chooses the pressed case, and a press on its picture also opens its report. A press on the node
// that is already current does not change the current node, so it has to be handled here. Groups
// are ignored.
void TNavoProbDamStabDialog::TreePress(QTreeWidgetItem* Node, bool OnPicture) {
  TNavoProbDamageCase* pressed = CaseOf(Node);
  if (pressed == nullptr || FNavoship == nullptr) return;
  SetActiveCase(pressed);
  if (OnPicture) ProbDamage_CaseReport(TNavoEdit::OfShip(*FNavoship), *pressed);
}

// Qt's accept and reject both end here, so closing with Escape is asked about too. Returning
// without the base call keeps the window open.
void TNavoProbDamStabDialog::done(int Result) {
  // Generated cases and results may have taken hours: Cancel throws them away only when
  // the user says so.
  if (Result != mrOk && FComputed &&
      MessageDialog(GetUserString(kDiscardRun), mtConfirmation, ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return;
  TNavoStandardDialog::done(Result);
}

// ---- information ----

TNavoProbDamageInformationDialog::TNavoProbDamageInformationDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoProbDamageInformationDialog") {
  SetCaption(GetUserString(4652));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  Grid = Add<TNavoStringGrid>("Grid", Panel2);
  layout->addWidget(Grid);
  Grid->SetColCount(ColumnCount<TNavoProbInfoColumn>());
  Grid->SetRowCount(ColumnIndex(TNavoProbInfoRow::Count));
  Grid->SetFixedCols(0);
  Grid->SetFixedRows(1);
  // The shares add up to 0.99, just under the full width.
  const float widths[] = {0.30f, 0.23f, 0.23f, 0.23f};
  for (int32_t i = 0; i < 4; ++i) Grid->SetColWidthFraction(i, widths[i]);
  // The grid asks for every cell when it needs it and no text is stored, so Prepare only has to
  // repaint.
  BindGridCells(*Grid, [this](int32_t Col, int32_t Row) { return Cell(Col, Row); });
  // The counts keep the grid's own editing rule, and so its white cells.
  Grid->OnAllowEditEvent = nullptr;
  resize(520, 200);
}

// Counts everything afresh at each call, for both sides, so the grid cannot show outdated numbers
// after a repaint.
TNavoGridCell TNavoProbDamageInformationDialog::Cell(int32_t Col, int32_t Row) const {
  const TNavoProbInfoColumn column = ColumnAt<TNavoProbInfoColumn>(Col);
  const TNavoProbInfoRow row = ProbInfoRowAt(Row);
  TNavoProbInfoRows rows;
  if (FNavoship != nullptr) {
    const TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
    const auto counts = [&](TNavoHydrostaticsHeel Side) {
      return TNavoProbInfoCounts{static_cast<int32_t>(prob.Zones(Side).size()),
                                 static_cast<int32_t>(prob.Cases(Side).size()), UniqueCases(prob.Cases(Side)),
                                 MinorDamages(prob, Side)};
    };
    // The index text is left empty here and filled on the next line, with the number of decimals
    // from the preferences.
    rows = TNavoProbInfoRows{counts(hhPort), counts(hhStarboard), {}};
    FormatValue(prob.Preferences().Decimals, rows.RequiredIndex, prob.Rules().RequiredIndex());
  }
  TNavoGridCell cell = rows.Cell(column, row);
  // Without a ship the counts would be made-up zeros, so the text is removed while the rest of the
  // cell is kept.
  if (FNavoship == nullptr) cell.Text.clear();
  return cell;
}

std::string TNavoProbDamageInformationDialog::CellText(int32_t Col, int32_t Row) const { return Cell(Col, Row).Text; }

void TNavoProbDamageInformationDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  Grid->update();
}

bool TNavoProbDamageInformationDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  return ShowModal() == mrOk;
}

}  // namespace navo
