/*
 * Runs the probabilistic damage calculation from a modal dialog and keeps its choices in the
 * ship's model. ProbDamageSolveDialog drives the sequence: Preset fills the controls, Execute
 * hooks the solve event and shows the window, and WriteBack stores the choices after OK. Preset
 * has to come before Execute, because Prepare afterwards unticks what the vessel type rules out.
 * One atomic flag, FContinue, is both the running state that UpdateMenu and done() read and the
 * answer given to the solver: Start sets it, while Abort or the end of Start clears it.
 */
#include "dialogs/damage/prob_solve_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "commands/edit.h"
#include "commands/damage/prob_damage_commands.h"
#include "controls/dialog_tool_bar.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "platform/power_service.h"
#include "platform/system_services.h"
#include "ship/ship.h"

namespace navo {

namespace {

// Right-to-left layout puts the caption to the left of the box; the box is returned so that the
// call can wrap its creation.
QCheckBox* CaptionLeft(QCheckBox* Box) {
  Box->setLayoutDirection(Qt::RightToLeft);
  return Box;
}

constexpr int32_t kNoSleepHint = 4677;

// Sums both sides over all sets: one set with 3 port and 2 starboard damages and another with 1
// and 0 give 6. UpdateMenu only asks whether the sum is above 0.
int32_t MinorDamageCount(const TNavoProbDamageStability& Prob) {
  int32_t n = 0;
  for (const auto& set : Prob.MinorDamages())
    n += static_cast<int32_t>(set->Damages(hhPort).size() + set->Damages(hhStarboard).size());
  return n;
}

}  // namespace

TNavoProbDamSolveDialog::TNavoProbDamSolveDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoProbDamSolveDialog") {
  SetCaption(GetUserString(4636));
  auto* layout = new QVBoxLayout(Panel2);
  layout->setContentsMargins(0, 0, 0, 0);
  QToolBar* bar = AddDialogToolBar(Panel2, layout);
  StartCalculation = AddFormAction(*this, bar, {"StartCalculation", GetUserString(4678), GetUserString(4256)},
                                   TNavoActionListing::InForm);
  AbortCalculation = AddFormAction(*this, bar, {"AbortCalculation", GetUserString(521), GetUserString(4282)},
                                   TNavoActionListing::InForm);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  CheckBox1 = CaptionLeft(Add<QCheckBox>("CheckBox1", Panel2));
  CheckBox2 = CaptionLeft(Add<QCheckBox>("CheckBox2", Panel2));
  CheckBox3 = CaptionLeft(Add<QCheckBox>("CheckBox3", Panel2));
  ComboBox1 = Add<QComboBox>("ComboBox1", Panel2);
  CheckBox4 = CaptionLeft(Add<QCheckBox>("CheckBox4", Panel2));
  CheckBox4->setText(UserText(4680));
  CheckBox5 = CaptionLeft(Add<QCheckBox>("CheckBox5", Panel2));
  CheckBox5->setText(UserText(4681));
  CheckBox6 = CaptionLeft(Add<QCheckBox>("CheckBox6", Panel2));
  CheckBox6->setText(UserText(4666));
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) form->addRow(box);
  form->addRow(UserText(4627), ComboBox1);
  for (QCheckBox* box : {CheckBox4, CheckBox5, CheckBox6}) form->addRow(box);
  layout->addStretch(1);

  connect(StartCalculation, &QAction::triggered, this, GuardedHandler([this] { Start(); }));
  connect(AbortCalculation, &QAction::triggered, this, GuardedHandler([this] { Abort(); }));
  // The box is a preference of its own, written at once; the solver reads it after a run.
  connect(CheckBox4, &QCheckBox::clicked, this, [this](bool Checked) {
    // The clicked signal comes from the user and not from setChecked, so the unticking in Prepare
    // on a computer that cannot sleep does not overwrite the preference. Before Prepare there is
    // no ship to write to.
    if (FNavoship != nullptr) FNavoship->ProbabilisticDamageStability().Preferences().PutComputerToSleep = Checked;
  });
  resize(360, 260);
}

TNavoProbDamSolveDialog::~TNavoProbDamSolveDialog() { Unhook(); }

