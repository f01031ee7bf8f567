// The box of the hull that Shell bounds reach to: every layer, a symmetric layer on
// both sides of the centre plane.
#pragma once

#include "model/hydrostatics/hydrostatic_types.h"
#include "platform/value_types.h"

namespace navo {

// False (and Min, Max zero) for a hull without faces.
bool HullBox(const TNavoHydrostaticHull& Hull, T3DCoordinate& Min, T3DCoordinate& Max);

}  // namespace navo
