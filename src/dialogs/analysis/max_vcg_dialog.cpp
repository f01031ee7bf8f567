/*
 * Runs a modal window that takes a draft range, a trim range, a heel side and a choice of wind
 * silhouettes, and turns them into a limiting VCG report. Prepare must come first, because it
 * stores the ship that the calculation works on and fills the silhouette list. Calculate then
 * gathers the inputs into one request, runs it through FRunner with progress and abort, and shows
 * the report while the window stays open. OK only checks the values and closes; the Execute
 * overload that takes settings copies them back afterwards.
 */
#include "dialogs/analysis/max_vcg_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "commands/report_display.h"
#include "controls/calculation_runner.h"
#include "controls/check_list_box.h"
#include "controls/commit_edit.h"
#include "controls/dialog_tool_bar.h"
#include "controls/num_input.h"
#include "controls/progress_bar.h"
#include "controls/rule_checked_input.h"
#include "controls/typed_range.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "loading/load_case_list.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "ship/ship.h"
#include "stability/engine_stability_hydrostatics.h"
#include "stability/limiting_vcg.h"
#include "stability/limiting_vcg_report.h"
#include "stability/model_criterion_section.h"

namespace navo {

namespace {

// The project's first criteria set; null when there is none (or only its name is kept).
TNavoCriterionSection* ProjectSection(TNavoShip& Ship) {
  const TNavoProjectSettings& project = Ship.ProjectSettings();
  if (project.CriteriaCount() == 0) return nullptr;
  // The first set alone is looked at. The cast gives null for a stored entry of another type, so
  // the caller needs a single null check for both cases.
  const auto* stored = dynamic_cast<const TNavoModelCriterionSection*>(project.Criteria(0));
  return stored != nullptr ? stored->Section() : nullptr;
}

}  // namespace

TNavoMaxVCGDialog::TNavoMaxVCGDialog(QWidget* Parent) : TNavoMaxVCGDialog(Parent, "TNavoMaxVCGDialog", true) {}

// Both windows are built here. WithSilhouettes picks the caption and decides whether the check box
// and the silhouette list stay visible.
TNavoMaxVCGDialog::TNavoMaxVCGDialog(QWidget* Parent, const std::string& ClassName, bool WithSilhouettes)
    : TNavoForm(ClassName, Parent) {
  Build(WithSilhouettes);
}

TNavoMaxVCGDialog::~TNavoMaxVCGDialog() = default;

void TNavoMaxVCGDialog::Build(bool WithSilhouettes) {
  SetCaption(GetUserString(WithSilhouettes ? 4280 : 4281));
  auto* layout = new QVBoxLayout(this);
  auto* toolBar = Add<QToolBar>("ToolBar1");
  Calculate = AddFormAction(*this, toolBar, {"Calculate", GetUserString(4678), GetUserString(4256)},
                            TNavoActionListing::InForm);
  Abort = AddFormAction(*this, toolBar, {"Abort", GetUserString(521), GetUserString(4282)}, TNavoActionListing::InForm);
  Register(toolBar->widgetForAction(Calculate), "ToolButton1");
  Register(toolBar->widgetForAction(Abort), "ToolButton2");
  layout->addWidget(toolBar);

  auto* grid = new QGridLayout();
  const QString captions[6] = {UserText(4284) + " ", UserText(4285), UserText(4286),
                               UserText(4287),       UserText(4288), UserText(4289)};
  const char* labelNames[6] = {"Label1", "Label3", "Label4", "Label5", "Label7", "Label9"};
  const char* unitNames[6] = {"Label2", "Label11", "Label10", "Label6", "Label8", "Label12"};
  // Addresses of the member pointers, so that the loop below can set Edit1 to Edit6 as it creates
  // them. The order must match the captions and the label names.
  TNavoNumInput** edits[6] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6};
  for (int i = 0; i < 6; ++i) {
    auto* label = Add<QLabel>(labelNames[i]);
    label->setText(captions[i]);
    TNavoNumInput* edit = Add<TNavoNumInput>("Edit" + std::to_string(i + 1));
    edit->SetDecimals(3);
    if (i < 3) edit->SetAlignment(taRightJustify);
    *edits[i] = edit;
    FUnitLabels[i] = Add<QLabel>(unitNames[i]);
    // Two blocks of three rows, each block three columns wide for caption, input and unit. For
    // example, i = 4 gives row 1 and column 3, so Edit5 sits in column 4 and its unit label in
    // column 5.
    const int row = i % 3, column = (i / 3) * 3;
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    grid->addWidget(FUnitLabels[i], row, column + 2);
  }
  FHeelLabel = Add<QLabel>("_Label5");
  FHeelLabel->setText(UserText(4290));
  ComboBox1 = Add<QComboBox>("ComboBox1");
  ComboBox1->addItems({UserText(4943), UserText(4944)});
  ComboBox1->setCurrentIndex(0);
  grid->addWidget(FHeelLabel, 3, 0);
  grid->addWidget(ComboBox1, 3, 1);
  CheckBox1 = Add<QCheckBox>("CheckBox1");
  CheckBox1->setText(UserText(4291));
  grid->addWidget(CheckBox1, 3, 3, 1, 3);
  layout->addLayout(grid);
  CheckListBox = Add<TNavoCheckListBox>("CheckListBox");
  layout->addWidget(CheckListBox, 1);
  // The widgets are hidden but still created, because Prepare, Store and CalculateExecute use them
  // without a null check.
  if (!WithSilhouettes) {
    CheckBox1->hide();
    CheckListBox->hide();
  }

