// The assembled probabilistic reports: which tables and case reports each holds and in
// which order, under a temporary damaged-stability section that is released (and the
// one held before put back) on every way out. A failure or a cancel leaves no half-built
// report behind.
#include "damage/probabilistic/prob_reports.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "damage/probabilistic/prob_report_writer.h"
#include "damage/probabilistic/prob_criteria_scope.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "report/html_entities.h"

namespace navo {

namespace {

// Assembles whole probabilistic reports from the class's tables and case reports, and returns an
// outcome telling whether the report was built and, if not, why. Each report method passes its
// work as a lambda to Guarded, which starts from an empty report and empties it again unless the
// build succeeds. Inside the lambda, Begin must come before the parts and End after them, since
// all of them append to the same Lines. A build that stops early may skip End, because Guarded
// throws its lines away.
bool IsReportSide(TNavoHydrostaticsHeel Side) { return Side == hhPort || Side == hhStarboard; }

TNavoProbReportOutcome ReportOutcome(TNavoProbReportStatus Status, const std::string& Message) { return {Status, Message}; }

TNavoProbReportOutcome BadSide() {
  return ReportOutcome(TNavoProbReportStatus::BadSide, GetUserString(1186));
}

// "There are no damage zones (cases) on the port (starboard) side."
std::string NothingOnSideText(bool Zones, TNavoHydrostaticsHeel Side) {
  // Gives 1230 or 1231 for zones and 1232 or 1233 for cases, port first. The four texts must keep
  // these consecutive numbers.
  return GetUserString((Zones ? 1230 : 1232) + (Side == hhPort ? 0 : 1));
}

// Builds a report; a failure or a cancel empties it and says why.
TNavoProbReportOutcome Guarded(TNavoDamageReport& Report, const std::function<TNavoProbReportOutcome()>& Build) {
  // The parts only append, so a report object used before would otherwise keep its old lines in
  // front of the new ones.
  Report = {};
  TNavoProbReportOutcome outcome;
  try {
    outcome = Build();
  } catch (const std::exception& e) {
    outcome = ReportOutcome(TNavoProbReportStatus::Failed, FormatUserString(1235, {e.what()}));
  }
  // A cancel or an empty result comes back as an ordinary return value and not as an exception, so
  // the clearing belongs here and not in the catch block.
  if (!outcome.Built()) Report = {};
  return outcome;
}

}  // namespace

TNavoProbDamageReports::TNavoProbDamageReports(TNavoProbDamageStability& Prob, TNavo2DTankArrangement* Arrangement,
                                               TNavoDamageProgress* Progress)
    : FProb(Prob), FArrangement(Arrangement), FProgress(Progress) {}

TNavoProbDamageReports::~TNavoProbDamageReports() = default;

// Progress is optional: with a null pointer nothing can be cancelled, and the loops skip their
// SetMaximum and Step calls.
bool TNavoProbDamageReports::Cancelled() { return FProgress != nullptr && FProgress->Cancelled(); }

// Keeps the preference within 0 to 10, so a stored -1 prints no decimals and 12 prints ten.
int32_t TNavoProbDamageReports::Decimals() const { return std::clamp(FProb.Preferences().Decimals, 0, 10); }

// Header adds the heading that names the rules in use; without it only the writer's own opening
// lines are written.
void TNavoProbDamageReports::Begin(THTMLStringArray& Lines, bool Header) const {
  const damage_report::TWriter w(FProb.Owner()->ModelOwner());
  w.Begin(Lines);
  if (!Header) return;
  const bool old = FProb.Preferences().CalculationType == fcOldRules;
  Lines.push_back("<H5>" + w.Text(650) + " " +
                  (old ? w.Text(642) : w.Text(643)) +
                  "</H5>");
  // A report of results without any says so rather than showing empty tables.
  if (!FProb.ContainsAnyResults())
    Lines.push_back(HTMLBold(EscapeHTML(GetUserString(1163))) + "<br>");
}

void TNavoProbDamageReports::End(THTMLStringArray& Lines) const {
  damage_report::TWriter(FProb.Owner()->ModelOwner()).End(Lines);
}

// The pointers are borrowed from FProb and are valid only as long as it keeps its cases.
// AssembleUniqueCases gets this local list, so the list of cases in FProb keeps its length and
// order. A side other than port or starboard gives an empty list.
std::vector<TNavoProbDamageCase*> TNavoProbDamageReports::SideCases(TNavoHydrostaticsHeel Side, bool UniqueOnly) const {
  std::vector<TNavoProbDamageCase*> cases;
  if (!IsReportSide(Side)) return cases;
  for (const auto& c : FProb.Cases(Side)) cases.push_back(c.get());
  if (UniqueOnly) TNavoProbDamageStability::AssembleUniqueCases(cases);
  return cases;
}

TNavoProbReportOutcome TNavoProbDamageReports::Report_Case(const TNavoProbDamageCase& Case,
                                                           TNavoDamageReport& Report) {
  return Guarded(Report, [&]() {
    // The scope has to be a named variable: an unnamed one would be destroyed at the end of this
    // statement, before the case report runs. It ends with the lambda, also when a part throws.
    const TCriteriaScope criteria(*this, true);
    Begin(Report.Lines, true);
    CaseReport_Extended(Case, Report);
    End(Report.Lines);
    // The type is spelled out because the lambda's return type is deduced, which a bare pair of
    // braces does not allow.
    return TNavoProbReportOutcome{};
  });
}

TNavoProbReportOutcome TNavoProbDamageReports::Report_DamageCases(TNavoHydrostaticsHeel Side,
                                                                  TNavoDamageReport& Report) {
  // A wrong side is refused before Guarded runs, so Report keeps whatever it held.
  if (!IsReportSide(Side)) return BadSide();
  return Guarded(Report, [&]() {
    const std::vector<TNavoProbDamageCase*> cases = SideCases(Side, FProb.Preferences().ShowUniqueCasesOnly);
    if (cases.empty())
      return ReportOutcome(TNavoProbReportStatus::Nothing, NothingOnSideText(false, Side));
    const damage_report::TWriter w(FProb.Owner()->ModelOwner());
    Begin(Report.Lines, false);
    if (FProgress != nullptr) FProgress->SetMaximum(static_cast<int32_t>(cases.size()));
    // Each case fills a table body of its own within one table, so the "groups" rules draw their
    // lines between cases and not between all rows.
    std::vector<THTMLStringArray> bodies;
    for (const TNavoProbDamageCase* c : cases) {
      // Asked before each case, so a cancel takes effect once the case in progress is finished.
      if (Cancelled()) return ReportOutcome(TNavoProbReportStatus::Cancelled, GetUserString(1234));
      bodies.emplace_back();
      CaseReport_DamageCase(*c, bodies.back());
      if (FProgress != nullptr) FProgress->Step();
    }
    HTMLTableMultiBody(Report.Lines, "100%", w.Border(), ftBox, "groups", w.FontSize(), {}, bodies, {});
    End(Report.Lines);
    return TNavoProbReportOutcome{};
  });
}

TNavoProbReportOutcome TNavoProbDamageReports::Report_Results(TNavoDamageReport& Report) {
  return Guarded(Report, [&]() {
    // Minor damages alone are enough for a results report. Unlike MinorDamagesReported, this test
    // looks only at the option and the counts, not at the calculation type.
    bool minor = false;
    if (FProb.Preferences().CalculateMinorDamages)
      for (const auto& set : FProb.MinorDamages())
        minor = minor || set->NumberOfPortDamages() + set->NumberOfStarboardDamages() > 0;
    if (FProb.Cases(hhPort).empty() && FProb.Cases(hhStarboard).empty() && !minor)
      return ReportOutcome(TNavoProbReportStatus::Nothing, GetUserString(1236));
    Begin(Report.Lines, true);
    CreateInputTable(Report.Lines);
    CreateResultsTable(Report);
    End(Report.Lines);
    return TNavoProbReportOutcome{};
  });
}

TNavoProbReportOutcome TNavoProbDamageReports::Report_Extended(TNavoHydrostaticsHeel Side, TNavoDamageReport& Report) {
  if (!IsReportSide(Side)) return BadSide();
  return Guarded(Report, [&]() {
    const bool unique = FProb.Preferences().ShowUniqueCasesOnly;
    const std::vector<TNavoProbDamageCase*> cases = SideCases(Side, unique);
    if (cases.empty())
      return ReportOutcome(TNavoProbReportStatus::Nothing, NothingOnSideText(false, Side));
    const TCriteriaScope criteria(*this, true);
    const damage_report::TWriter w(FProb.Owner()->ModelOwner());
    Begin(Report.Lines, true);
    // The notes on unique cases appear only when the list was reduced. The plain strings are
    // wrapped in std::string because all elements of the braced list must have one type.
    if (unique)
      for (const std::string& line : {std::string("<br>"), HTMLBold(w.Text(651) + "."),
                                      std::string("<br>"),
                                      HTMLBold(w.Text(652) + "."),
                                      std::string("<br>")})
        Report.Lines.push_back(line);
    if (FProgress != nullptr) FProgress->SetMaximum(static_cast<int32_t>(cases.size()));
    for (const TNavoProbDamageCase* c : cases) {
      if (Cancelled()) return ReportOutcome(TNavoProbReportStatus::Cancelled, GetUserString(1234));
      CaseReport_Extended(*c, Report);
      if (FProgress != nullptr) FProgress->Step();
    }
    CreateResultsTable(Report);
    End(Report.Lines);
    return TNavoProbReportOutcome{};
  });
}

// Three conditions must hold: SOLAS 2009 rules, the option switched on, and at least one set with
// a damage on either side. The summary and the extended report both ask this first, so they add
// nothing when it is false.
bool TNavoProbDamageReports::MinorDamagesReported() const {
  if (FProb.Preferences().CalculationType != fcSOLAS2009 || !FProb.Preferences().CalculateMinorDamages) return false;
  for (const auto& set : FProb.MinorDamages())
    if (set->NumberOfPortDamages() + set->NumberOfStarboardDamages() > 0) return true;
  return false;
}

void TNavoProbDamageReports::CreateMinorDamagesSummary(THTMLStringArray& Lines) const {
  if (!MinorDamagesReported()) return;
  for (const auto& set : FProb.MinorDamages()) {
    SetReport_Summary(*set, Lines);
    // Sets without damages still get their summary but no page break: with counts of 3, 0 and 2
    // there are three summaries and two breaks.
    if (set->NumberOfPortDamages() + set->NumberOfStarboardDamages() > 0) Lines.push_back(HTMLPageBreak());
  }
}

void TNavoProbDamageReports::CreateMinorDamagesReport(TNavoDamageReport& Report) {
  if (!MinorDamagesReported()) return;
  for (const auto& set : FProb.MinorDamages()) SetReport_Extended(*set, Report);
}

TNavoProbReportOutcome TNavoProbDamageReports::Report_MinorDamages(TNavoDamageReport& Report) {
  return Guarded(Report, [&]() {
    if (!MinorDamagesReported())
      return ReportOutcome(TNavoProbReportStatus::Nothing,
                     GetUserString(1237));
    const TCriteriaScope criteria(*this, true);
    Begin(Report.Lines, true);
    CreateInputTable(Report.Lines);
    CreateMinorDamagesSummary(Report.Lines);
    Report.Lines.push_back(HTMLPageBreak());
    CreateMinorDamagesReport(Report);
    End(Report.Lines);
    return TNavoProbReportOutcome{};
  });
}

TNavoProbReportOutcome TNavoProbDamageReports::Report_SubdivisionMatrix(TNavoDamageReport& Report) {
  return Guarded(Report, [&]() {
    // One side with zones is enough to go on; the matrix of the other side then adds nothing.
    if (FProb.Zones(hhPort).empty() && FProb.Zones(hhStarboard).empty())
      return ReportOutcome(TNavoProbReportStatus::Nothing, GetUserString(1238));
    Begin(Report.Lines, false);
    CreateSubdivisionMatrix(Report.Lines, hhPort);
    CreateSubdivisionMatrix(Report.Lines, hhStarboard);
    End(Report.Lines);
    return TNavoProbReportOutcome{};
  });
}

TNavoProbReportOutcome TNavoProbDamageReports::Report_Summary(TNavoHydrostaticsHeel Side, TNavoDamageReport& Report) {
  if (!IsReportSide(Side)) return BadSide();
  const TNavoProbReportOutcome outcome = Guarded(Report, [&]() {
    if (FProb.Zones(Side).empty())
      return ReportOutcome(TNavoProbReportStatus::Nothing, NothingOnSideText(true, Side));
    Begin(Report.Lines, true);
    CreateInputTable(Report.Lines);
    CreateSubdivisionMatrix(Report.Lines, Side);
    CreateSummaryTable(Report.Lines, Side);
    End(Report.Lines);
    return TNavoProbReportOutcome{};
  });
  // No TCriteriaScope is used here, so FCriteria is released by hand. The outcome is stored first
  // so that this line also runs after a cancelled, empty or failed build, as Guarded has by then
  // turned a standard exception into an outcome.
  FCriteria.reset();
  return outcome;
}

// Has no check for missing cases or zones: the definitions, permeabilities and input data are
// written in any case, and Begin adds its notice if there are no results.
TNavoProbReportOutcome TNavoProbDamageReports::Report_Total(TNavoDamageReport& Report) {
  return Guarded(Report, [&]() {
    const TCriteriaScope criteria(*this, true);
    Begin(Report.Lines, true);
    CreateDefinitionsTable(Report.Lines);
    CreatePermeabilityTable(Report.Lines);
    CreateRequiredIndexTable(Report.Lines);
    CreateTankOverview(Report);
    CreateOpeningsTable(Report.Lines);
    Report.Lines.push_back(HTMLPageBreak());
    CreateInputTable(Report.Lines);
    Report.Lines.push_back(HTMLPageBreak());
    for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
      // Cancelling is checked once per side, before that side's matrix and summary. The tables
      // above and the results table below run without a check.
      if (Cancelled()) return ReportOutcome(TNavoProbReportStatus::Cancelled, GetUserString(1234));
      CreateSubdivisionMatrix(Report.Lines, side);
      CreateSummaryTable(Report.Lines, side);
      Report.Lines.push_back(HTMLPageBreak());
    }
    CreateResultsTable(Report);
    End(Report.Lines);
    return TNavoProbReportOutcome{};
  });
}

}  // namespace navo
