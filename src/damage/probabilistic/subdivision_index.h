// The attained subdivision index: the sum of p·v·s over the damage cases of one side
// and draft, the weighting over the drafts, and the verdict against the required
// indices, for ordinary ships and for a dredger's hopper densities.
#pragma once

#include <cstdint>
#include <vector>

#include "damage/probabilistic/prob_types.h"

namespace navo {

// One case's term of the index.
struct TNavoIndexTerm {
  double P = 0.0, V = 0.0, S = 0.0;
};

// Σ p·v·s over the terms with s above 1e-8, each product formed wide and added to a
// single-precision sum, which is then rounded to a multiple of 2^-23.
float AttainedIndex(const std::vector<TNavoIndexTerm>& Terms);

// The attained indices of one side at the light-service, partial and deepest draft.
struct TNavoSideIndices {
  double Light = 0.0, Partial = 0.0, Summer = 0.0;
};

// 0.2·A_l + 0.4·A_p + 0.4·A_s (SOLAS 2009) or 0.5·A_p + 0.5·A_s (old rules).
double WeightedIndex(TNavoProbDamCalculationType Calculation, const TNavoSideIndices& Side);

enum TNavoVerdict : int32_t { vdNotCalculated = 0, vdComplies, vdFails };

struct TNavoComplianceInput {
  TNavoProbDamCalculationType Calculation = fcSOLAS2009;
  double Required = 0.0;         // R
  double RequiredPartial = 0.0;  // the partial index of each draft
  bool AnyCases = false;         // damage cases on either side
  TNavoSideIndices Port, Starboard;
  // Minor damages are judged only where they were calculated and exist.
  bool MinorDamagesJudged = false;
  bool MinorDamagesComply = true;
};

// Without any damage case and without judged minor damages nothing was calculated.
TNavoVerdict Compliance(const TNavoComplianceInput& Input, double* TotalIndex = nullptr);

// A dredger judged per hopper density: the light-service indices at solution 0 and the
// deepest draft's at each density's solution.
struct TNavoDensityIndices {
  double SummerPort = 0.0, SummerStarboard = 0.0;
};
struct TNavoDredgerInput {
  double Required = 0.0;
  bool AnyCases = false;
  double LightPort = 0.0, LightStarboard = 0.0;
  int32_t DensitiesDefined = 0;
  std::vector<TNavoDensityIndices> Evaluated;  // the densities marked for calculation
  bool MinorDamagesJudged = false;
  bool MinorDamagesComply = true;
};
TNavoVerdict DredgerCompliance(const TNavoDredgerInput& Input);

}  // namespace navo
