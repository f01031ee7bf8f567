/*
 * Lets the user tick tanks and set an interval with ranges of heel and trim, then writes the
 * tables of those tanks into one report. Prepare has to come first: it takes the ship, collects
 * the ticked tanks, presets the fields and ends with Filltanks, which builds the visible list. A
 * tick goes through Tick to the tank itself and from there back into FSelectedTanks, from which
 * the menu, the length and pipe checks and the report work. CalculateExecute reads the fields
 * afresh, checks them and runs the tables through FRunner. FFilling silences the group and list
 * handlers while code changes those controls.
 */
#include "dialogs/tanks/tank_calibration_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "commands/command_guards.h"
#include "commands/edit.h"
#include "commands/report_display.h"
#include "commands/tanks/tank_table_settings.h"
#include "controls/calculation_runner.h"
#include "controls/check_list_box.h"
#include "controls/dialog_tool_bar.h"
#include "controls/num_input.h"
#include "controls/progress_bar.h"
#include "controls/rule_checked_input.h"
#include "controls/typed_range.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "geometry/value_ranges.h"
#include "language/message_dialog.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "model/ship_units.h"
#include "model/weight_group.h"
#include "report/html_writer.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank.h"
#include "tanks/tank_error_text.h"
#include "tanks/tank_tables.h"

