// The enumerations of the probabilistic damage stability: the rule set and the three
// subdivision drafts (the vessel types, zone generation and minor damage kinds are the
// model's).
#pragma once

#include <cstdint>

#include "model/hydrostatic_options.h"
#include "model/ship_units.h"

namespace navo {

enum TNavoProbDamCalculationType : int32_t { fcOldRules = 0, fcSOLAS2009 = 1 };
enum TNavoProbDamDraftType : int32_t { fdLightService = 0, fdPartial = 1, fdSummer = 2 };

}  // namespace navo
