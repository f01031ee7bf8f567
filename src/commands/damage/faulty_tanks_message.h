// The warning both damage stability runs give when tanks in error hold them back: each
// tank named with the reason it cannot be built.
#pragma once

#include <vector>

namespace navo {

class TNavoTank;

void ShowFaultyTanks(const std::vector<TNavoTank*>& Faulty);

}  // namespace navo