namespace navo {

namespace {

// The two other modes that CalculateExecute knows by name set ignorePipe, so a tank without pipe
// points matters for these two alone.
bool UsesPipe(int32_t Mode) { return Mode == tmVolumeTable || Mode == tmCalibration; }

}  // namespace

TNavoTankCalibrationDialog::TNavoTankCalibrationDialog(QWidget* Parent)
    : TNavoForm("TNavoTankCalibrationDialog", Parent) {
  Build();
}

TNavoTankCalibrationDialog::~TNavoTankCalibrationDialog() = default;

void TNavoTankCalibrationDialog::Build() {
  SetCaption(GetUserString(432));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout();
  GroupBox = Add<QComboBox>("GroupBox");
  top->addWidget(GroupBox, 0, 0, 1, 3);
  auto* typeLabel = Add<QLabel>("Label1");
  typeLabel->setText(UserText(4888));
  ComboBox2 = Add<QComboBox>("ComboBox2");
  top->addWidget(typeLabel, 1, 0);
  top->addWidget(ComboBox2, 1, 1, 1, 2);
  const char* names[7] = {"Interval", "HeelingStart", "HeelingEnd", "HeelingStep", "TrimStart", "TrimEnd", "TrimStep"};
  const int32_t captions[7] = {3811, 4890, 4891, 4892, 613, 4893, 4289};
  TNavoNumInput** inputs[7] = {&Interval, &HeelingStart, &HeelingEnd, &HeelingStep, &TrimStart, &TrimEnd, &TrimStep};
  // The three arrays run in parallel: entry i of each belongs to one field. Grid rows 0 and 1 are
  // taken by the group and type boxes, hence i + 2: HeelingStart, i = 1, stands in row 3.
  for (int32_t i = 0; i < 7; ++i) {
    auto* label = Add<QLabel>(std::string(names[i]) + "Label");
    label->setText(UserText(captions[i]));
    TNavoNumInput* input = Add<TNavoNumInput>(names[i]);
    input->SetDecimals(3);
    input->SetDigits(12);
    input->OnAfterSetValue = [this](QObject*) { UpdateMenu(); };
    *inputs[i] = input;
    top->addWidget(label, i + 2, 0);
    top->addWidget(input, i + 2, 1);
    // The object name matters: Prepare finds the heeling and trim labels by it, for example
    // "HeelingStartUnit", and uses the result without a null check, so a name changed here must
    // change there too.
    top->addWidget(Add<QLabel>(std::string(names[i]) + "Unit"), i + 2, 2);
  }
  findChild<QLabel*>("IntervalUnit")->setText("[-]");
  TrimStep->SetMax(10000);
  TrimStep->SetValidate(true);
  layout->addLayout(top);
  Tanklist = Add<TNavoCheckListBox>("Tanklist");
  layout->addWidget(Tanklist, 1);
  auto* panel = Add<QFrame>("Panel1");
  auto* buttons = new QHBoxLayout(panel);
  ProgressBar = Add<TNavoProgressBar>("ProgressBar", panel);
  // The control starts half way; idle, it shows no progress.
  ProgressBar->SetPosition(0);
  buttons->addWidget(ProgressBar, 1);
  Calculate =
      AddFormAction(*this, this, {"Calculate", GetUserString(4617), GetUserString(4895)}, TNavoActionListing::InForm);
  Calculate->setShortcut(QKeySequence(Qt::Key_F9));
  Abort = AddFormAction(*this, nullptr, {"Abort", GetUserString(521), ""}, TNavoActionListing::InForm);
  CalcButton = Add<QToolButton>("CalcButton", panel);
  CalcButton->setDefaultAction(Calculate);
  OKButton = Add<QToolButton>("OKButton", panel);
  OKButton->setText(UserText(4774));
  CancelButton = Add<QToolButton>("CancelButton", panel);
  CancelButton->setText(UserText(4775));
  CancelButton->setToolTip(UserText(4206));
  buttons->addWidget(CalcButton);
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  layout->addWidget(panel);
  FRunner = std::make_unique<TNavoCalculationRunner>(this, Abort);
  FRunner->Lock(Calculate);
  FRunner->Lock(OKButton);
  // CancelButton must be among the locked controls: reject and eventFilter take its enabled state
  // as the sign that no calculation runs.
  FRunner->Lock(CancelButton);
  FRunner->SetProgressBar(ProgressBar);
  connect(Calculate, &QAction::triggered, this, GuardedHandler([this] { CalculateExecute(); }));
  // OK sets the result only after all seven numbers are accepted; a refused one leaves the window
  // open with the typing still in it.
  connect(OKButton, &QToolButton::clicked, this, GuardedHandler([this] {
            if (ValuesAccepted()) SetModalResult(mrOk);
          }));
  connect(CancelButton, &QToolButton::clicked, this, [this] { reject(); });
  // A number field undoes its typing on Esc and keeps the key; here Esc closes the window
  // as Cancel does, also while a refused number holds the focus.
  for (TNavoNumInput* input : {Interval, HeelingStart, HeelingEnd, HeelingStep, TrimStart, TrimEnd, TrimStep})
    input->installEventFilter(this);
  connect(GroupBox, &QComboBox::currentIndexChanged, this, GuardedHandler([this](int) { Filltanks(); }));
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, GuardedHandler([this](int) { UpdateMenu(); }));
  // itemChanged also fires when Filltanks adds lines and sets their ticks. Without the FFilling
  // test, merely filling the list would run Tick and mark the ship's file as changed.
  connect(Tanklist, &QListWidget::itemChanged, this, GuardedHandler([this](QListWidgetItem* Item) {
            if (!FFilling) Tick(Tanklist->row(Item), Item->checkState() == Qt::Checked);
          }));
  resize(420, 560);
}

void TNavoTankCalibrationDialog::reject() {
  if (!CancelButton->isEnabled()) return;  // a calculation runs: Esc aborts it instead
  SetModalResult(mrCancel);
  // Asked after the result is set, so the base class's reject runs only if the window is still
  // showing by then.
  if (isVisible()) QDialog::reject();
}

// Returning true ends the key here, before the number field sees it. While a calculation runs
// CancelButton is locked, so Esc is not caught and goes on to the base class.
bool TNavoTankCalibrationDialog::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape &&
      CancelButton->isEnabled()) {
    reject();
    return true;
  }
  return TNavoForm::eventFilter(Watched, Event);
}

