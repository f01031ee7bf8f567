// The translation judge over every report the probabilistic damage stability writes, of
// the port side where a report asks for one.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "damage/probabilistic/prob_reports.h"
#include "support/hostile_translation.h"

namespace navo::probtest {

using TReportWriter = std::function<TNavoProbReportOutcome(TNavoProbDamageReports&, TNavoDamageReport&)>;

// A report, and whether it shows names the user typed (tanks, groups, minor damage sets).
struct TProbReport {
  const char* Name;
  TReportWriter Write;
  bool ShowsNames;
};

// Case is the case of the single-case report.
inline std::vector<TProbReport> EveryReport(const TNavoProbDamageCase& Case) {
  using R = TNavoProbDamageReports;
  using L = TNavoDamageReport;
  return {{"case", [&Case](R& Reports, L& Lines) { return Reports.Report_Case(Case, Lines); }, true},
          {"damage cases", [](R& Reports, L& Lines) { return Reports.Report_DamageCases(hhPort, Lines); }, true},
          {"results", [](R& Reports, L& Lines) { return Reports.Report_Results(Lines); }, false},
          {"extended", [](R& Reports, L& Lines) { return Reports.Report_Extended(hhPort, Lines); }, true},
          {"minor damages", [](R& Reports, L& Lines) { return Reports.Report_MinorDamages(Lines); }, true},
          {"subdivision matrix", [](R& Reports, L& Lines) { return Reports.Report_SubdivisionMatrix(Lines); }, false},
          {"summary", [](R& Reports, L& Lines) { return Reports.Report_Summary(hhPort, Lines); }, false},
          {"summary per zone", [](R& Reports, L& Lines) { return Reports.Report_SummaryZones(hhPort, Lines); }, false},
          {"total", [](R& Reports, L& Lines) { return Reports.Report_Total(Lines); }, true}};
}

// Each report but those named in LeftOut, in English, in the harmless twin and in the
// hostile language; TypedMarkup is a part of the model's names, typed with markup, that a
// report showing names must show as text.
inline void ExpectEveryReportWritesTranslationsAsText(TNavoProbDamageStability& Prob,
                                                      const TNavoProbDamageCase& Case,
                                                      const std::vector<std::string>& LeftOut,
                                                      const std::string& TypedMarkup) {
  for (const TProbReport& r : EveryReport(Case)) {
    if (std::find(LeftOut.begin(), LeftOut.end(), r.Name) != LeftOut.end()) continue;
    SCOPED_TRACE(r.Name);
    test::ExpectTranslationsStayText(
        [&] {
          TNavoProbDamageReports reports(Prob, nullptr);
          TNavoDamageReport report;
          const TNavoProbReportOutcome outcome = r.Write(reports, report);
          EXPECT_TRUE(outcome.Built()) << outcome.Message;
          return report.Lines;
        },
        // The definitions break into lines by the length of their texts.
        {.AgainstTwin = true, .TypedMarkup = r.ShowsNames ? TypedMarkup : ""});
  }
}

}  // namespace navo::probtest
