// The tanks a load case fills that cannot be built (a compartment whose mesh does not
// close): their content counts for nothing, so the solver and the stability report name
// them and say why, rather than let the weight typed vanish without a word.
#pragma once

#include <string>
#include <vector>

#include "loading/solver/solver_load_case.h"

namespace navo {

// The tanks in error of the case's tank items and open hoppers, each once, in the order
// of the items.
std::vector<TNavoTankInError> TanksInError(TNavoSolverLoadCase& Case);

// "The tank X is in error, so the load case counts nothing in it." and its reason, a
// sentence per tank: what the solver shows and the report writes.
std::string TanksInErrorText(const std::vector<TNavoTankInError>& Tanks);

}  // namespace navo