// Input is written on OK alone, so after Cancel the caller still holds its former values. Ticks
// are different: Tick stores them in the tanks at once, so Cancel here does not take them back.
// The selection is emptied either way, and SelectedTanks gives nothing after the return.
bool TNavoTankCalibrationDialog::Execute(TNavoShip& Ship, TNavoSoundingTableInput& Input) {
  Prepare(Ship, Input);
  const bool ok = ShowModal() == mrOk;
  if (ok) Input = Values();
  FSelectedTanks.clear();
  return ok;
}

void TNavoTankCalibrationDialog::Prepare(TNavoShip& Ship, const TNavoSoundingTableInput& Input) {
  FNavoship = &Ship;
  FSelectedTanks.clear();
  TNavoTankList& list = Ship.TankList();
  // The selection starts from the flag each tank carries, in tank list order; it must be ready
  // before Filltanks below, which looks up its ticks there.
  for (int32_t i = 0; i < list.NumberOfTanks(); ++i)
    if (list.Tank(i)->UsedInSoundingTable()) FSelectedTanks.push_back(list.Tank(i));
  std::string angle, length;
  AngleUnitLabel(Ship.ProjectSettings().ProjectUnits(), angle);
  LengthUnitLabel(Ship.ProjectSettings().ProjectUnits(), length);
  for (const char* name : {"HeelingStartUnit", "HeelingEndUnit", "HeelingStepUnit"})
    findChild<QLabel*>(name)->setText(QString::fromStdString(angle));
  for (const char* name : {"TrimStartUnit", "TrimEndUnit", "TrimStepUnit"})
    findChild<QLabel*>(name)->setText(QString::fromStdString(length));
  ComboBox2->clear();
  for (const std::string& mode : Input.Modes) ComboBox2->addItem(QString::fromStdString(mode));
  ComboBox2->setCurrentIndex(Input.Mode >= 0 && Input.Mode < ComboBox2->count() ? Input.Mode : 0);
  const float values[7] = {Input.Interval,     Input.HeelingStart, Input.HeelingEnd, Input.HeelingStep,
                           Input.TrimStart,    Input.TrimEnd,      Input.TrimStep};
  TNavoNumInput* inputs[7] = {Interval, HeelingStart, HeelingEnd, HeelingStep, TrimStart, TrimEnd, TrimStep};
  // A stored value that is no number (as a damaged file may hold) shows as 0.
  for (int32_t i = 0; i < 7; ++i) inputs[i]->SetValue(std::isfinite(values[i]) ? values[i] : 0.0f);
  // Clearing the box and adding its first line change the current index and so call Filltanks,
  // which returns at once while FFilling is set. The list is then filled once, by the call at the
  // end, which needs the flag off again.
  FFilling = true;
  GroupBox->clear();
  GroupBox->addItem(QString::fromStdString(GetUserString(431)));
  for (int32_t g = 0; g < Ship.NumberOfWeightGroups(); ++g) {
    TNavoWeightGroup* group = Ship.GetWeightGroup(g);
    if (group->PartOfLightShip()) continue;
    bool holdsTank = false;
    for (int32_t i = 0; i < list.NumberOfTanks() && !holdsTank; ++i) holdsTank = list.Tank(i)->WeightGroupIndex() == g;
    if (holdsTank) GroupBox->addItem(QString::fromStdString(group->Description()), g);
  }
  GroupBox->setCurrentIndex(0);
  FFilling = false;
  Filltanks();
}

