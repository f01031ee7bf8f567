// The weight on board that a load case does not hold: the displacement measured at the
// waterline read on the draft marks minus the case's weight, with its centre of gravity.
#pragma once

#include "platform/value_types.h"

namespace navo {

class TNavoHydrostaticCalc;
class TNavoLoadCase;
struct TNavoHydrostaticHull;
struct TNavoHydrostaticSettings;

struct TNavoDeadLoad {
  float Load = 0;
  T3DCoordinate COG{};
  // Whether COG means anything: the case floats free (its BG is known) and the load is
  // at least 0.1 % of the measured displacement; below that (ΔGm − WGlc)/D is noise.
  bool COGValid = false;
  float ActualDeadweight = 0;
  T3DCoordinate ActualDeadweightCOG{};
};

// Measured: calculated at the read waterline. The case's free-floating equilibrium (on
// Hull with Settings) gives BG, which raises the measured centre of buoyancy to the
// measured centre of gravity.
TNavoDeadLoad CalculateDeadLoad(TNavoLoadCase& Case, const TNavoHydrostaticCalc& Measured,
                                const TNavoHydrostaticHull& Hull, const TNavoHydrostaticSettings& Settings);

}  // namespace navo
