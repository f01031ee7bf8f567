// The commands of the probabilistic damage stability. Each change is one undo step
// (inside the probabilistic damage dialog they fold into its own); questions go to the
// user for as long as a command runs.
#pragma once

namespace navo {

class TNavoEdit;

// "Update intact criteria": the drafts and GM values into the project's damaged-GM
// criterion, "Successfully updated criteria" or "Unable to update criteria" shown.
bool ProbDamage_SendResults(TNavoEdit& Edit);
// Asks for the threshold and deletes the unique cases of least weight below it;
// "Deleted N of M unique damage cases" when any went.
bool ProbDamage_RemoveCases(TNavoEdit& Edit);
// "Remove all results".
bool ProbDamage_ClearResults(TNavoEdit& Edit);

}  // namespace navo
