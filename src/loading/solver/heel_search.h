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

// Why the heel search found no heel at which the righting lever vanishes.
enum class TNavoNoEquilibriumCause : uint8_t {
  None,
  TooFewHeels,    // the lever is known at fewer than two heels
  OneSign,        // it keeps one sign over every heel searched
  NoRise,         // negative GM: it never rises back through zero
  NoConvergence,  // it changes sign, but no trial between found it within 1 mm of zero
};

struct TNavoNoEquilibrium {
  TNavoNoEquilibriumCause Cause = TNavoNoEquilibriumCause::None;
  // The heels searched (the mirror's included, signed as the heels), and the levers there.
  float FromAngle = 0.0f, ToAngle = 0.0f;
  float MinGZ = 0.0f, MaxGZ = 0.0f;
  // The upright GM after the free-surface correction, and that correction.
  float GM = 0.0f, FreeSurface = 0.0f;
  // TooFewHeels: the stability curve ended where a heel found no floating position.
  bool CurveEnded = false;
  // NoConvergence: the pair that brackets zero, the smallest |lever| a trial found (-1
  // when none found a floating position).
  float BracketFrom = 0.0f, BracketTo = 0.0f;
  float BestGZ = -1.0f;
};

// What the records hold where FindHeelBracket found no pair: their range and levers, and
// whether there were too few, or the levers never change sign (or under Loll never rise).
TNavoNoEquilibrium NoBracketCause(const std::vector<TEqRec>& Records, bool Loll);

// The righting lever of the hopper method that weighs a liquid lever GZL and a solid
// lever GZS by the average spoil density Rho.
float DR28Lever(float GZL, float GZS, float Rho);

}  // namespace navo