  // The progress bar and the two buttons are children of this panel without a layout of their own,
  // so FormResize has to place them.
  FPanel1 = Add<QFrame>("Panel1");
  FPanel1->setMinimumHeight(30);
  ProgressBar = Add<TNavoProgressBar>("ProgressBar", FPanel1);
  ProgressBar->SetPosition(0);
  OKButton = Add<QToolButton>("OKButton", FPanel1);
  OKButton->setText(UserText(4774));
  OKButton->setToolTip(UserText(4205));
  CancelButton = Add<QToolButton>("CancelButton", FPanel1);
  CancelButton->setText(UserText(4775));
  CancelButton->setToolTip(UserText(4206));
  layout->addWidget(FPanel1);

  // Created after the toolbar and the bottom panel, since it is given Abort, the buttons and the
  // progress bar.
  FRunner = std::make_unique<TNavoCalculationRunner>(this, Abort);
  FRunner->Lock(Calculate);
  FRunner->Lock(OKButton);
  FRunner->Lock(CancelButton);
  FRunner->SetProgressBar(ProgressBar);
  connect(Calculate, &QAction::triggered, this, GuardedHandler([this] { CalculateExecute(); }));
  // The order matters: the commit runs first, so that ValuesAccepted tests the newly typed value.
  connect(OKButton, &QToolButton::clicked, this, [this] {
    // A value typed without leaving its field counts (or holds OK back with its message).
    if (CommitFocusedEdit(this) && ValuesAccepted()) SetModalResult(mrOk);
  });
  connect(CancelButton, &QToolButton::clicked, this, [this] { SetModalResult(mrCancel); });
  resize(560, 400);
}

// Tests the six inputs in turn against the rules of the project settings they correspond to, and
// stops at the first one refused. Each value is judged by itself; the start, end and step are not
// compared with one another here.
bool TNavoMaxVCGDialog::ValuesAccepted() {
  using TSettings = TNavoProjectSettingsValues;
  const std::pair<TNavoNumInput*, float TSettings::*> fields[] = {
      {Edit1, &TSettings::FMaxVCGStartDraft}, {Edit2, &TSettings::FMaxVCGEndDraft},
      {Edit3, &TSettings::FMaxVCGDraftStep},  {Edit4, &TSettings::FMaxVCGStartTrim},
      {Edit5, &TSettings::FMaxVCGEndTrim},    {Edit6, &TSettings::FMaxVCGTrimStep}};
  for (const auto& [input, member] : fields)
    if (!InputAcceptedByRule(*input, ProjectSettingRule(member))) return false;
  return true;
}

// Places the controls from right to left, as each position depends on the one before. With a panel
// 560 wide and buttons 80 wide, Cancel goes to 475, OK to 395, and the bar runs from 5 to 385,
// which leaves a gap of 10. The lower limit of 10 keeps the bar's width positive in a very narrow
// window.
void TNavoMaxVCGDialog::FormResize() {
  const int top = (FPanel1->height() - OKButton->height()) / 2;
  CancelButton->move(FPanel1->width() - CancelButton->width() - 5, top);
  OKButton->move(CancelButton->x() - OKButton->width(), top);
  ProgressBar->setGeometry(5, top, std::max(OKButton->x() - 15, 10), OKButton->height());
}

