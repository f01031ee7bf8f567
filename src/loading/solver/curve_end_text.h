// What a user reads where the stability curve of a solve stops short of the heels asked
// for: the angle at which no floating position was found, the opening of the hull the
// water reached there, and that the criteria beyond the curve's end are not judged.
#pragma once

#include <string>

#include "geometry/units.h"
#include "loading/solver/load_case_solution.h"

namespace navo {

// Empty when the curve holds every angle asked for.
std::string CurveEndText(const TNavoCurveEnd& End, TNavoUnitType Units);

}  // namespace navo
