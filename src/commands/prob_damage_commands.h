// The commands of the probabilistic damage stability. Each change is one undo step
// (inside the probabilistic damage dialog they fold into its own); questions go to the
// user for as long as a command runs.
#pragma once

#include <cstdint>

#include "model/hydrostatic_options.h"

namespace navo {

class TNavoEdit;

// Generates the zones and cases from the settings as they stand, one undo step; the
// tanks in error or the reason for refusing shown, nothing changed then.
bool ProbDamage_Generate(TNavoEdit& Edit);
// Solves the unique cases of Side (hhAuto both) at Drafts (a TNavoProbDraftSet) on the
// run's worker threads under a progress window with Cancel, the finished results one
// undo step; "Calculation aborted" with the count solved, the cases not solved and the
// passes skipped shown.
bool ProbDamage_Solve(TNavoEdit& Edit, TNavoHydrostaticsHeel Side, uint8_t Drafts);

// "Update intact criteria": the drafts and GM values into the project's damaged-GM
// criterion, "Successfully updated criteria" or "Unable to update criteria" shown.
bool ProbDamage_SendResults(TNavoEdit& Edit);
// Asks for the threshold and deletes the unique cases of least weight below it;
// "Deleted N of M unique damage cases" when any went.
bool ProbDamage_RemoveCases(TNavoEdit& Edit);
// "Remove all results".
bool ProbDamage_ClearResults(TNavoEdit& Edit);

}  // namespace navo
