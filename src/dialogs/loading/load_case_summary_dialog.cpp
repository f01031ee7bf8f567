/*
 * Lets the user choose the load cases for a summary and gives the summary code its surroundings:
 * dialog, progress, messages and report display. TNavoLoadcaseSummaryDialog lists the ship's cases
 * with check marks, and Apply copies the marks back into the cases after acceptance.
 * TNavoEditorSummaryHost opens that dialog, passes on the two options and forwards finished
 * reports to the display. The choice of cases itself travels through SelectedMultipleCases on each
 * case, not through the host's return values.
 */
#include "dialogs/loading/load_case_summary_dialog.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "commands/edit.h"
#include "commands/loading/load_case_report_settings.h"
#include "commands/report_display.h"
#include "controls/check_list_box.h"
#include "controls/form_translation_qt.h"
#include "controls/user_text.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/solver/solver_load_case.h"
#include "model/preferences.h"
#include "ship/ship.h"

namespace navo {

TNavoLoadcaseSummaryDialog::TNavoLoadcaseSummaryDialog(QWidget* Parent)
    : TNavoStandardDialog(Parent, "TNavoLoadcaseSummaryDialog") {
  SetCaption(GetUserString(4819));
  auto* layout = new QVBoxLayout(Panel2);
  CheckListBox1 = Add<TNavoCheckListBox>("CheckListBox1", Panel2);
  layout->addWidget(CheckListBox1, 1);
  IncludeBendingMoment = Add<QCheckBox>("CheckBox1", Panel2);
  IncludeBendingMoment->setText(UserText(4820));
  layout->addWidget(IncludeBendingMoment);
  CreateSummary = Add<QCheckBox>("CheckBox2", Panel2);
  CreateSummary->setText(UserText(4821));
  layout->addWidget(CreateSummary);
  resize(380, 400);
}

// The ship and the filter must be set before UpdateLoadCases, which reads both. The ship is kept
// as a plain pointer and has to outlive the dialog.
void TNavoLoadcaseSummaryDialog::Prepare(TNavoShip& Ship, bool LockedCasesOnly) {
  FNavoship = &Ship;
  FShowLockedOnly = LockedCasesOnly;
  IncludeBendingMoment->setVisible(true);
  IncludeBendingMoment->setChecked(true);
  TranslateComponent(this);
  UpdateLoadCases();
}

bool TNavoLoadcaseSummaryDialog::Execute(TNavoShip& Ship, bool LockedCasesOnly) {
  Prepare(Ship, LockedCasesOnly);
  if (ShowModal() != mrOk) return false;
  Apply();
  return true;
}

void TNavoLoadcaseSummaryDialog::UpdateLoadCases() {
  // The position is read before clear() loses it and restored below if the new list is long
  // enough. It is a row number, so after a change in the list it may point at another case.
  const int32_t index = CheckListBox1->ItemIndex();
  const QSignalBlocker block(CheckListBox1);
  CheckListBox1->clear();
  const TNavoLoadCaseList& list = FNavoship->LoadCases();
  for (int32_t i = 0; i < list.NumberOfLoadCases(); ++i) {
    TNavoLoadCase* lc = list.GetLoadCase(i);
    if (FShowLockedOnly && !lc->Locked()) continue;
    // Each row carries a pointer to its case, because with the locked filter row numbers and case
    // numbers differ: if case 0 is unlocked, row 0 may be case 1. The cases must stay alive until
    // Apply has run.
    CheckListBox1->AddItem(lc->Description(), lc->SelectedMultipleCases, QVariant::fromValue(static_cast<void*>(lc)));
  }
  if (index >= 0 && index < CheckListBox1->Count()) CheckListBox1->SetItemIndex(index);
}

void TNavoLoadcaseSummaryDialog::Apply() {
  // Only listed cases are written; those left out by the locked filter keep their mark.
  for (int32_t i = 0; i < CheckListBox1->Count(); ++i)
    static_cast<TNavoLoadCase*>(CheckListBox1->ItemObject(i).value<void*>())->SelectedMultipleCases =
        CheckListBox1->Checked(i);
}

namespace {

// The solver's messages in boxes; a summary's progress is counted per case.
class TSummaryMessages : public TNavoSolverMessages {
 public:
  void ShowMessage(TNavoSolverMessageKind Kind, int32_t, const std::string& Text) override {
    MessageDialog(Text, Kind == TNavoSolverMessageKind::Error ? mtError : mtInformation, ButtonSet({mbOK}), 0);
  }
};

}  // namespace

TNavoEditorSummaryHost::TNavoEditorSummaryHost(TNavoShip& Ship, QWidget* Parent, bool LockedCasesOnly)
    : FShip(Ship), FParent(Parent), FLockedOnly(LockedCasesOnly), FMessages(std::make_unique<TSummaryMessages>()) {}

TNavoEditorSummaryHost::~TNavoEditorSummaryHost() = default;

bool TNavoEditorSummaryHost::ExecuteSummaryDialog(TNavoLoadCaseList&, TNavoSummaryChoice& Choice) {
  TNavoLoadcaseSummaryDialog dialog(FParent);
  bool ok = false;
  // A set RunDialog takes the place of the modal loop, so Prepare and Apply are called around it
  // here. Without it, Execute does all three steps.
  if (RunDialog) {
    dialog.Prepare(FShip, FLockedOnly);
    ok = RunDialog(dialog);
    if (ok) dialog.Apply();
  } else {
    ok = dialog.Execute(FShip, FLockedOnly);
  }
  if (!ok) return false;
  // The options are read only after acceptance, so Choice stays unchanged on cancel.
  Choice.IncludeBendingMoment = dialog.IncludeBendingMoment->isChecked();
  Choice.CreateSummary = dialog.CreateSummary->isChecked();
  return true;
}

// Without a handler the answer is true; otherwise the handler's own answer is returned.
bool TNavoEditorSummaryHost::Progress(int32_t Index, int32_t Count) { return !OnProgress || OnProgress(Index, Count); }

TNavoSolverMessages& TNavoEditorSummaryHost::Messages() { return *FMessages; }

void TNavoEditorSummaryHost::ShowReport(const std::string& Title, const THTMLStringArray& Lines,
                                        std::vector<TBitmap>& Images) {
  std::vector<const TBitmap*> pictures;
  // Only addresses are collected, so Images must not change until the call below has returned.
  for (const TBitmap& image : Images) pictures.push_back(&image);
  // The namespace is needed: inside the class, the plain name would find this method instead of
  // the free function.
  navo::ShowReport(TNavoEdit::OfShip(FShip), Lines, Title, pictures);
}

TNavoStabilityReportSettings TNavoEditorSummaryHost::ReportSettings() const {
  return LoadCaseReportSettings(FShip);
}

std::string TNavoEditorSummaryHost::ReportFont() const { return FShip.Preferences().FHTMLReportFontName; }

}  // namespace navo
