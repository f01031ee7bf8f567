// A room that defines the root's CountTanks over lines: the check names it.
#include "commands/steps.h"

namespace navo {

int CountTanks(const TNavoEdit& Edit,
               bool Empty) {
  return Empty ? 0 : 1;
}

}  // namespace navo
