// The report commands of the probabilistic damage stability: the side asked where the
// report is about one side, the report built by the engine under the hourglass with the
// progress window, then shown, or what is missing said.
#include <memory>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/damage/prob_damage_commands.h"
#include "commands/report_display.h"
#include "damage/probabilistic/prob_reports.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "loading/solver/report_text.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace navo {

namespace {

bool AboutOneSide(TNavoProbReportKind Kind) {
  return Kind == TNavoProbReportKind::DamageCases || Kind == TNavoProbReportKind::Extended ||
         Kind == TNavoProbReportKind::Summary || Kind == TNavoProbReportKind::SummaryZones;
}

std::string ProbReportTitle(TNavoProbReportKind Kind) {
  if (Kind == TNavoProbReportKind::DamageCases) return report_text::Text(628);
  if (Kind == TNavoProbReportKind::SubdivisionMatrix) return report_text::Text(621);
  return report_text::Text(627);
}

bool ShowOutcome(TNavoEdit& Edit, const TNavoProbReportOutcome& Outcome, const TNavoDamageReport& Report,
          const std::string& Title) {
  if (Outcome.Built()) {
    std::vector<const TBitmap*> pictures;
    for (const TBitmap& b : Report.Images) pictures.push_back(&b);
    ShowReport(Edit, Report.Lines, Title, pictures);
    return true;
  }
  if (!Outcome.Message.empty())
    MessageDialog(Outcome.Message,
                  Outcome.Status == TNavoProbReportStatus::Failed    ? mtError
                  : Outcome.Status == TNavoProbReportStatus::BadSide ? mtWarning
                                                                     : mtInformation,
                  ButtonSet({mbOK}), 0);
  return false;
}

}  // namespace

bool ProbDamage_Report(TNavoEdit& Edit, TNavoProbReportKind Kind, const TNavoReportSideChoice& ChooseSide) {
  TNavoShip& ship = *Edit.Owner();
  TNavoShipProbDamageStability& prob = ship.ProbabilisticDamageStability();
  TNavoHydrostaticsHeel side = prob.Preferences().ReportSide;
  if (AboutOneSide(Kind)) {
    if (side != hhPort && side != hhStarboard) side = hhPort;
    if (!ChooseSide || !ChooseSide(side)) return false;
    if (side != hhPort && side != hhStarboard) {
      MessageDialog(GetUserString(1186), mtWarning, ButtonSet({mbOK}), 0);
      return false;
    }
    // The side dialog keeps the choice and lists identical cases too.
    TNavoProbDamagePreferences& p = prob.Preferences();
    if (p.ReportSide != side || p.ShowUniqueCasesOnly) ship.SetFileChanged(true);
    p.ReportSide = side;
    p.ShowUniqueCasesOnly = false;
  }
  const bool counted = Kind == TNavoProbReportKind::DamageCases || Kind == TNavoProbReportKind::Extended ||
                       Kind == TNavoProbReportKind::Total || Kind == TNavoProbReportKind::SummaryZones;
  std::unique_ptr<TNavoDamageProgress> progress =
      counted ? Edit.Dialogs().DamageProgress(ProbReportTitle(Kind)) : std::unique_ptr<TNavoDamageProgress>();
  TNavoDamageReport report;
  TNavoProbReportOutcome outcome;
  {
    const THourglass hourglass;
    TNavoProbDamageReports reports(prob, &prob.FTankArrangement, progress.get());
    switch (Kind) {
      case TNavoProbReportKind::DamageCases: outcome = reports.Report_DamageCases(side, report); break;
      case TNavoProbReportKind::Results: outcome = reports.Report_Results(report); break;
      case TNavoProbReportKind::Extended: outcome = reports.Report_Extended(side, report); break;
      case TNavoProbReportKind::MinorDamages: outcome = reports.Report_MinorDamages(report); break;
      case TNavoProbReportKind::SubdivisionMatrix: outcome = reports.Report_SubdivisionMatrix(report); break;
      case TNavoProbReportKind::Summary: outcome = reports.Report_Summary(side, report); break;
      case TNavoProbReportKind::SummaryZones: outcome = reports.Report_SummaryZones(side, report); break;
      case TNavoProbReportKind::Total: outcome = reports.Report_Total(report); break;
    }
  }
  progress.reset();
  return ShowOutcome(Edit, outcome, report, ProbReportTitle(Kind));
}

bool ProbDamage_CaseReport(TNavoEdit& Edit, const TNavoProbDamageCase& Case) {
  TNavoShipProbDamageStability& prob = Edit.Owner()->ProbabilisticDamageStability();
  TNavoDamageReport report;
  TNavoProbReportOutcome outcome;
  {
    const THourglass hourglass;
    TNavoProbDamageReports reports(prob, &prob.FTankArrangement);
    outcome = reports.Report_Case(Case, report);
  }
  return ShowOutcome(Edit, outcome, report, ProbReportTitle(TNavoProbReportKind::Results));
}

}  // namespace navo
