// The pieces of the heel search that need no hydrostatics: the records of the stability
// curve with their mirror image in front while the curve lists to the other side, the
// pair of neighbours that brackets the equilibrium, and the hopper method's combination
// of the liquid and solid levers.
#pragma once

#include <cstdint>
#include <vector>

#include "loading/solver/load_case_solution.h"

namespace navo {

struct TEqRec {
  float Draft = 0, Trim = 0, Angle = 0, KN = 0, GZ = 0;
};

// One record per entry, in order; while the record in front has a positive GZ, the next
// entry's mirror (angle negated, GZ = 2·GZ0 − GZ) goes in front, GZ0 being the upright
// entry's GZ (0 without one).
std::vector<TEqRec> HeelSearchRecords(const std::vector<TNavoLoadCaseData>& Entries);

// The index L of the first neighbours L, L + 1 whose GZ changes sign (or touches 0), -1
// when none does. With Loll (a negative upright GM) only a pair where GZ rises through
// zero counts, searched first from the upright record on, in the heeling direction, then
// from the front: the falling crossing at the upright is the unstable one.
int32_t FindHeelBracket(const std::vector<TEqRec>& Records, bool Loll);

// The righting lever of the hopper method that weighs a liquid lever GZL and a solid
// lever GZS by the average spoil density Rho.
float DR28Lever(float GZL, float GZS, float Rho);

}  // namespace navo
