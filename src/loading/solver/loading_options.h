// The choices of the load-case list that steer a solve: how spoil above an overflow is
// placed, how open hoppers count in stability, and which hopper method combines the
// liquid and solid levers.
#pragma once

#include <cstdint>
#include <vector>

#include "model/hydrostatic_options.h"
#include "model/ship_units.h"

namespace navo {

enum TNavoOverflowMethod : int32_t { foIgnore = 0, foSpoilLevel, foMaxLevel };
enum TNavoDamagStabCalculations : int32_t { dsLostBuoyancy = 0, dsAddedWeight };

// The calculation options every load case of a list is solved with.
struct TNavoSolverOptions {
  std::vector<float> Angles{0, 2, 5, 10, 15, 20, 30, 40, 50, 60};  // degrees, list order
  TNavoHydrostaticsHeel HydrostaticsHeel = hhAuto;
  bool FreeTrim = true;
  bool IncludeShiftOfCOG = true;
  bool ShowStabilityLimits = false;
  TNavoDamagStabCalculations HopperStability = dsAddedWeight;
  TNavoLoadCaseHopperCalc HopperCalculations = fhDR67;
};

}  // namespace navo
