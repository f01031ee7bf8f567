// The pieces of the heel search that need no hydrostatics: the records of the stability
// curve with their mirror image in front while the curve lists to the other side, the
// pair of neighbours that brackets the equilibrium, the false-position steps inside it,
// and the hopper method's combination of the liquid and solid levers.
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

// The smallest lever a balance tells from zero (the solved angles take a smaller one as 0).
inline constexpr float kLeverResolution = 0.00001f;
// A heel is the equilibrium when its lever is below kHeelSearchLever metres (in the
// project's units: the same lever in feet, so that a loading finds the same heel in
// either) and the crossing lies within kHeelSearchHeel degrees of it: where the curve is
// flat, as near a small angle of loll, a millimetre of lever spans tenths of a degree.
inline constexpr float kHeelSearchLever = 0.001f, kHeelSearchHeel = 0.01f;

// The false-position search on the lever between two ends of opposite sign. An end kept
// twice running counts half its lever in the next trial, so that on a curved lever the
// far end closes in as well and the heel converges from both sides, not from one.
class TNavoHeelBracket {
 public:
  // LeverTolerance: kHeelSearchLever in the levers' units.
  TNavoHeelBracket(const TEqRec& Lower, const TEqRec& Upper, float LeverTolerance = kHeelSearchLever)
      : FLower(Lower), FUpper(Upper), FLeverTolerance(LeverTolerance) {}
  const TEqRec& Lower() const { return FLower; }
  const TEqRec& Upper() const { return FUpper; }
  // The heel and trim at which the line through the ends, their levers so weighted,
  // reaches zero (the lower end where the weighted levers are equal).
  void Next(float& Heel, float& Trim) const;
  // The trial replaces the end whose lever has its sign. True when it is the equilibrium:
  // its lever below the lever tolerance and the crossing, on the line to the end that stays,
  // within kHeelSearchHeel of it (or the ends that close).
  bool Take(const TEqRec& Trial);

 private:
  TEqRec FLower, FUpper;
  float FLeverTolerance;
  float FLowerWeight = 1.0f, FUpperWeight = 1.0f;
  int32_t FLastKept = 0;  // -1 the lower end, 1 the upper, 0 none yet
};

// Why the heel search found no heel at which the righting lever vanishes.
enum class TNavoNoEquilibriumCause : uint8_t {
  None,
  TooFewHeels,    // the lever is known at fewer than two heels
  OneSign,        // it keeps one sign over every heel searched
  NoRise,         // negative GM: it never rises back through zero
  NoConvergence,  // it changes sign, but no trial between found it within 1 mm of zero
  Neutral,        // negative GM, but the lever never falls beyond kLeverResolution below zero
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
  // NoConvergence: a trial came within 1 mm of zero, but the heels tried did not close in
  // on the crossing; the last trial's heel.
  bool HeelUnsettled = false;
  float LastAngle = 0.0f;
};

// What the records hold where FindHeelBracket found no pair: their range and levers, and
// whether there were too few, or the levers never change sign (or under Loll never rise).
TNavoNoEquilibrium NoBracketCause(const std::vector<TEqRec>& Records, bool Loll);

// The righting lever of the hopper method that weighs a liquid lever GZL and a solid
// lever GZS by the average spoil density Rho.
float DR28Lever(float GZL, float GZS, float Rho);

}  // namespace navo
