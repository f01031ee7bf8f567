// What a user reads where the stability curve of a solve stops short of the heels asked
// for: the angle at which no floating position was found, the opening of the hull the
// water reached there, and that the criteria beyond the curve's end are not judged; and
// why a case could not be solved at all, or found no heel of equilibrium.
#pragma once

#include <string>

#include "geometry/units.h"
#include "loading/solver/heel_search.h"
#include "loading/solver/load_case_solution.h"

namespace navo {

// Empty when the curve holds every angle asked for.
std::string CurveEndText(const TNavoCurveEnd& End, TNavoUnitType Units);

// What the upright balance met when it found no floating position.
struct TNavoUprightFailure {
  float Weight = 0.0f;          // the case's weight as balanced
  float LCG = 0.0f;             // its longitudinal centre of gravity
  bool ShortOfBuoyancy = false;  // no draught below the hull's top or openings carries it
  bool AtOpening = false;        // the lowest opening the water reaches first
  T3DCoordinate Opening;
  bool MakingWater = false;      // water enters the hull before it floats
  // The lever vanishes only at a trim the ship runs away from (its slack liquids shift
  // along it further than its centre of buoyancy does), and trimmed on no floating
  // position is left before it would be stable: that trim, and the last that floated it.
  bool UnstableInTrim = false;
  float UnstableTrim = 0.0f, LastFloatingTrim = 0.0f;
};

// "Loadcase could not be solved: ..." with the reason and what to change.
std::string UprightFailureText(const TNavoUprightFailure& Failure, TNavoUnitType Units);
// "No equilibrium found: ..." with what the heel search searched, over which heels, why it
// found no heel there, and what to change.
std::string NoEquilibriumText(const TNavoNoEquilibrium& Cause, TNavoUnitType Units);

// The report's words for a case whose upright balance failed: no results follow.
std::string UnsolvedReportText(const std::string& Reason);

}  // namespace navo
