// Several load cases reported at once: the full stability (and strength) reports of the
// chosen cases one after the other, two compact tables with a row per case, or the short
// form a loading computer prints. The user's choices and the report viewer are the
// caller's: the engine asks through TNavoSummaryHost and shows no dialog itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loading/solver/stability_report.h"
#include "platform/bitmap.h"
#include "report/html_writer.h"

namespace navo {

class TNavoLoadCase;
class TNavoLoadCaseList;
class TNavoSolverMessages;

// What the load case summary dialog leaves besides each case's SelectedMultipleCases.
struct TNavoSummaryChoice {
  bool IncludeBendingMoment = true;
  bool CreateSummary = false;
};

class TNavoSummaryHost {
 public:
  virtual ~TNavoSummaryHost() = default;
  // The summary dialog over every case of List: on OK it has stored each case's tick in
  // its SelectedMultipleCases and set Choice; false when cancelled.
  virtual bool ExecuteSummaryDialog(TNavoLoadCaseList& List, TNavoSummaryChoice& Choice) = 0;
  // Case Index (0-based) of Count is about to be solved or reported; false aborts.
  virtual bool Progress(int32_t Index, int32_t Count) { return true; }
  virtual TNavoSolverMessages& Messages() = 0;
  // The report under Title with its pictures (the viewer takes them).
  virtual void ShowReport(const std::string& Title, const THTMLStringArray& Lines, std::vector<TBitmap>& Images) = 0;
  // The report's settings and font face, from the model's preferences.
  virtual TNavoStabilityReportSettings ReportSettings() const { return {}; }
  virtual std::string ReportFont() const { return "Arial"; }
};

// The description in a summary row: longer than 50 characters, its first 47 with blanks
// trimmed at both ends and "..." after. Characters are counted in UTF-16 code units, and
// a pair standing for one character is never split.
std::string SummaryDescription(const std::string& Description);

// One case's own report as a page in the report font FontName: its stability report, and
// its strength report when the case holds a strength solution. False, and nothing
// written, for an unsolved case.
bool StabilityReportPage(TNavoLoadCase& Case, const TNavoStabilityReportSettings& Settings, const std::string& FontName,
                         THTMLStringArray& Strings, std::vector<TBitmap>& Images);

}  // namespace navo