bool TNavoTankCalibrationDialog::ValuesAccepted() {
  using TSettings = TNavoProjectSettingsValues;
  // Pairs each field with the project setting whose rule limits it, so the window and the settings
  // share one range. The loop stops at the first refusal, so that one field is reported at a time.
  const std::pair<TNavoNumInput*, float TSettings::*> fields[] = {
      {Interval, &TSettings::FTankCalibrationInterval},       {HeelingStart, &TSettings::FTankCalibrationHeelStart},
      {HeelingEnd, &TSettings::FTankCalibrationHeelEnd},      {HeelingStep, &TSettings::FTankCalibrationHeelStep},
      {TrimStart, &TSettings::FTankCalibrationStartTrim},     {TrimEnd, &TSettings::FTankCalibrationEndTrim},
      {TrimStep, &TSettings::FTankCalibrationTrimStep}};
  for (const auto& [input, member] : fields)
    if (!InputAcceptedByRule(*input, ProjectSettingRule(member))) return false;
  return true;
}

TNavoSoundingTableInput TNavoTankCalibrationDialog::Values() const {
  TNavoSoundingTableInput input;
  input.Interval = static_cast<float>(Interval->StoredValue());
  input.HeelingStart = static_cast<float>(HeelingStart->StoredValue());
  input.HeelingEnd = static_cast<float>(HeelingEnd->StoredValue());
  input.HeelingStep = static_cast<float>(HeelingStep->StoredValue());
  input.TrimStart = static_cast<float>(TrimStart->StoredValue());
  input.TrimEnd = static_cast<float>(TrimEnd->StoredValue());
  input.TrimStep = static_cast<float>(TrimStep->StoredValue());
  // An empty box has the current index -1; that becomes mode 0.
  input.Mode = std::max(ComboBox2->currentIndex(), 0);
  return input;
}

// Rebuilds the list for the chosen group. FListed grows in step with Tanklist, so line n of the
// list is FListed[n]; Tick depends on this, and a tank skipped in one must be skipped in both.
void TNavoTankCalibrationDialog::Filltanks() {
  if (FNavoship == nullptr || FFilling) return;
  FFilling = true;
  Tanklist->clear();
  FListed.clear();
  const int32_t group = GroupBox->currentIndex() > 0 ? GroupBox->currentData().toInt() : -1;
  TNavoTankList& list = FNavoship->TankList();
  for (int32_t i = 0; i < list.NumberOfTanks(); ++i) {
    TNavoTank* tank = list.Tank(i);
    if (!tank->Active() || (group >= 0 && tank->WeightGroupIndex() != group)) continue;
    FListed.push_back(tank);
    Tanklist->addItem(QString::fromStdString(tank->GetPreferredDescription()));
    // Ticks come from FSelectedTanks, so a tank keeps its tick when another group is shown and the
    // first one is chosen again.
    const bool ticked = std::find(FSelectedTanks.begin(), FSelectedTanks.end(), tank) != FSelectedTanks.end();
    Tanklist->SetChecked(Tanklist->count() - 1, ticked);
  }
  FFilling = false;
  UpdateMenu();
}

void TNavoTankCalibrationDialog::Tick(int32_t Line, bool Ticked) {
  if (Line < 0 || Line >= static_cast<int32_t>(FListed.size())) return;
  TNavoTank* tank = FListed[static_cast<size_t>(Line)];
  // The flag must be set before the selection is rebuilt, since the rebuild reads the flags back.
  // It runs over the whole tank list, not the visible lines, so ticked tanks hidden by the group
  // choice stay selected. Ticking the third tank and then the first gives first, third.
  tank->SetUsedInSoundingTable(Ticked);
  // The ticks follow the tank list, so that the report's order never depends on
  // where the tanks lie in memory.
  FSelectedTanks.clear();
  TNavoTankList& list = FNavoship->TankList();
  for (int32_t i = 0; i < list.NumberOfTanks(); ++i)
    if (list.Tank(i)->UsedInSoundingTable()) FSelectedTanks.push_back(list.Tank(i));
  // The tick is saved with the tank: Close must ask before it is lost.
  FNavoship->SetFileChanged(true);
  UpdateMenu();
}

