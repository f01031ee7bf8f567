#include "dialogs/loading/load_cases_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "commands/edit.h"
#include "commands/loading/loading_commands.h"
#include "controls/calculation_runner.h"
#include "controls/dialog_tool_bar.h"
#include "controls/grid_with_note.h"
#include "controls/progress_bar.h"
#include "controls/string_grid.h"
#include "controls/tool_bar_rows.h"
#include "controls/user_text.h"
#include "foundation/file_buffer.h"
#include "dialogs/loading/load_case_settings_dialog.h"
#include "loading/unused_items.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/draft_mark.h"
#include "model/preferences.h"
#include "model/project_settings.h"
#include "model/stored_records.h"
#include "model/weight_group.h"
#include "model/wind_silhouette.h"
#include "platform/qt/qt_panel.h"
#include "platform/qt/qt_scroll_bar.h"
#include "render/viewport.h"
#include "ship/ship.h"
#include "ship/ship_loading.h"

namespace navo {

namespace {

// Percent of the editor's width the items, the totals and the equilibrium get at first.
constexpr int kItemsShare = 58;

// The height that shows every row of Grid, and its scroll bar should the columns need one.
int AllRowsHeight(TNavoStringGrid& Grid) {
  int height = 2 * Grid.frameWidth() + Grid.horizontalScrollBar()->sizeHint().height();
  for (int32_t r = 0; r < Grid.RowCount(); ++r) height += Grid.RowHeights(r) + 1;
  return height;
}

}  // namespace

// What the editor takes over while it is open and gives back when it ends.
struct TNavoLoadCasesDialog::TSavedHandlers {
  std::function<void(TNavoLoadCase*, bool)> OnSolve;
  // The settings dialog the cases ask for: the editor's own while none is given.
  std::unique_ptr<TNavoLoadCaseSettingsWindows> Settings;
  TNavoLoadCaseSettingsDialog* PreviousSettings = nullptr;
  // The model's record as the editor opened on it: what tells whether Cancel would
  // throw work away.
  std::vector<uint8_t> Record;
};

namespace {

std::vector<uint8_t> ModelRecord(TNavoShip& Ship) {
  TNavoFileBuffer buffer;
  TNavoEdit::OfShip(Ship).WriteModelRecord(buffer);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

}  // namespace

TNavoLoadCasesDialog::TNavoLoadCasesDialog(QWidget* Parent) : TNavoForm("TNavoLoadCasesDialog", Parent) { Build(); }

TNavoLoadCasesDialog::~TNavoLoadCasesDialog() {
  Finish();
  // The panel shows the viewport and the viewport holds the bars: both let go first.
  delete ViewportPanel;
  FViewport->SetHorScrollbar(nullptr);
  FViewport->SetVertScrollbar(nullptr);
}

QAction* TNavoLoadCasesDialog::AddAction(QToolBar* Bar, const std::string& Name, const std::string& Caption,
                                         bool Checkable) {
  QAction* action = AddFormAction(*this, Bar, {Name, Caption, "", Checkable}, TNavoActionListing::InForm);
  FActions[Name] = action;
  return action;
}

QAction* TNavoLoadCasesDialog::Action(const std::string& Name) const {
  const auto at = FActions.find(Name);
  return at != FActions.end() ? at->second : nullptr;
}

void TNavoLoadCasesDialog::Build() {
  SetCaption(GetUserString(4828));
  auto* layout = new QVBoxLayout(this);
  auto* bar1 = Add<QToolBar>("ToolBar1");
  LoadcaseBox = Add<QComboBox>("LoadcaseBox");
  // Wide enough for the names cases are given ("Departure, full"); longer ones widen it.
  LoadcaseBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  LoadcaseBox->setMinimumContentsLength(16);
  LoadcaseBox->setMaximumWidth(360);
  bar1->addWidget(LoadcaseBox);
  Edit1 = Add<QLineEdit>("Edit1");
  Edit1->setMinimumWidth(160);
  bar1->addWidget(Edit1);
  ComboBox1 = Add<QComboBox>("ComboBox1");
  bar1->addWidget(ComboBox1);
  AddAction(bar1, "NewLoadcase", GetUserString(304));
  AddAction(bar1, "DeleteLoadCase", GetUserString(3395));
  AddAction(bar1, "CopyLoadCase", GetUserString(4829));
  AddAction(bar1, "OrderLoadCases", GetUserString(4830));
  AddAction(bar1, "EditSettings", GetUserString(4831));
  AddAction(bar1, "AddUnusedTanks", GetUserString(4832));
  AddAction(bar1, "EditWeightGroups", GetUserString(4833));
  AddAction(bar1, "EditLightShip", GetUserString(347));
  AddAction(bar1, "EditWeightList", GetUserString(4834));
  AddAction(bar1, "ModelCranes", GetUserString(4714));
  AddAction(bar1, "GeneralArrangement", GetUserString(4835));
  AddAction(bar1, "SolveLoadCase", GetUserString(4836));
  AddAction(bar1, "SolveBendingMoment", GetUserString(490));
  AddAction(bar1, "SolveMultipleCases", GetUserString(4837));
  AddAction(bar1, "ShowReport", GetUserString(4838));
  AddAction(bar1, "Abort", GetUserString(521));
  AddToolBarRows(bar1, layout);
  auto* bar2 = Add<QToolBar>("LoadicatorToolbar");
  AddAction(bar2, "ExportLoadCase", GetUserString(3622));
  AddAction(bar2, "ImportLoadCase", GetUserString(2156));
  AddAction(bar2, "DeadweightCheck", GetUserString(455) + "...")->setToolTip(UserText(4840));
  AddAction(bar2, "DefaultLoadCase", GetUserString(794), true);
  AddAction(bar2, "LockLoadcase", GetUserString(4841), true);
  AddAction(bar2, "LockAll", GetUserString(4842));
  AddAction(bar2, "UnlockAll", GetUserString(4843));
  AddAction(bar2, "KelvanoidSummary", GetUserString(360));
  ComboBox2 = Add<QComboBox>("ComboBox2");
  bar2->addWidget(ComboBox2);
  BuildMoveableObjectMenu(bar2);
  AddToolBarRows(bar2, layout);

  auto* split = new QSplitter(Qt::Horizontal, this);
  auto* left = new QSplitter(Qt::Vertical, split);
  Grid = Add<TNavoStringGrid>("Grid", left);
  auto* bottom = new QWidget(left);
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  Totals = Add<TNavoStringGrid>("Totals", bottom);
  const TNavoGridWithNote equilibrium = AddGridWithNote(*this, "NavoStringGrid1", "MaxVCGLabel", bottom);
  NavoStringGrid1 = equilibrium.Grid;
  MaxVCGLabel = equilibrium.Note;
  bottomLayout->addWidget(Totals);
  bottomLayout->addWidget(equilibrium.Panel);
  CraneGrid = Add<TNavoStringGrid>("CraneGrid", left);
  // The totals keep the height of their rows (their minimum, set below); the items take
  // what the window gains, the cranes a little of it.
  left->setStretchFactor(0, 4);
  left->setStretchFactor(1, 0);
  left->setStretchFactor(2, 1);
  left->setSizes({600, 1, 150});
  auto* right = new QWidget(split);
  BuildSolutionPanel(right);
  // The items' dozen columns and the totals beside the equilibrium need the larger share.
  split->setStretchFactor(0, 4);
  split->setStretchFactor(1, 3);
  layout->addWidget(split, 1);
  // Values and headers are shown whole: a column too narrow for them widens.
  for (TNavoStringGrid* grid : findChildren<TNavoStringGrid*>()) grid->SetFitTexts(true);

  auto* panel = Add<QFrame>("Panel1");
  auto* panelLayout = new QHBoxLayout(panel);
  ProgressBar = Add<TNavoProgressBar>("ProgressBar", panel);
  OKButton = Add<QToolButton>("OKButton", panel);
  OKButton->setText(UserText(4774));
  CancelButton = Add<QToolButton>("CancelButton", panel);
  CancelButton->setText(UserText(4775));
  panelLayout->addWidget(ProgressBar, 1);
  panelLayout->addWidget(OKButton);
  panelLayout->addWidget(CancelButton);
  layout->addWidget(panel);

  FRunner = std::make_unique<TNavoCalculationRunner>(this, Action("Abort"));
  FRunner->SetProgressBar(ProgressBar);
  // While a solve runs nothing may change the model or close the editor: a deleted case
  // would be the one being solved.
  for (const auto& [name, action] : FActions)
    if (name != "Abort") FRunner->Lock(action);
  for (QWidget* w : std::initializer_list<QWidget*>{OKButton, CancelButton, Grid, CraneGrid, LoadcaseBox, Edit1,
                                                    ComboBox1, ComboBox2, ViewportPanel})
    FRunner->Lock(w);
  connect(OKButton, &QToolButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(CancelButton, &QToolButton::clicked, this, [this] { SetModalResult(mrCancel); });
  BindItemGrid();
  BindCraneGrid();
  BindSolutionGrids();
  BindActions();
  BindViewActions();
  // The totals and the hydrostatics under the items show all their rows.
  FitSummaryPanes();
  resize(1100, 700);
  split->setSizes({width() * kItemsShare / 100, width() * (100 - kItemsShare) / 100});
}

void TNavoLoadCasesDialog::FitSummaryPanes() {
  // The label under the equilibrium, when shown, takes its lines below the grid's rows.
  const int label = MaxVCGLabel->isVisibleTo(this)
                        ? MaxVCGLabel->heightForWidth(std::max(NavoStringGrid1->width(), 200)) +
                              NavoStringGrid1->parentWidget()->layout()->spacing()
                        : 0;
  Totals->parentWidget()->setMinimumHeight(std::max(AllRowsHeight(*Totals), AllRowsHeight(*NavoStringGrid1) + label));
}

// The picture follows the size of its page.
void TNavoLoadCasesDialog::FormResize() { DrawGZPicture(); }

bool TNavoLoadCasesDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  if (QScreen* screen = QGuiApplication::primaryScreen()) resize(OpeningSize(screen->availableGeometry().size()));
  PageControl->setCurrentIndex(1);
  int32_t result = mrCancel;
  try {
    result = ShowModal();
  } catch (...) {
    Finish();
    throw;
  }
  Finish();
  return result == mrOk;
}

QSize TNavoLoadCasesDialog::OpeningSize(const QSize& Screen) const {
  return {std::max(width(), static_cast<int>(std::lround(0.75 * Screen.width()))),
          std::max(height(), static_cast<int>(std::lround(0.75 * Screen.height())))};
}

void TNavoLoadCasesDialog::Prepare(TNavoShip& Ship) {
  FNavoship = &Ship;
  TNavoLoadCaseList& list = Ship.LoadCases();
  FSaved = std::make_unique<TSavedHandlers>();
  FSaved->OnSolve = std::move(list.OnSolveLoadcase);
  list.OnSolveLoadcase = [this](TNavoLoadCase* Sender, bool Done) { OnSolveLoadCase(Sender, Done); };
  FSaved->PreviousSettings = Ship.Loading().SettingsDialog;
  if (FSaved->PreviousSettings == nullptr) {
    FSaved->Settings = std::make_unique<TNavoLoadCaseSettingsWindows>(this);
    Ship.Loading().SettingsDialog = FSaved->Settings.get();
  }
  FPrepared = true;
  FViewport->SetColor(Ship.Preferences().ViewportColor());
  ComboBox2->clear();
  for (int32_t i = 0; i < Ship.ProjectSettings().CriteriaCount(); ++i)
    ComboBox2->addItem(QString::fromStdString(Ship.ProjectSettings().Criteria(i)->FDescription));
  FClipboardObject = nullptr;
  FCollapsed.assign(static_cast<size_t>(Ship.NumberOfWeightGroups()), false);
  ComboBox1->clear();
  ComboBox1->addItem(QString::fromStdString(GetUserString(447)));
  for (int32_t i = 0; i < Ship.NumberOfWindSilhouettes(); ++i)
    ComboBox1->addItem(QString::fromStdString(Ship.GetWindSilhouette(i)->ShownName()));
  SetComboDropDownWidth(ComboBox1, ComboBox1->width());
  UpdateCriteria();
  UpdateLoadCases();
  FViewport->ZoomExtents();
  UpdateMenu();
  FSaved->Record = ModelRecord(Ship);
}

bool TNavoLoadCasesDialog::ModelChanged() const {
  return FPrepared && FNavoship != nullptr && ModelRecord(*FNavoship) != FSaved->Record;
}

void TNavoLoadCasesDialog::done(int Result) {
  // Cases, items and cranes typed in the editor go with Cancel: only when the user says so.
  if (Result != mrOk && ModelChanged() &&
      MessageDialog(GetUserString(599) + "?", mtConfirmation, ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return;
  TNavoForm::done(Result);
}

void TNavoLoadCasesDialog::Finish() {
  if (!FPrepared || FNavoship == nullptr) return;
  FPrepared = false;
  FNavoship->LoadCases().OnSolveLoadcase = std::move(FSaved->OnSolve);
  FNavoship->Loading().SettingsDialog = FSaved->PreviousSettings;
}

void TNavoLoadCasesDialog::FormShow() { CheckHiddenGroups(); }

void TNavoLoadCasesDialog::CheckHiddenGroups() {
  if (FNavoship == nullptr) return;
  std::vector<TNavoLoadCaseItem*> items;
  if (!TNavoEdit::OfShip(*FNavoship).Loading().Loadcases_CheckHiddenGroups(items)) return;
  std::string names, line;
  std::set<const TNavoWeightGroup*> seen;
  for (TNavoLoadCaseItem* item : items) {
    TNavoWeightGroup* group = item->WeightGroup();
    if (group == nullptr || !seen.insert(group).second) continue;
    std::string name = group->Description();
    if (!line.empty()) name = ", " + name;
    if (!line.empty() && line.size() + name.size() > 90) {
      names += line + "\n";
      line.clear();
      name = name.substr(2);
    }
    line += name;
  }
  names += line;
  MessageDialog(std::to_string(items.size()) + " " + GetUserString(659) + "\n\n(" + names + ")", mtWarning,
                ButtonSet({mbOK}), 0);
}

TNavoLoadCase* TNavoLoadCasesDialog::ActiveLoadcase() const {
  if (FNavoship == nullptr) return nullptr;
  const int index = LoadcaseBox->currentIndex();
  return index >= 0 ? FNavoship->LoadCases().GetLoadCase(index) : nullptr;
}

void TNavoLoadCasesDialog::SetActiveLoadcase(TNavoLoadCase* Value) {
  if (FNavoship == nullptr) return;
  const int32_t index = FNavoship->LoadCases().IndexOfLoadCase(Value);
  if (Value != nullptr && index >= 0) Value->SetActive(true);
  {
    const QSignalBlocker block(LoadcaseBox);
    LoadcaseBox->setCurrentIndex(index);
  }
  UpdateActiveLoadcase();
  UpdateCriteria();
  FViewport->ZoomExtents();
  UpdateMenu();
}

void TNavoLoadCasesDialog::UpdateLoadCases() {
  const TNavoLoadCaseList& list = FNavoship->LoadCases();
  int index = LoadcaseBox->currentIndex();
  {
    const QSignalBlocker block(LoadcaseBox);
    LoadcaseBox->clear();
    for (int32_t i = 0; i < list.NumberOfLoadCases(); ++i)
      LoadcaseBox->addItem(QString::fromStdString(list.GetLoadCase(i)->Description()));
    if (index < 0 || index >= list.NumberOfLoadCases()) {
      index = list.NumberOfLoadCases() - 1;
      for (int32_t i = 0; i < list.NumberOfLoadCases(); ++i)
        if (list.GetLoadCase(i)->Active()) {
          index = i;
          break;
        }
    }
    LoadcaseBox->setCurrentIndex(index);
  }
  SetComboDropDownWidth(LoadcaseBox, LoadcaseBox->width());
  UpdateActiveLoadcase();
}

void TNavoLoadCasesDialog::UpdateActiveLoadcase() {
  TNavoLoadCase* lc = ActiveLoadcase();
  const QSignalBlocker block1(ComboBox1), block2(ComboBox2);
  if (lc != nullptr) {
    lc->SortItems();
    FillRows();
    ComboBox1->setCurrentIndex(std::clamp(lc->WindSilhouetteIndex() + 1, 0, ComboBox1->count() - 1));
    Grid->SetAllowInsert(true);
    FillCraneRows();
    Edit1->setText(QString::fromStdString(lc->Description()));
    lc->SetActive(true);
    ComboBox2->setCurrentIndex(lc->DefaultCriteriaIndex() < ComboBox2->count() ? lc->DefaultCriteriaIndex() : -1);
    ComboBox2->setEnabled(!lc->Locked());
  } else {
    Grid->SetRowCount(1);
    FillCraneRows();
    Grid->SetAllowInsert(false);
    Edit1->clear();
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEnabled(false);
  }
  Grid->viewport()->update();
  RepaintTotals();
  UpdateCriteria();
  OnSolveLoadCase(lc, true);
}

// The view shows the items: every change of them draws it again.
void TNavoLoadCasesDialog::Refresh() {
  FViewport->Invalidate();
  update();
}

bool TNavoLoadCasesDialog::Solving() const { return FRunner->Running(); }

void TNavoLoadCasesDialog::UpdateMenu() {
  // A solve's events may ask for the menu; the runner keeps it locked and puts it back.
  if (FNavoship == nullptr || FRunner->Running()) return;
  TNavoLoadCase* lc = ActiveLoadcase();
  const TNavoLoadCaseList& list = FNavoship->LoadCases();
  const bool active = lc != nullptr;
  const auto enable = [this](const char* Name, bool Value) {
    if (QAction* a = Action(Name)) a->setEnabled(Value);
  };
  for (const char* name : {"LockLoadcase", "DefaultLoadCase", "DeleteLoadCase", "SolveLoadCase",
                           "CopyLoadCase", "SolveBendingMoment", "EditSettings"})
    enable(name, active);
  Action("LockLoadcase")->setChecked(active && lc->Locked());
  Action("DefaultLoadCase")->setChecked(active && lc->Default());
  const int32_t count = list.NumberOfLoadCases();
  enable("ExportLoadCase", count > 0);
  enable("ImportLoadCase", true);
  // The check fits the waterline through the readings of at least two marks.
  int32_t marks = 0;
  const TNavoProjectSettings& project = FNavoship->ProjectSettings();
  for (int32_t i = 0; i < project.NumberOfDraftMarks(); ++i)
    if (project.DraftMark(i)->FEnabled) ++marks;
  enable("DeadweightCheck", active && marks > 1);
  enable("KelvanoidSummary", count > 0);
  enable("SolveMultipleCases", count > 1);
  enable("EditLightShip", true);
  enable("EditWeightList", true);
  enable("ModelCranes", active);
  enable("OrderLoadCases", count > 1);
  enable("NewLoadcase", true);
  bool anyLocked = false, anyUnlocked = false;
  for (int32_t i = 0; i < count; ++i) (list.GetLoadCase(i)->Locked() ? anyLocked : anyUnlocked) = true;
  enable("LockAll", anyUnlocked);
  enable("UnlockAll", anyLocked);
  enable("ShowReport", active && lc->Solved());
  enable("AddUnusedTanks", active && FNavoship->TankList().NumberOfTanks() > 0);
  enable("GeneralArrangement", active);
  enable("Abort", FRunner->Running());
  UpdateViewMenu();
}

}  // namespace navo
