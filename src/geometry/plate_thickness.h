// A plate thickness is kept in the small unit of the project (mm, inch); where it serves
// as a length (weights, the hydrostatic shell) it is converted to model lengths (m, ft).
#pragma once

#include "geometry/units.h"

namespace navo {

// Model lengths per small unit: 1/1000 of a metre, 1/12 of a foot.
inline constexpr float SmallLengthInLengths(TNavoUnitType Units) { return Units == fuImperial_FT ? 1.0f / 12.0f : 0.001f; }

}  // namespace navo