void TNavoTankCalibrationDialog::UpdateMenu() {
  // FRunner is made only near the end of Build, so a field's callback may come before it exists.
  // During a run Calculate is left alone: it belongs to the runner's locks, and enabling it would
  // offer a second start.
  const bool running = FRunner != nullptr && FRunner->Running();
  // The limit lies just below 0.001, the smallest step of a field with three decimals: 0.001
  // enables the action, 0 does not. The sign is ignored, as CalculateExecute also takes the
  // absolute value.
  if (!running) Calculate->setEnabled(!FSelectedTanks.empty() && std::fabs(Interval->StoredValue()) > 9e-4);
}

// Walks the groups in ship order and keeps the selection's order within a group. With T1 in group
// 2, T2 in group 0 and an active T3 in no group, the result is T2, T1, T3.
std::vector<TNavoTank*> TNavoTankCalibrationDialog::ReportTanks() const {
  std::vector<TNavoTank*> tanks;
  for (int32_t g = 0; g < FNavoship->NumberOfWeightGroups(); ++g)
    for (TNavoTank* tank : FSelectedTanks)
      if (tank->WeightGroupIndex() == g) tanks.push_back(tank);
  for (TNavoTank* tank : FSelectedTanks)
    if ((tank->WeightGroupIndex() < 0 || tank->WeightGroupIndex() >= FNavoship->NumberOfWeightGroups()) &&
        tank->Active())
      tanks.push_back(tank);
  return tanks;
}

// Gives true when the calculation may go on. The question comes up only if the mode uses the pipe,
// at least one trim or heel is not zero (within 1e-5), and a selected tank has a manual pipe
// without points.
bool TNavoTankCalibrationDialog::AskForMissingPipes(const std::vector<float>& Trims, const std::vector<float>& Heels) {
  if (!UsesPipe(Values().Mode)) return true;
  const auto level = [](float V) { return std::fabs(V) <= 1e-5f; };
  if (std::all_of(Trims.begin(), Trims.end(), level) && std::all_of(Heels.begin(), Heels.end(), level)) return true;
  std::vector<TNavoTank*> missing;
  for (TNavoTank* tank : FSelectedTanks)
    if (tank->SoundingPipe().Mode == smManual && tank->SoundingPipe().Points.empty()) missing.push_back(tank);
  if (missing.empty()) return true;
  if (MessageDialog(GetUserString(433) + "\n" + GetUserString(434), mtWarning, ButtonSet({mbYes, mbNo}), 0) != mrYes) {
    MessageDialog(GetUserString(294), mtInformation, ButtonSet({mbOK}), 0);
    return false;
  }
  // A Yes changes the tanks themselves and reports it through Notify. This happens before the run
  // starts, so the pipes stay automatic even if the calculation is then aborted.
  for (TNavoTank* tank : missing) {
    tank->SoundingPipe().Mode = smAuto;
    tank->Notify({tnFileChanged});
  }
  return true;
}

bool TNavoTankCalibrationDialog::TablesTooLong() {
  // A table has a row every interval over the tank's extent: bounded before it is run.
  const double interval = std::fabs(Interval->StoredValue());
  for (TNavoTank* tank : FSelectedTanks) {
    const T3DCoordinate min = tank->GetMin(), max = tank->GetMax();
    // The diagonal between the tank's extremes is at least as long as its extent along one axis,
    // so the count errs on the high side. A diagonal of 25 with an interval of 0.5 gives 50 + 1 =
    // 51 rows; 30 with 0.001 gives about 30000 and is refused.
    const double extent = std::sqrt(static_cast<double>(SquaredDistance(min, max)));
    const double rows = std::floor(extent / interval) + 1;
    // An interval of 0 divides to infinity or to no number; both fail isfinite and are refused
    // here instead of reaching the table loops.
    if (!std::isfinite(rows) || rows > static_cast<double>(kMaxTableRows)) {
      // The cap of 1e15 keeps the conversion to int64_t within range. A count that is not finite
      // is reported as 20001, the first one over the limit.
      const int64_t count = std::isfinite(rows) ? static_cast<int64_t>(std::min(rows, 1e15)) : kMaxTableRows + 1;
      MessageDialog(TooManyValuesText(GetUserString(3006), count, static_cast<int32_t>(kMaxTableRows)), mtError,
                    ButtonSet({mbOK}), 0);
      return true;
    }
  }
  return false;
}

