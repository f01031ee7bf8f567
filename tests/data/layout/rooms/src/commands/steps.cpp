#include "commands/steps.h"

namespace navo {

int RootCount() { return 1; }

}  // namespace navo
