/*
 * Reads four numbers, makes a list of draughts from the first three and computes the upright
 * hydrostatics for it. FValues holds the current value of each input, and the position of an edit
 * among Edit1 to Edit4 selects its entry in ReadValue and WriteValue. Text reaches FValues when an
 * input is left or when CalculateExecute reads it, and Store copies from FValues. Prepare must
 * supply the ship before a calculation can start.
 */
#include "dialogs/analysis/hydrostatics_form.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "commands/command_guards.h"
#include "commands/edit.h"
#include "commands/edit_dialogs.h"
#include "commands/analysis/upright_hydrostatics_report.h"
#include "commands/report_display.h"
#include "controls/calculation_runner.h"
#include "controls/dialog_tool_bar.h"
#include "controls/progress_bar.h"
#include "controls/rule_checked_input.h"
#include "controls/typed_range.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "language/message_dialog.h"
#include "loading/solver/report_text.h"
#include "model/project_settings.h"
#include "model/project_settings_rules.h"
#include "platform/typed_number.h"
#include "ship/ship.h"

namespace navo {

TNavoHydrostaticsForm::TNavoHydrostaticsForm(QWidget* Parent) : TNavoForm("TNavoHydrostaticsForm", Parent) {
  SetCaption(GetUserString(675));
  auto* layout = new QVBoxLayout(this);
  auto* toolBar = Add<QToolBar>("ToolBar1");
  Calculate = AddFormAction(*this, toolBar, {"CalculateAction", GetUserString(4617), GetUserString(4246)},
                            TNavoActionListing::InForm);
  layout->addWidget(toolBar);

  auto* grid = new QGridLayout();
  const QString captions[4] = {UserText(4247) + " ", UserText(4248), UserText(4249), UserText(327)};
  QLineEdit** edits[4] = {&Edit1, &Edit2, &Edit3, &Edit4};
  // The index i ties a caption, an input, a unit label and an FValues entry together: 0 start, 1
  // end, 2 step, 3 trim. A change of order has to be made in all of them and in kFields of
  // ReadValue.
  for (int i = 0; i < 4; ++i) {
    auto* label = Add<QLabel>("Label" + std::to_string(i + 1));
    label->setText(captions[i]);
    QLineEdit* edit = Add<QLineEdit>("Edit" + std::to_string(i + 1));
    edit->setAlignment(Qt::AlignRight);
    edit->installEventFilter(this);
    *edits[i] = edit;
    // The member pointer has to be set before this call, because WriteValue finds its index by
    // comparing addresses with Edit1 to Edit4.
    WriteValue(*edit, FValues[i]);
    // Leaving an input reads it and writes it back with its three decimals.
    connect(edit, &QLineEdit::editingFinished, this, GuardedHandler([this, edit] { WriteValue(*edit, ReadValue(*edit)); }));
    FUnitLabels[i] = Add<QLabel>("Label" + std::to_string(i + 5));
    FUnitLabels[i]->setText("-");
    grid->addWidget(label, i, 0);
    grid->addWidget(edit, i, 1);
    grid->addWidget(FUnitLabels[i], i, 2);
  }
  layout->addLayout(grid);
  layout->addStretch(1);

  auto* panel = Add<QFrame>("Panel1");
  auto* bottom = new QHBoxLayout(panel);
  ProgressBar = Add<TNavoProgressBar>("ProgressBar", panel);
  ProgressBar->SetPosition(0);
  bottom->addWidget(ProgressBar, 1);
  auto* calculateButton = Add<QToolButton>("Button2", panel);
  // The button shares the tool bar's action, so locking or disabling Calculate affects both.
  calculateButton->setDefaultAction(Calculate);
  bottom->addWidget(calculateButton);
  CloseButton = Add<QToolButton>("Button1", panel);
  CloseButton->setText(UserText(3386));
  bottom->addWidget(CloseButton);
  layout->addWidget(panel);

  FRunner = std::make_unique<TNavoCalculationRunner>(this, nullptr);
  FRunner->Lock(Calculate);
  FRunner->Lock(CloseButton);
  FRunner->SetProgressBar(ProgressBar);
  connect(Calculate, &QAction::triggered, this, GuardedHandler([this] { CalculateExecute(); }));
  // Close ends with mrOk, which makes Execute store the values; any other result leaves the
  // settings alone.
  connect(CloseButton, &QToolButton::clicked, this, [this] { SetModalResult(mrOk); });
  resize(320, 220);
}

TNavoHydrostaticsForm::~TNavoHydrostaticsForm() {
  // An input losing its focus while the form goes must not read into a half-destroyed form.
  for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4}) edit->disconnect(this);
}

bool TNavoHydrostaticsForm::eventFilter(QObject* Watched, QEvent* Event) {
  // Digits, "-", the decimal separator (either one) and the editing keys go in; other
  // characters are dropped as they are typed. Pasted text is judged when it is read.
  if (Event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(Watched) != nullptr) {
    const auto* key = static_cast<QKeyEvent*>(Event);
    const QString text = key->text();
    // Backspace and the arrow keys have no single printable character, and Ctrl+V carries a
    // modifier, so they all pass. Returning true below swallows the key before the input sees it.
    if (text.size() == 1 && text[0].isPrint() && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
      const QChar c = text[0];
      if (!c.isDigit() && c != '-' && c != '.' && c != ',') return true;
    }
  }
  return TNavoForm::eventFilter(Watched, Event);
}

void TNavoHydrostaticsForm::FormShow() { Edit1->setFocus(); }