void TNavoTankCalibrationDialog::CalculateExecute() {
  // The method is public and can be called without the action, so it repeats the action's
  // conditions; the Running test stops a second run from starting inside the first.
  if (FNavoship == nullptr || FSelectedTanks.empty() || FRunner->Running()) return;
  std::vector<float> trims, heels;
  if (!TypedRange(*TrimStart, *TrimEnd, *TrimStep, kMaxAngles, GetUserString(2546), trims) ||
      !TypedRange(*HeelingStart, *HeelingEnd, *HeelingStep, kMaxAngles, GetUserString(3002), heels))
    return;
  // The order matters: AskForMissingPipes may change tanks, so it comes after the checks that can
  // still refuse the run.
  if (TablesTooLong() || !AskForMissingPipes(trims, heels)) return;
  const int32_t mode = Values().Mode;
  const bool ignorePipe = mode == tmVolumeTableNoSoundingPipe || mode == tmCalibrationNoSoundingPipe;
  const bool volumes = mode == tmVolumeTable || mode == tmVolumeTableNoSoundingPipe;
  const float interval = static_cast<float>(std::fabs(Interval->StoredValue()));
  const std::vector<TNavoTank*> tanks = ReportTanks();
  const TNavoTankTableSettings settings = TankTableSettings(*FNavoship);
  std::vector<std::string> lines;
  BeginCommandReport(*FNavoship, lines, "");
  // A volume table takes all trims at once, a sounding table just one. Three tanks, five heels and
  // four trims make 15 volume tables or 60 sounding tables; this total is also the number of steps
  // given to the runner.
  const size_t tables = tanks.size() * heels.size() * (volumes ? 1 : trims.size());
  size_t written = 0;
  const bool done = FRunner->Run(static_cast<uint32_t>(tables), [&] {
    for (TNavoTank* tank : tanks) {
      if (tank->GetError()) {
        // No table of a tank in error: one line names it and says why, in their place.
        lines.push_back("<p>" + TankInErrorHTML(*tank) + "</p>");
        // A tank in error still counts for the tables it would have had, for example 5 heels times
        // 4 trims = 20 steps. Otherwise progress would stop short of the total and a page break
        // would follow the report's last table.
        const size_t own = heels.size() * (volumes ? 1 : trims.size());
        written += own;
        for (size_t k = 0; k < own; ++k)
          if (!FRunner->Step()) return;
        continue;
      }
      for (float heel : heels) {
        const size_t count = volumes ? 1 : trims.size();
        for (size_t t = 0; t < count; ++t) {
          if (volumes)
            CalculateVolumeTable(*tank, settings, lines, interval, heel, static_cast<int32_t>(trims.size()), trims,
                                 ignorePipe);
          else
            CalculateSoundingTable(*tank, settings, lines, interval, heel, trims[t], ignorePipe);
          // The break goes between tables: of 15, the first 14 are followed by one.
          if (++written < tables) lines.push_back(HTMLPageBreak());
          if (!FRunner->Step()) return;
        }
      }
    }
  });
  // The lines gathered so far are local to this call, so an unfinished report is dropped and not
  // shown.
  if (!done) {
    MessageDialog(GetUserString(294), mtInformation, ButtonSet({mbOK}), 0);
    return;
  }
  EndCommandReport(lines);
  // The sounding table's own title is empty in English: the general one stands for it.
  std::string title = mode == tmCalibration ? GetUserString(909) : std::string();
  if (title.empty()) title = GetUserString(432);
  ShowReport(TNavoEdit::OfShip(*FNavoship), lines, title);
}

}  // namespace navo
