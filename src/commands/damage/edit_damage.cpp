// The commands of the deterministic damage stability: the engine returns faulty tanks, a
// status and report lines; the commands show them.
#include <string>
#include <vector>

#include "commands/damage/damage_commands.h"
#include "commands/damage/faulty_tanks_message.h"
#include "commands/report_display.h"
#include "damage/damage_stability.h"
#include "foundation/user_strings.h"
#include "language/message_dialog.h"
#include "platform/ui.h"
#include "report/html_writer.h"
#include "ship/ship.h"
#include "ship/undo_object.h"
#include "tanks/tank.h"

namespace navo {

namespace {

std::string DamageReportTitle() { return GetUserString(354); }

std::vector<const TBitmap*> Pictures(const TNavoDamageReport& Report) {
  std::vector<const TBitmap*> pictures;
  for (const TBitmap& b : Report.Images) pictures.push_back(&b);
  return pictures;
}

// A run's refusal, or its report (a cancelled run's only when ReportCancelled).
void ShowDamageRun(TNavoEdit& Edit, TNavoDamageRunStatus Status, const TNavoDamageReport& Report,
                   const TNavoTanks& Faulty, bool ReportCancelled) {
  switch (Status) {
    case TNavoDamageRunStatus::TanksInError:
      ShowFaultyTanks(Faulty);
      return;
    case TNavoDamageRunStatus::NoLoadCase:
      MessageDialog(GetUserString(1183), mtWarning, ButtonSet({mbOK}), 0);
      return;
    case TNavoDamageRunStatus::NoAngles:
      MessageDialog(GetUserString(1184), mtWarning, ButtonSet({mbOK}), 0);
      return;
    case TNavoDamageRunStatus::Cancelled:
      if (!ReportCancelled) return;
      break;
    case TNavoDamageRunStatus::Done:
      break;
  }
  ShowReport(Edit, Report.Lines, DamageReportTitle(), Pictures(Report));
}

}  // namespace

bool TNavoDamageCommands::DamageStability_CheckTanks() {
  TNavoTanks faulty;
  if (Owner()->DamageStability().CheckTanks(faulty)) return true;
  ShowFaultyTanks(faulty);
  return false;
}

void TNavoDamageCommands::DamageStability_Generate() {
  TNavoShip& ship = *Owner();
  if (!DamageStability_CheckTanks()) return;
  std::unique_ptr<TNavoUndoObject> undo = Edit().CreatePendingUndoObject(DamageReportTitle());
  std::string message;
  if (!ship.DamageStability().GenerateDamageCases(message)) {
    // The engine left the cases as they were; no step to undo.
    MessageDialog(message, mtWarning, ButtonSet({mbOK}), 0);
    return;
  }
  TNavoUndoObject::Accept(std::move(undo));
  ship.SetFileChanged(true);
}

void TNavoDamageCommands::DamageStability_Solve(TNavoHydrostaticsHeel Side) {
  TNavoDamageReport report;
  TNavoTanks faulty;
  TNavoDamageRunStatus status;
  {
    // The progress window goes before anything is shown.
    std::unique_ptr<TNavoDamageProgress> progress = Dialogs().DamageProgress(GetUserString(893));
    status = Owner()->DamageStability().SolveDamageCases(Side, progress.get(), report, faulty);
  }
  ShowDamageRun(Edit(), status, report, faulty, true);
}

TNavoDamageRunStatus TNavoDamageCommands::DamageStability_SolveUnder(TNavoHydrostaticsHeel Side,
                                                                     TNavoDamageProgress* Progress,
                                                                     bool ReportCancelled) {
  TNavoDamageReport report;
  TNavoTanks faulty;
  const TNavoDamageRunStatus status = Owner()->DamageStability().SolveDamageCases(Side, Progress, report, faulty);
  ShowDamageRun(Edit(), status, report, faulty, ReportCancelled);
  return status;
}

void TNavoDamageCommands::DamageStability_ReportExtended() {
  THourglass hourglass;
  TNavoDamageReport report;
  Owner()->DamageStability().Report_Extended(report, nullptr);
  ShowReport(Edit(), report.Lines, DamageReportTitle(), Pictures(report));
}

void TNavoDamageCommands::DamageStability_TankOverview() {
  TNavoShip& ship = *Owner();
  TNavoDamageReport report;
  std::vector<std::string>& lines = report.Lines;
  lines.push_back("<html>");
  lines.push_back("<body>");
  lines.push_back(HTMLFontFace(ship.Preferences().FHTMLReportFontName));
  ship.DamageStability().CreateTankOverview(report);
  lines.push_back("</font>");
  lines.push_back("</body>");
  lines.push_back("</html>");
  ShowReport(Edit(), report.Lines, DamageReportTitle(), Pictures(report));
}

}  // namespace navo
