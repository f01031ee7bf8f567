// Why the hull's upright hydrostatics at a draught were not computed, in the words every
// report and hull window gives: the hull takes in water through an opening, or nothing
// of it is in the water.
#pragma once

#include <string>

#include "geometry/units.h"
#include "model/hydrostatics/hydrostatic_types.h"

namespace navo {

// Empty when Errors holds none: the figures were computed.
std::string UprightNotComputedText(const TNavoHydrostaticErrors& Errors, float Draft, TNavoUnitType Units);

}  // namespace navo
