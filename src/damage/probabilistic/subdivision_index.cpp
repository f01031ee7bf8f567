/*
 * Adds p·v·s terms into one index, blends the drafts of a side by weight, and judges the average
 * of port and starboard against the required values. Nothing is kept between calls. The verdicts
 * go through WeightedIndex for ordinary ships, while the dredger path averages light and deepest
 * draft itself.
 */
#include "damage/probabilistic/subdivision_index.h"

namespace navo {

float AttainedIndex(const std::vector<TNavoIndexTerm>& Terms) {
  float sum = 0.0f;
  for (const TNavoIndexTerm& t : Terms)
    if (t.S > 1e-8)
      sum = static_cast<float>(static_cast<long double>(sum) + static_cast<long double>(t.S) *
                                                                   static_cast<long double>(t.P) *
                                                                   static_cast<long double>(t.V));
  // Through 1 and back: the index keeps the resolution of a single near 1.
  volatile float lifted = sum + 1.0f;
  // The volatile store forces rounding to single before the subtraction; without it the two steps
  // could cancel. An empty list gives exactly 0.
  return lifted - 1.0f;
}

double WeightedIndex(TNavoProbDamCalculationType Calculation, const TNavoSideIndices& Side) {
  // The weights add up to 1: 0.5, 0.6 and 0.7 give 0.1 + 0.24 + 0.28 = 0.62.
  if (Calculation == fcSOLAS2009) return 0.2 * Side.Light + 0.4 * Side.Partial + 0.4 * Side.Summer;
  return 0.5 * Side.Partial + 0.5 * Side.Summer;
}

TNavoVerdict Compliance(const TNavoComplianceInput& Input, double* TotalIndex) {
  const double total =
      (WeightedIndex(Input.Calculation, Input.Port) + WeightedIndex(Input.Calculation, Input.Starboard)) / 2.0;
  // Written before the early return, so the caller gets 0 rather than a stale value.
  if (TotalIndex != nullptr) *TotalIndex = Input.AnyCases ? total : 0.0;
  const bool minor = Input.Calculation == fcSOLAS2009 && Input.MinorDamagesJudged;
  if (!Input.AnyCases && !minor) return vdNotCalculated;
  bool ok = !minor || Input.MinorDamagesComply;
  if (Input.AnyCases) {
    if (Input.Calculation == fcSOLAS2009) {
      // Each draft is averaged over both sides, so 0.4 port and 0.6 starboard still meet a partial
      // requirement of 0.5.
      const double mean[] = {(Input.Port.Light + Input.Starboard.Light) / 2.0,
                             (Input.Port.Partial + Input.Starboard.Partial) / 2.0,
                             (Input.Port.Summer + Input.Starboard.Summer) / 2.0};
      for (double m : mean) ok = ok && m >= Input.RequiredPartial;
    }
    ok = ok && total >= Input.Required;
  }
  return ok ? vdComplies : vdFails;
}

TNavoVerdict DredgerCompliance(const TNavoDredgerInput& Input) {
  if (!Input.AnyCases && !Input.MinorDamagesJudged) return vdNotCalculated;
  // Cases but no density judged: the deepest draft was never looked at, which is no pass.
  if (Input.AnyCases && Input.DensitiesDefined > 0 && Input.Evaluated.empty()) return vdNotCalculated;
  bool ok = Input.DensitiesDefined > 0 && (!Input.MinorDamagesJudged || Input.MinorDamagesComply);
  if (Input.AnyCases) {
    const double light = (Input.LightPort + Input.LightStarboard) / 2.0;
    for (const TNavoDensityIndices& d : Input.Evaluated) {
      const double summer = (d.SummerPort + d.SummerStarboard) / 2.0;
      // With R = 0.6, light 0.5 and summer 0.72 both exceed 0.42 and average 0.61, which passes.
      ok = ok && light >= 0.7 * Input.Required && summer >= 0.7 * Input.Required &&
           (light + summer) / 2.0 >= Input.Required;
    }
  }
  return ok ? vdComplies : vdFails;
}

}  // namespace navo
