// The tanks a load case fills that cannot be built (a compartment whose mesh does not
// close): their content counts for nothing, so the solver and the stability report name
// them rather than let the weight typed vanish without a word.
#pragma once

#include <string>
#include <vector>

#include "loading/solver/solver_load_case.h"

namespace navo {

// The names of the tanks in error of the case's tank items and open hoppers, each once,
// in the order of the items.
std::vector<std::string> TanksInError(TNavoSolverLoadCase& Case);

// "The tank X cannot be built (...)": what the solver shows and the report writes.
std::string TanksInErrorText(const std::vector<std::string>& Names);

}  // namespace navo
