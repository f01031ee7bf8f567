// The load case summary's host as a user answers it: the dialog ticks the cases a test
// names and leaves its choice, progress may abort, and the report shown is kept as text.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/load_case_summary.h"
#include "loading_solver/box_case.h"
#include "support/report_lines.h"

namespace navo::test {

// The dialog ticks the cases named in Ticked (none when it is empty).
class TScriptedSummary : public TNavoSummaryHost {
 public:
  bool ExecuteSummaryDialog(TNavoLoadCaseList& List, TNavoSummaryChoice& Choice) override {
    ++Dialogs;
    if (!Confirm) return false;
    for (int32_t i = 0; i < List.NumberOfLoadCases(); ++i)
      List.GetLoadCase(i)->SelectedMultipleCases =
          std::find(Ticked.begin(), Ticked.end(), i) != Ticked.end();
    Choice = Answer;
    return true;
  }
  bool Progress(int32_t Index, int32_t Count) override {
    Steps.push_back(Index);
    return Index < AbortAt;
  }
  TNavoSolverMessages& Messages() override { return Recorded; }
  void ShowReport(const std::string& Title, const THTMLStringArray& Lines, std::vector<TBitmap>& Images) override {
    ShownTitle = Title;
    Html = ReportLinesText(Lines);
    Shown = Lines;
    ++Reports;
  }

  bool Confirm = true;
  std::vector<int32_t> Ticked;
  TNavoSummaryChoice Answer;
  int32_t AbortAt = 1000;
  std::vector<int32_t> Steps;
  TRecordingMessages Recorded;
  int32_t Dialogs = 0, Reports = 0;
  std::string ShownTitle, Html;
  THTMLStringArray Shown;
};

}  // namespace navo::test