// FNavoship stays set, and the destructor comes through here again, so the ship must outlive a
// dialog that has been prepared.
void TNavoProbDamSolveDialog::Unhook() {
  if (FNavoship != nullptr) FNavoship->ProbabilisticDamageStability().OnSolveDamagecase = nullptr;
}

void TNavoProbDamSolveDialog::OnSolveDamage(const TNavoProbDamageCase*, bool& Continue) const {
  Continue = FContinue.load();
}

// The light service draught counts under fcSOLAS2009 for every vessel type, and for a dredger
// under every calculation type. FNavoship must be set.
bool TNavoProbDamSolveDialog::LightServiceSolved() const {
  const TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  return prob.Preferences().CalculationType == fcSOLAS2009 || prob.VesselType() == fvDredger;
}

void TNavoProbDamSolveDialog::Preset(TNavoShip& Ship) {
  const TNavoProbDamageStability& prob = Ship.ProbabilisticDamageStability();
  CheckBox1->setChecked(prob.DraftSettings(fdLightService).Calculate);
  CheckBox2->setChecked(prob.DraftSettings(fdPartial).Calculate);
  CheckBox3->setChecked(prob.DraftSettings(fdSummer).Calculate);
  CheckBox5->setChecked(prob.Preferences().CalculateMinorDamages);
  CheckBox6->setChecked(prob.Preferences().UseHyperThreading);
  // Cleared first, or a second Preset would append the three sides again.
  ComboBox1->clear();
  for (int32_t s : {624, 486, 487}) ComboBox1->addItem(QString::fromStdString(GetUserString(s)));
  // The enum value serves as the item index, so the items above must keep the enum's order;
  // WriteBack and Start read index 1 as port and 2 as starboard.
  ComboBox1->setCurrentIndex(static_cast<int>(prob.DamageSide));
}

// Needs the ship that Prepare stored. CheckBox4 is left out because its click handler has already
// written it.
void TNavoProbDamSolveDialog::WriteBack() {
  TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  prob.DraftSettings(fdLightService).Calculate = CheckBox1->isChecked();
  prob.DraftSettings(fdPartial).Calculate = CheckBox2->isChecked();
  prob.DraftSettings(fdSummer).Calculate = CheckBox3->isChecked();
  const int side = ComboBox1->currentIndex();
  // Index 0, and -1 for an empty box, both end as hhAuto.
  prob.DamageSide = side == 1 ? hhPort : side == 2 ? hhStarboard : hhAuto;
  prob.Preferences().CalculateMinorDamages = CheckBox5->isChecked();
  prob.Preferences().UseHyperThreading = CheckBox6->isChecked();
}

void TNavoProbDamSolveDialog::Prepare(TNavoShip& Ship) {
  // Releases the ship of an earlier Prepare before FNavoship is replaced; afterwards its hook
  // could no longer be reached from here.
  Unhook();
  FNavoship = &Ship;
  TNavoProbDamageStability& prob = Ship.ProbabilisticDamageStability();
  prob.OnSolveDamagecase = [this](const TNavoProbDamageCase* Case, bool& Continue) { OnSolveDamage(Case, Continue); };
  // Has to be false before UpdateMenu, which would otherwise take the dialog for running and
  // disable Start.
  FContinue = false;
  UpdateMenu();
  CheckBox6->setVisible(ProcessorCount() > 1);
  CheckBox1->setText(QString::fromStdString(GetUserString(615)));
  CheckBox2->setText(QString::fromStdString(GetUserString(616)));
  CheckBox3->setText(QString::fromStdString(GetUserString(617)));
  // UpdateMenu touches this box only when the light service draught is solved, so the disabled
  // state for the other cases is set here and stays.
  CheckBox1->setEnabled(LightServiceSolved());
  // Without a service that can put the computer to sleep the box would promise what
  // nothing does: it is shown unticked and disabled, its hint saying why; the stored
  // preference is kept for a computer that can.
  const bool canSleep = PowerService().CanSleep();
  CheckBox4->setChecked(canSleep && prob.Preferences().PutComputerToSleep);
  CheckBox4->setToolTip(canSleep ? QString() : UserText(kNoSleepHint));
  // Start adds the partial draught on the tick alone, without asking for the vessel type, so the
  // tick from Preset has to go here.
  if (prob.VesselType() == fvDredger) {
    CheckBox2->setChecked(false);
    CheckBox2->setEnabled(false);
  }
}