// Returns the value of one input and stores it in FValues. Unreadable or refused text is replaced
// by the previous value, so the caller gets a usable number in every case.
float TNavoHydrostaticsForm::ReadValue(QLineEdit& Edit) {
  QLineEdit* edits[4] = {Edit1, Edit2, Edit3, Edit4};
  const int index = static_cast<int>(std::find(edits, edits + 4, &Edit) - edits);
  const std::string text = Edit.text().trimmed().toStdString();
  // Empty text returns here, before the number reader and the settings rule are asked.
  if (text.empty()) return FValues[index] = 0.0f;
  const std::optional<long double> value = ReadTypedNumber(text);
  // Each input is a number of the project settings, kept to that number's rule.
  using TSettings = TNavoProjectSettingsValues;
  // Listed in the order of the inputs, since index picks the setting whose rule applies.
  static float TSettings::*const kFields[4] = {&TSettings::FStartDraft, &TSettings::FEndDraft, &TSettings::FDraftStep,
                                               &TSettings::FTrim};
  if (!value) {
    // The old value comes back, so nothing half-typed is ever computed with.
    WriteValue(Edit, FValues[index]);
    // The text is already restored when the message opens, so the window behind it shows the value
    // that was kept.
    MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
    return FValues[index];
  }
  // A readable number outside the rule also brings the old value back, but without the message
  // above.
  if (!AcceptedByRule(ProjectSettingRule(kFields[index]), static_cast<double>(*value))) {
    WriteValue(Edit, FValues[index]);
    return FValues[index];
  }
  return FValues[index] = static_cast<float>(*value);
}

void TNavoHydrostaticsForm::WriteValue(QLineEdit& Edit, float Value) {
  QLineEdit* edits[4] = {Edit1, Edit2, Edit3, Edit4};
  const int index = static_cast<int>(std::find(edits, edits + 4, &Edit) - edits);
  // An edit that is not one of the four gives index 4; its text is then written without storing
  // anything.
  if (index < 4) FValues[index] = Value;
  std::string text;
  // FValues keeps the full value while the text is shortened: 2.3451 shows as 2.345, and the
  // shorter number replaces it the next time the input is read.
  FormatValue(3, text, Value);
  Edit.setText(QString::fromStdString(text));
}

float TNavoHydrostaticsForm::StartDraft() { return ReadValue(*Edit1); }
float TNavoHydrostaticsForm::EndDraft() { return ReadValue(*Edit2); }
float TNavoHydrostaticsForm::DraftStep() { return ReadValue(*Edit3); }
float TNavoHydrostaticsForm::Trim() { return ReadValue(*Edit4); }

void TNavoHydrostaticsForm::Prepare(TNavoShip& Ship, const TNavoAnalysisSettings& Settings) {
  FNavoShip = &Ship;
  std::string unit;
  LengthUnitLabel(Ship.ProjectSettings().ProjectUnits(), unit);
  for (QLabel* label : FUnitLabels) label->setText(QString::fromStdString(unit));
  // The setters only store and format, so the settings' values are shown without being checked
  // against the rules.
  SetStartDraft(Settings.StartDraft);
  SetEndDraft(Settings.EndDraft);
  SetDraftStep(Settings.DraftStep);
  SetTrim(Settings.Trim);
}

// Takes the values from FValues and leaves the inputs' text unread, so it shows no messages.
void TNavoHydrostaticsForm::Store(TNavoAnalysisSettings& Settings) const {
  Settings.StartDraft = FValues[0];
  Settings.EndDraft = FValues[1];
  Settings.DraftStep = FValues[2];
  Settings.Trim = FValues[3];
}

bool TNavoHydrostaticsForm::Execute(TNavoShip& Ship, TNavoAnalysisSettings& Settings) {
  Prepare(Ship, Settings);
  if (ShowModal() != mrOk) return false;
  Store(Settings);
  return true;
}

void TNavoHydrostaticsForm::CalculateExecute() {
  // A second start is refused while the runner is still at work on the first.
  if (FNavoShip == nullptr || FRunner->Running()) return;
  TNavoShip& ship = *FNavoShip;
  // Reads the texts again, because clicking a tool button does not move the focus, and the input
  // being edited may not have been read yet.
  const float start = StartDraft(), end = EndDraft(), step = DraftStep(), trim = Trim();
  std::vector<float> values;
  // Ends here when the three numbers give no list; kMaxUprightDrafts is the limit on its length.
  if (!TypedRange(start, end, step, kMaxUprightDrafts, GetUserString(3003), values)) return;
  // Without the main particulars the coefficients and the positions from the
  // perpendiculars measure against a ship of 1 × 1 × 1: said, then computed all the same.
  if (!ship.ProjectSettings().MainparticularsHasBeenset())
    MessageDialog(GetUserString(96) + "!", mtWarning, ButtonSet({mbOK}), 0);
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  RunSilentModelCheck(edit);
  TNavoUprightHydrostatics result;
  // Progress counts draughts, so the total is the size of the list. The answer from Step goes back
  // to the calculation after each report of progress, and the method waits here for the run to
  // end.
  const bool finished = FRunner->Run(static_cast<uint32_t>(values.size()), [&] {
    CalculateUprightHydrostatics(ship, values, trim, result, [this](uint32_t Done) { return FRunner->Step(Done); });
  });
  // A run that did not finish gives a message and no report; whatever result holds is dropped.
  if (!finished) {
    MessageDialog(GetUserString(294) + "!", mtInformation, ButtonSet({mbOK}), 0);
    return;
  }
  std::vector<std::string> lines;
  WriteUprightHydrostaticsReport(ship, result, lines);
  ShowReport(edit, lines, report_text::Text(353), {});
}

}  // namespace navo
