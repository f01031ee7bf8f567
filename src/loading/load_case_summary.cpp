/*
 * Solves a chosen set of load cases and turns their results into HTML lines and pictures: tables
 * with a row per case, or reports one after the other. Both list summaries run through
 * ShowSummary, which gets the choice from the host, has the cases solved, frames the lines and
 * gives them to the viewer, while a callback writes the body. The table writers take their figures
 * from the solution a case already holds, so solving has to come first. Lines and images collect
 * in two vectors passed by reference along the whole path. The page for a single case goes its own
 * way and starts no solve.
 */
#include "loading/load_case_summary.h"

#include <string_view>

#include "loading/load_case.h"
#include "loading/load_case_list.h"
#include "loading/load_case_solving.h"
#include "loading/load_case_strength_report.h"
#include "loading/loading_host.h"
#include "loading/solver/report_text.h"
#include "loading/strength_solve.h"
#include "platform/colors.h"
#include "platform/text_encoding.h"
#include "report/html_entities.h"
#include "stability/criterion_base.h"
#include "stability/criterion_section.h"

namespace navo {

namespace summary_detail {

using namespace report_text;

// The two limits belong together: 47 code units kept plus three dots make 50, so a shortened
// description is no longer than the longest one left alone.
constexpr size_t kLongestDescription = 50;
constexpr size_t kShortenedDescription = 47;

// The description on the left, every other column on the right.
std::vector<std::string> ColumnAligns(size_t Columns) {
  // Columns must be at least 1, since front() needs an element. Three columns give left, right,
  // right.
  std::vector<std::string> aligns(Columns, "right");
  aligns.front() = "left";
  return aligns;
}

// The chosen cases in the list's order, each solved (and its strength computed when
// asked for); false when the user cancelled, chose nothing or aborted.
bool ChooseAndSolve(TNavoLoadCaseList& List, TNavoSummaryHost& Host, TNavoSummaryChoice& Choice,
                    std::vector<TNavoLoadCase*>& Cases) {
  // The dialog leaves its ticks in the cases themselves, so the loop below reads
  // SelectedMultipleCases and not Choice.
  if (!Host.ExecuteSummaryDialog(List, Choice)) return false;
  for (int32_t i = 0; i < List.NumberOfLoadCases(); ++i)
    if (List.GetLoadCase(i)->SelectedMultipleCases) Cases.push_back(List.GetLoadCase(i));
  // With nothing ticked the run ends here, before any progress call and without an empty report
  // reaching the viewer.
  if (Cases.empty()) return false;
  const auto n = static_cast<int32_t>(Cases.size());
  // The host is asked before each case and once more at the end: three cases give 0, 1 and 2 of 3,
  // then 3 of 3. A false answer to any of these calls drops the report.
  for (int32_t i = 0; i < n; ++i) {
    // Cases solved so far stay solved.
    if (!Host.Progress(i, n)) return false;
    TNavoLoadCase& lc = *Cases[static_cast<size_t>(i)];
    // A case that is already solved keeps its solution. One that cannot be solved does not stop
    // the loop; its row later shows the reason.
    if (!lc.Solved()) lc.SolveLoadCase(Host.Messages());
    // Strength comes after the solve because its data lives in the solution, and it is computed
    // only when that holds no points yet.
    if (Choice.IncludeBendingMoment && lc.Solution().LongStrengthData.NData() == 0) lc.SolveBendingMoment(Host.Messages());
  }
  return Host.Progress(n, n);
}

// One point spans no length, so strength counts as present from two points on.
bool HasStrength(const TNavoLoadCase& Case) { return Case.Solution().LongStrengthData.NData() > 1; }

// The font tag opened here stays open around the whole body. Closing ends it, so the two have to
// be used as a pair.
THTMLStringArray Opening(const TNavoSummaryHost& Host) { return {"<html>", "<body>", HTMLFontFace(Host.ReportFont())}; }

void Closing(THTMLStringArray& Lines) { Lines.insert(Lines.end(), {"</font>", "</body>", "</html>"}); }

void StabilityReport(TNavoLoadCase& Case, const TNavoStabilityReportSettings& Settings, THTMLStringArray& Lines,
                     std::vector<TBitmap>& Images, bool Short) {
  // The view is the adapter the report writer works on; it lives only for this call and does not
  // own the case.
  TNavoLoadCaseSolverView view(Case);
  CreateReport_Stability(view, Settings, Lines, Images, Short);
}

// A table in the form of the stability report's: a bold title over every column, bold
// column titles and their units, the first column left-aligned.
void SummaryTable(THTMLStringArray& Lines, const TNavoStabilityReportSettings& Settings, const std::string& Caption,
                  const std::vector<std::string>& Titles, const std::vector<std::string>& Units,
                  const THTMLStringArray& Body) {
  // The header has three rows: the caption in one cell spanning all columns, the titles, and the
  // units. Titles and Units need equal lengths, as each row is aligned by its own count and
  // nothing here compares them.
  THTMLStringArray header;
  const auto columns = static_cast<int32_t>(Titles.size());
  header.push_back(HTMLTableRow(-1, {Title(EscapeHTML(Caption))}, {columns}, {"left"}));
  std::vector<std::string> bold;
  for (const std::string& t : Titles) bold.push_back(HTMLBold(t));
  header.push_back(HTMLTableRow(-1, bold, {}, ColumnAligns(bold.size())));
  header.push_back(HTMLTableRow(-1, Units, {}, ColumnAligns(Units.size())));
  HTMLTable(Lines, "100%", Settings.Border, ftBox, "groups", Settings.FontSize, header, Body, {}, Caption);
}

// Whether every criterion section of the case complies; a case without one does not.
bool CaseComplies(TNavoLoadCase& Case) {
  // Criteria are judged on a floating position, so a case without an equilibrium fails before its
  // sections are looked at.
  if (!Case.Solved() || !Case.EquilibriumFound()) return false;
  TNavoLoadCaseSolverView view(Case);
  if (view.Sections.empty()) return false;
  return Case.EvaluateCriteria();
}

// After CaseComplies: every criterion judged is met and some were not assessed.
bool CaseUndecided(TNavoLoadCase& Case) {
  TNavoLoadCaseSolverView view(Case);
  bool open = false;
  for (const TNavoCriterionSection* section : view.Sections) {
    if (section == nullptr) continue;
    // One section that fails outright settles the case, whatever the others say. Met plus
    // undecided gives true, undecided plus failed gives false, and all met gives false because
    // nothing is open.
    if (!section->Complies() && !CriteriaUndecided(*section)) return false;
    open = open || CriteriaUndecided(*section);
  }
  return open;
}

// Writes one row per case: description, six figures and the verdict. The units come from the first
// case's host and label the columns for all rows, so the cases have to share one project.
void StabilityRows(const std::vector<TNavoLoadCase*>& Cases, const TNavoStabilityReportSettings& Settings,
                   THTMLStringArray& Lines) {
  if (Cases.empty()) return;
  const TNavoUnitType units = Cases.front()->Host().HydrostaticSettings().ProjectUnits;
  THTMLStringArray body;
  for (TNavoLoadCase* lc : Cases) {
    const TNavoLoadCaseSolution& s = lc->Solution();
    std::vector<std::string> cells{EscapeHTML(SummaryDescription(lc->Description()))};
    const bool figures = lc->Solved() && s.EquilibriumFound;
    if (!figures) {
      // A case that cannot float has no particulars to show: why, over their columns.
      const std::string& reason = !s.Unsolved.empty() ? s.Unsolved : s.NoEquilibrium;
      // The reason for not solving wins over the one for finding no equilibrium; a standard text
      // stands in when both are empty.
      cells.push_back(!reason.empty() ? EscapeHTML(reason) : HTMLUserString(338));
    } else {
      // The order of these six figures has to match the titles and units given to SummaryTable
      // below.
      cells.insert(cells.end(), {Number(s.Draft, 3), Number(s.Trim, 3), WithSide(s.AngleOfHeel, 1),
                                 Number(lc->Weight(), Settings.WeightDecimals), Number(s.VCG_Acc, 3),
                                 Number(s.GM_Te, 3)});
    }
    const bool complies = CaseComplies(*lc);
    // There are three outcomes: complies, not assessed when no section failed but some are
    // undecided, and otherwise does not comply.
    cells.push_back(!complies && CaseUndecided(*lc) ? NotAssessedHTML() : ComplianceToHTML(complies));
    // Both kinds of row fill eight columns: eight single cells with figures, or three cells
    // spanning 1 + 6 + 1 without them.
    if (figures)
      body.push_back(HTMLTableRow(-1, cells, {}, ColumnAligns(cells.size())));
    else
      body.push_back(HTMLTableRow(-1, cells, {1, 6, 1}, {"left", "left", "right"}));
  }
  const std::string length = Unit(LengthUnitLabel, units);
  // A new column has to be added in four places: the figures, these titles, the units and the span
  // of 6 in the reason row.
  SummaryTable(Lines, Settings, Text(1061),
               {HTMLUserString(298), HTMLUserString(326), HTMLUserString(327), HTMLUserString(703),
                HTMLUserString(458), HTMLUserString(910), HTMLUserString(308), HTMLUserString(376)},
               {"", length, length, Unit(AngleUnitLabel, units), Unit(WeightUnitLabel, units), length, length, ""},
               body);
}

// Cases without strength data are left out, so this table can have fewer rows than the stability
// table. When no case has any, the titles are still written over an empty body.
void StrengthRows(const std::vector<TNavoLoadCase*>& Cases, const TNavoStabilityReportSettings& Settings,
                  THTMLStringArray& Lines) {
  if (Cases.empty()) return;
  const TNavoUnitType units = Cases.front()->Host().HydrostaticSettings().ProjectUnits;
  THTMLStringArray body;
  const int32_t w = Settings.WeightDecimals;
  for (TNavoLoadCase* lc : Cases) {
    if (!HasStrength(*lc)) continue;
    const TNavoLongitudinalStrengthData& d = lc->Solution().LongStrengthData;
    // Nine cells: the description, then four extremes, each followed by its location. Forces and
    // moments take the weight decimals, locations three.
    body.push_back(HTMLTableRow(
        -1,
        {EscapeHTML(SummaryDescription(lc->Description())), Number(d.MinShearForce, w), Number(d.MinShearLocation, 3),
         Number(d.MaxShearForce, w), Number(d.MaxShearLocation, 3), Number(d.MinMoment, w),
         Number(d.MinMomentLocation, 3), Number(d.MaxMoment, w), Number(d.MaxMomentLocation, 3)},
        {}, ColumnAligns(9)));
    // Figures from weights spread other than typed are marked under their row.
    for (const std::string& problem : WeightRecordProblems(d.Weights))
      body.push_back(HTMLTableRow(-1, {"", HTMLFont("", clRed, HTMLItalic(EscapeHTML(problem)))}, {1, 8},
                                  {"left", "left"}));
  }
  const std::string length = Unit(LengthUnitLabel, units), weight = Unit(WeightUnitLabel, units),
                    moment = Unit(MomentUnitLabel, units);
  // The breaks set this table apart from the stability table written just before it.
  Lines.insert(Lines.end(), {"<br>", "<br>"});
  SummaryTable(Lines, Settings, Text(1062),
               {HTMLUserString(298), "SF min", "X SF min", "SF max", "X SF max", "BM min", "X BM min", "BM max",
                "X BM max"},
               {"", weight, length, weight, length, moment, length, moment, length}, body);
}

}  // namespace summary_detail

// A description of 60 plain letters comes back as its first 47 and three dots. One of 60 blanks is
// trimmed to nothing and leaves just the dots.
std::string SummaryDescription(const std::string& Description) {
  using namespace summary_detail;
  // Counting on UTF-8 bytes would shorten accented text too early, as one such letter takes
  // several bytes.
  const std::u16string text = Utf8ToUtf16(Description);
  if (text.size() <= kLongestDescription) return Description;
  size_t end = kShortenedDescription;
  // A character of two code units stays whole: it goes.
  if (end > 0 && text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) --end;
  // The view points into text, which therefore has to outlive it. When index 46 holds the first
  // half of a pair, the head is 46 units long.
  std::u16string_view head(text.data(), end);
  while (!head.empty() && head.front() == u' ') head.remove_prefix(1);
  while (!head.empty() && head.back() == u' ') head.remove_suffix(1);
  return Utf16ToUtf8(head) + "...";
}

bool StabilityReportPage(TNavoLoadCase& Case, const TNavoStabilityReportSettings& Settings, const std::string& FontName,
                         THTMLStringArray& Strings, std::vector<TBitmap>& Images) {
  using namespace summary_detail;
  // The check stands before the first insert so that a refused case leaves Strings and Images
  // untouched.
  if (!Case.Solved()) return false;
  Strings.insert(Strings.end(), {"<html>", "<body>", HTMLFontFace(FontName)});
  StabilityReport(Case, Settings, Strings, Images, false);
  // Strength is added only when the case already holds it; nothing is computed here.
  if (HasStrength(Case)) CreateReport_BendingMoment(Case, Settings, Strings, Images, false);
  Closing(Strings);
  return true;
}

namespace summary_detail {

// The frame both reports share: the chosen cases solved, the report's opening and closing
// lines around what Write puts in, shown under "Intact stability".
template <class TWrite>
bool ShowSummary(TNavoLoadCaseList& List, TNavoSummaryHost& Host, TWrite&& Write) {
  TNavoSummaryChoice choice;
  std::vector<TNavoLoadCase*> cases;
  // Cancelling, choosing nothing and aborting all leave here, before any line is built or the
  // viewer is called.
  if (!ChooseAndSolve(List, Host, choice, cases)) return false;
  const TNavoStabilityReportSettings settings = Host.ReportSettings();
  THTMLStringArray lines = Opening(Host);
  std::vector<TBitmap> images;
  // Write may only append, since lines already holds the opening tags.
  Write(choice, cases, settings, lines, images);
  Closing(lines);
  // The viewer may take the pictures out of images, so they are not used after this call.
  Host.ShowReport(Text(657), lines, images);
  return true;
}

}  // namespace summary_detail

bool TNavoLoadCaseList::Summary(TNavoSummaryHost& Host) {
  using namespace summary_detail;
  return ShowSummary(*this, Host,
                     [](const TNavoSummaryChoice& Choice, const std::vector<TNavoLoadCase*>& Cases,
                        const TNavoStabilityReportSettings& Settings, THTMLStringArray& Lines,
                        std::vector<TBitmap>& Images) {
                       // The tables replace the full reports: the callback returns before the loop
                       // over the cases.
                       if (Choice.CreateSummary) {
                         StabilityRows(Cases, Settings, Lines);
                         if (Choice.IncludeBendingMoment) StrengthRows(Cases, Settings, Lines);
                         return;
                       }
                       for (size_t i = 0; i < Cases.size(); ++i) {
                         // The break goes before each case but the first, so the report does not
                         // open with an empty page. Three cases with strength get two breaks here
                         // and three before their strength reports.
                         if (i > 0) Lines.push_back(HTMLPageBreak());
                         StabilityReport(*Cases[i], Settings, Lines, Images, false);
                         if (!Choice.IncludeBendingMoment || !HasStrength(*Cases[i])) continue;
                         Lines.push_back(HTMLPageBreak());
                         CreateReport_BendingMoment(*Cases[i], Settings, Lines, Images, false);
                       }
                     });
}

// Uses the short form of both reports and does not look at CreateSummary. Two cases with strength
// give four page breaks: one before each strength report and one after each case.
bool TNavoLoadCaseList::KelvanoidSummary(TNavoSummaryHost& Host) {
  using namespace summary_detail;
  return ShowSummary(*this, Host,
                     [](const TNavoSummaryChoice& Choice, const std::vector<TNavoLoadCase*>& Cases,
                        const TNavoStabilityReportSettings& Settings, THTMLStringArray& Lines,
                        std::vector<TBitmap>& Images) {
                       for (TNavoLoadCase* lc : Cases) {
                         StabilityReport(*lc, Settings, Lines, Images, true);
                         if (Choice.IncludeBendingMoment && HasStrength(*lc)) {
                           Lines.push_back(HTMLPageBreak());
                           CreateReport_BendingMoment(*lc, Settings, Lines, Images, true);
                         }
                         // Every case ends its page, the last one too.
                         Lines.push_back(HTMLPageBreak());
                       }
                     });
}

}  // namespace navo