bool TNavoProbDamSolveDialog::Execute(TNavoShip& Ship) {
  Prepare(Ship);
  const bool ok = ShowModal() == mrOk;
  Unhook();
  return ok;
}

void TNavoProbDamSolveDialog::UpdateMenu() {
  if (FNavoship == nullptr) return;
  const TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  const bool running = Running();
  StartCalculation->setEnabled(!running);
  AbortCalculation->setEnabled(running);
  OKButton->setEnabled(!running);
  CancelButton->setEnabled(!running);
  CheckBox6->setEnabled(!running);
  CheckBox4->setEnabled(PowerService().CanSleep());
  CheckBox6->setChecked(prob.Preferences().UseHyperThreading);
  const bool idle = StartCalculation->isEnabled();
  if (LightServiceSolved()) CheckBox1->setEnabled(idle);
  // A dredger's partial draught is never solved.
  CheckBox2->setEnabled(idle && prob.VesselType() != fvDredger);
  CheckBox3->setEnabled(idle);
  ComboBox1->setEnabled(idle);
  CheckBox5->setEnabled(idle && prob.Preferences().CalculationType == fcSOLAS2009 && MinorDamageCount(prob) > 0);
}

void TNavoProbDamSolveDialog::Start() {
  if (FNavoship == nullptr || Running()) return;
  TNavoProbDamageStability& prob = FNavoship->ProbabilisticDamageStability();
  const int side = ComboBox1->currentIndex();
  // Stored before UpdateMenu, which sets CheckBox6 from this preference and would otherwise undo
  // the user's choice.
  prob.Preferences().UseHyperThreading = CheckBox6->isChecked();
  prob.Preferences().CalculateMinorDamages = CheckBox5->isChecked();
  UpdateMenu();
  uint8_t drafts = 0;
  // A disabled box can still be ticked from Preset, hence the second condition. The draughts add
  // up as bits: light and summer ticked give dsLight | dsSummer.
  if (CheckBox1->isChecked() && LightServiceSolved()) drafts |= dsLight;
  if (CheckBox2->isChecked()) drafts |= dsPartial;
  if (CheckBox3->isChecked()) drafts |= dsSummer;
  FContinue = true;
  UpdateMenu();
  // Ends the running state on every way out of Start, exceptions included. It acts only after the
  // report below, so Running() there still tells a finished run from an aborted one.
  struct TIdleAgain {
    TNavoProbDamSolveDialog& Dialog;
    ~TIdleAgain() {
      Dialog.FContinue = false;
      Dialog.UpdateMenu();
    }
  } idle{*this};
  // The run checks the tanks first: with tanks in error it lists them and starts nothing.
  TNavoEdit& edit = TNavoEdit::OfShip(*FNavoship);
  bool completed = false;
  ProbDamage_Solve(edit, side == 1 ? hhPort : side == 2 ? hhStarboard : hhAuto, drafts, &completed);
  // A run that went through to its end, not aborted from here, shows its results.
  if (completed && Running()) ProbDamage_Report(edit, TNavoProbReportKind::Results);
}

void TNavoProbDamSolveDialog::Abort() {
  if (!Running()) return;
  // The run goes on while the question stands. After Yes it learns of the abort the next time it
  // raises the solve event.
  if (MessageDialog(GetUserString(949) + "?", mtWarning, ButtonSet({mbYes, mbNo}), 0) != mrYes) return;
  FContinue = false;
  UpdateMenu();
}

void TNavoProbDamSolveDialog::done(int Result) {
  if (Running()) return;
  TNavoStandardDialog::done(Result);
}

bool ProbDamageSolveDialog(TNavoShip& Ship, QWidget* Parent) {
  TNavoProbDamSolveDialog dialog(Parent);
  dialog.Preset(Ship);
  // Cancel leaves the draughts and the side in the model as they were; preferences already written
  // by Start or CheckBox4 remain.
  if (!dialog.Execute(Ship)) return false;
  dialog.WriteBack();
  return true;
}

}  // namespace navo
