// The project's choices for hydrostatics: shell thickness, coefficients, stability
// method and heeling side. Kept apart so the hydrostatics engine needs no model headers.
#pragma once

#include <cstdint>

namespace navo {

enum TNavoHydrostaticsShellThicknes : uint8_t { fhMeanThickness = 0, fhActualThickness = 1 };
enum TNavoHydrostaticCoeff : int32_t { fcProjectSettings = 0, fcActualData = 1 };
enum TNavoStabilityCalculations : int32_t { tsExact = 0, tsSimplified = 1 };
enum TNavoHydrostaticsHeel : int32_t { hhAuto = 0, hhPort = 1, hhStarboard = 2 };

}  // namespace navo
