// The commands of the probabilistic damage stability. Each change is one undo step
// (inside the probabilistic damage dialog they fold into its own); questions go to the
// user for as long as a command runs.
#pragma once

#include <cstdint>
#include <functional>

#include "model/hydrostatic_options.h"

namespace navo {

class TNavoEdit;
class TNavoProbDamageCase;

// Generates the zones and cases from the settings as they stand, one undo step; the
// tanks in error or the reason for refusing shown, nothing changed then.
bool ProbDamage_Generate(TNavoEdit& Edit);
// Solves the unique cases of Side (hhAuto both) at Drafts (a TNavoProbDraftSet) on the
// run's worker threads under a progress window with Cancel, the finished results one
// undo step; "Calculation aborted" with the count solved, the cases not solved and the
// passes skipped shown. Completed, when given, says whether the run went through to
// its end.
bool ProbDamage_Solve(TNavoEdit& Edit, TNavoHydrostaticsHeel Side, uint8_t Drafts, bool* Completed = nullptr);

// "Update intact criteria": the drafts and GM values into the project's damaged-GM
// criterion, "Successfully updated criteria" or "Unable to update criteria" shown.
bool ProbDamage_SendResults(TNavoEdit& Edit);
// Asks for the threshold and deletes the unique cases of least weight below it;
// "Deleted N of M unique damage cases" when any went.
bool ProbDamage_RemoveCases(TNavoEdit& Edit);
// "Remove all results".
bool ProbDamage_ClearResults(TNavoEdit& Edit);

// ---- reports ----
enum class TNavoProbReportKind { DamageCases, Results, Extended, MinorDamages, SubdivisionMatrix, Summary, SummaryZones,
                                 Total };
// The report-side dialog of the probabilistic window ("Port side", "Starboard side"),
// Side preset: true on OK with the choice in Side.
using TNavoReportSideChoice = std::function<bool(TNavoHydrostaticsHeel& Side)>;
// Builds and shows a report under the hourglass. The reports about one side first ask
// for it through ChooseSide (none or Cancel shows nothing; a choice other than port or
// starboard is refused with a message), keep it in the settings and list identical
// cases too. A report with nothing to show, a cancelled or a failed one says so
// instead. True when a report was shown.
bool ProbDamage_Report(TNavoEdit& Edit, TNavoProbReportKind Kind, const TNavoReportSideChoice& ChooseSide = {});
// The report of one case.
bool ProbDamage_CaseReport(TNavoEdit& Edit, const TNavoProbDamageCase& Case);

}  // namespace navo