// Leaves the six number inputs as they are. The list is cleared first, so a second call does not
// double its rows.
void TNavoMaxVCGDialog::Prepare(TNavoShip& Navoship) {
  FNavoship = &Navoship;
  std::string unit;
  LengthUnitLabel(Navoship.ProjectSettings().ProjectUnits(), unit);
  for (QLabel* label : FUnitLabels) label->setText(QString::fromStdString(unit));
  CheckListBox->clear();
  for (int32_t i = 0; i < Navoship.NumberOfWindSilhouettes(); ++i) {
    TNavoWindSilhouette* s = Navoship.GetWindSilhouette(i);
    // Each row carries the plain pointer to its silhouette, which CalculateExecute casts back to
    // the same type. The silhouettes must therefore outlive the rows.
    CheckListBox->AddItem(s->ShownName(), s->Selected(), QVariant::fromValue(static_cast<void*>(s)));
  }
}

bool TNavoMaxVCGDialog::Execute(TNavoShip& Navoship) {
  Prepare(Navoship);
  return ShowModal() == mrOk;
}

// The shorter Prepare has to run first, because it rebuilds the silhouette rows whose check marks
// are then overwritten from the settings.
void TNavoMaxVCGDialog::Prepare(TNavoShip& Navoship, const TNavoAnalysisSettings& Settings) {
  Prepare(Navoship);
  FHeelLabel->setText(QString::fromStdString(GetUserString(485)));
  ComboBox1->clear();
  ComboBox1->addItems({QString::fromStdString(GetUserString(486)), QString::fromStdString(GetUserString(487))});
  // No side stored (or one the box does not hold) leaves it without a choice.
  ComboBox1->setCurrentIndex(Settings.HeelSide >= 0 && Settings.HeelSide < ComboBox1->count() ? Settings.HeelSide : -1);
  const float values[6] = {Settings.StartDraft, Settings.EndDraft, Settings.DraftStep,
                           Settings.StartTrim,  Settings.EndTrim,  Settings.TrimStep};
  TNavoNumInput* edits[6] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
  // A stored value that is infinite or not a number is shown as 0.
  for (int i = 0; i < 6; ++i) edits[i]->SetValue(std::isfinite(values[i]) ? values[i] : 0.0f);
  CheckBox1->setChecked(Settings.ShowPoints);
  // Flags are matched to rows by position, up to the shorter of the two. With three silhouettes
  // and two stored flags, the third row keeps the state that its silhouette's Selected gave it.
  for (int32_t i = 0; i < CheckListBox->Count() && i < static_cast<int32_t>(Settings.Silhouettes.size()); ++i)
    CheckListBox->SetChecked(i, Settings.Silhouettes[static_cast<size_t>(i)]);
}

// Writes one flag per row in list order, which is the order Prepare reads them back in. HeelSide
// becomes -1 when the box has no choice, and Prepare restores that as no choice.
void TNavoMaxVCGDialog::Store(TNavoAnalysisSettings& Settings) const {
  Settings.StartDraft = static_cast<float>(Edit1->StoredValue());
  Settings.EndDraft = static_cast<float>(Edit2->StoredValue());
  Settings.DraftStep = static_cast<float>(Edit3->StoredValue());
  Settings.StartTrim = static_cast<float>(Edit4->StoredValue());
  Settings.EndTrim = static_cast<float>(Edit5->StoredValue());
  Settings.TrimStep = static_cast<float>(Edit6->StoredValue());
  Settings.HeelSide = ComboBox1->currentIndex();
  Settings.ShowPoints = CheckBox1->isChecked();
  Settings.Silhouettes.clear();
  for (int32_t i = 0; i < CheckListBox->Count(); ++i) Settings.Silhouettes.push_back(CheckListBox->Checked(i));
}

