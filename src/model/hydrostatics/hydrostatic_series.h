// Hydrostatic tables and stability curves: one independent calculation per draft or
// heel angle, spread over threads, each thread with a calculation object of its own
// that is set up afresh for every entry. The results are in the order asked for and
// bit for bit the same on any number of threads. Nothing here shows or asks anything.
#pragma once

#include <vector>

#include "model/hydrostatics/hydrostatic_calc.h"

namespace navo {

// What every entry shares: the trim, the heel (of a table), the wave and, for a table,
// what Calculate computes.
struct TNavoHydrostaticPosition {
  float Trim = 0.0f;
  float HeelingAngle = 0.0f;
  TNavoWaveSettings Wave;
  TNavoHydrostaticsCalculate Calculations;
  // Taken off the buoyancy of every entry; none when null. Not owned.
  const TNavoModelTanks* NonBuoyantTanks = nullptr;
};

struct TNavoHydrostaticTableRow {
  float Draft = 0.0f;
  TNavoHydrostaticErrors Errors;
  TNavoHydrostaticsData Data;
};

// Calculate at every draft. Threads: 0 every processor, 1 the calling thread only.
std::vector<TNavoHydrostaticTableRow> CalculateHydrostaticTable(const TNavoHydrostaticHull& Hull,
                                                                const TNavoHydrostaticSettings& Settings,
                                                                const std::vector<float>& Drafts,
                                                                const TNavoHydrostaticPosition& Position,
                                                                unsigned Threads = 0);

// The ship whose equilibrium is sought at each heel angle; every angle starts from
// Position's trim with HeelTo as given.
struct TNavoStabilityCurveShip {
  float Displacement = 0.0f;
  T3DCoordinate CG;
  bool CompensateCG = true;
  bool FreeToTrim = true;
  TNavoHydrostaticsHeel HeelTo = hhAuto;
};

struct TNavoStabilityCurvePoint {
  float Angle = 0.0f;
  bool Balanced = false;
  TNavoHydrostaticErrors Errors;
  TNavoHydrostaticsHeel HeelTo = hhAuto;  // the side the lever is signed to
  TNavoCrosscurvesData Output;
};

// Balance at every heel angle (Position's heel is not used).
std::vector<TNavoStabilityCurvePoint> CalculateStabilityCurve(const TNavoHydrostaticHull& Hull,
                                                              const TNavoHydrostaticSettings& Settings,
                                                              const std::vector<float>& Angles,
                                                              const TNavoStabilityCurveShip& Ship,
                                                              const TNavoHydrostaticPosition& Position,
                                                              unsigned Threads = 0);

}  // namespace navo
