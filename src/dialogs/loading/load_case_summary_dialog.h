// The choice of load cases for a summary report: each case (or each locked one) with a
// tick, and whether the bending moments go in. OK stores the ticks in the listed cases;
// cases not listed keep theirs. TNavoEditorSummaryHost runs the summary around it.
#pragma once

#include <functional>
#include <memory>

#include "controls/standard_dialog.h"
#include "loading/load_case_summary.h"

class QCheckBox;

namespace navo {

class TNavoCheckListBox;
class TNavoLoadCase;
class TNavoShip;

class TNavoLoadcaseSummaryDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoLoadcaseSummaryDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoShip& Ship, bool LockedCasesOnly);
  void Prepare(TNavoShip& Ship, bool LockedCasesOnly);
  // Every listed case takes its tick (what OK does).
  void Apply();
  void UpdateLoadCases();

  TNavoCheckListBox* CheckListBox1 = nullptr;
  QCheckBox* IncludeBendingMoment = nullptr;
  QCheckBox* CreateSummary = nullptr;

 private:
  TNavoShip* FNavoship = nullptr;
  bool FShowLockedOnly = false;
};

// What a summary asks of the windows: the dialog above, the solver's messages and its
// progress (Progress false aborts, leaving solved what was solved), the report viewer.
class TNavoEditorSummaryHost : public TNavoSummaryHost {
 public:
  TNavoEditorSummaryHost(TNavoShip& Ship, QWidget* Parent, bool LockedCasesOnly);
  ~TNavoEditorSummaryHost() override;
  bool ExecuteSummaryDialog(TNavoLoadCaseList& List, TNavoSummaryChoice& Choice) override;
  bool Progress(int32_t Index, int32_t Count) override;
  TNavoSolverMessages& Messages() override;
  void ShowReport(const std::string& Title, const THTMLStringArray& Lines, std::vector<TBitmap>& Images) override;
  TNavoStabilityReportSettings ReportSettings() const override;
  std::string ReportFont() const override;

  // The dialog run in place of the modal one (tests answer through it); unbound: modal.
  std::function<bool(TNavoLoadcaseSummaryDialog&)> RunDialog;
  // Hears each case about to be solved; false aborts. Unbound: never aborts.
  std::function<bool(int32_t Index, int32_t Count)> OnProgress;

 private:
  TNavoShip& FShip;
  QWidget* FParent;
  bool FLockedOnly;
  std::unique_ptr<TNavoSolverMessages> FMessages;
};

}  // namespace navo