// Settings is written only after OK; any other way of closing leaves it unchanged.
bool TNavoMaxVCGDialog::Execute(TNavoShip& Navoship, TNavoAnalysisSettings& Settings) {
  Prepare(Navoship, Settings);
  if (ShowModal() != mrOk) return false;
  Store(Settings);
  return true;
}

bool TNavoMaxVCGDialog::Calculating() const { return FRunner->Running(); }

void TNavoMaxVCGDialog::CalculateExecute() {
  // Does nothing before Prepare has supplied a ship, or while a calculation is still running.
  if (FNavoship == nullptr || FRunner->Running()) return;
  TNavoShip& ship = *FNavoship;
  TNavoCriterionSection* section = ProjectSection(ship);
  if (section == nullptr) {
    MessageDialog(GetUserString(329), mtError, ButtonSet({mbOK}), 0);
    return;
  }
  // The request keeps a pointer to this local object, so the request must not be used after this
  // function returns.
  TNavoEngineStabilityHydrostatics hydrostatics(ship);
  TNavoLimitingVCGRequest request;
  request.Navoship = &ship;
  request.Hydrostatics = &hydrostatics;
  request.Section = section;
  // Only the second entry counts as starboard; the first entry and an empty choice both give
  // false.
  request.Starboard = ComboBox1->currentIndex() == 1;
  const TNavoLoadCaseListOptions& options = ship.LoadCases().CalculationOptions();
  for (int32_t i = 0; i < options.NumberOfAngles(); ++i) request.Angles.push_back(options.GetAngle(i));
  for (int32_t i = 0; i < CheckListBox->Count(); ++i)
    if (CheckListBox->Checked(i))
      request.Silhouettes.push_back(static_cast<TNavoWindSilhouette*>(CheckListBox->ItemObject(i).value<void*>()));
  // The drafts are read first, and if they fail the trims are not read at all. Either failure ends
  // the calculation before it starts.
  if (!TypedRange(*Edit1, *Edit2, *Edit3, kMaxLimitingVCGDrafts, GetUserString(2404), request.Drafts) ||
      !TypedRange(*Edit4, *Edit5, *Edit6, kMaxLimitingVCGTrims, GetUserString(2546), request.Trims))
    return;
  // Asked once the request is fully filled in. An empty text means that the calculation may go
  // ahead; otherwise the text itself is the message shown.
  if (const std::string problem = LimitingVCGProblem(request); !problem.empty()) {
    MessageDialog(problem, mtError, ButtonSet({mbOK}), 0);
    return;
  }
  TVCGCalculation results;
  // Run gets the total number of steps up front, and the calculation reports its progress through
  // Step, whose result it receives back. If Run returns false, the results are dropped and no
  // report is written.
  const bool finished = FRunner->Run(LimitingVCGSteps(request), [&] {
    CalculateLimitingVCG(request, results, [this](uint32_t Steps) { return FRunner->Step(Steps); });
  });
  if (!finished) {
    MessageDialog(GetUserString(294) + "!", mtInformation, ButtonSet({mbOK}), 0);
    return;
  }
  TNavoLimitingVCGReportOptions report;
  report.FontName = ship.Preferences().FHTMLReportFontName;
  report.FontSize = ship.Preferences().FHTMLReportFontSize;
  report.TableBorders = ship.Preferences().FHTMLShowTableBorders;
  report.Units = ship.ProjectSettings().ProjectUnits();
  report.Starboard = request.Starboard;
  report.PlotDataPoints = CheckBox1->isChecked();
  report.SectionDescription = section->Description();
  THTMLStringArray lines;
  std::vector<TBitmap> images;
  WriteLimitingVCGReport(results, report, lines, images);
  std::vector<const TBitmap*> pictures;
  // Pointers into images are taken only after the report has filled it, since a vector that grows
  // can move its elements. Both vectors have to live until ShowReport returns.
  for (const TBitmap& b : images) pictures.push_back(&b);
  ShowReport(TNavoEdit::OfShip(ship), lines, GetUserString(381), pictures);
}

// Shares the inputs, the checks and the calculation of the base window, and differs in its class
// name, its caption and the hidden silhouette controls.
TNavoMaxGrainHeelingDialog::TNavoMaxGrainHeelingDialog(QWidget* Parent)
    : TNavoMaxVCGDialog(Parent, "TNavoMaxGrainHeelingDialog", false) {}

}  // namespace navo
