// The wind on a silhouette, shared by the weather criterion and the inland wind lever:
// the pressure of a wind speed, the speed read from a table at the height of the wind
// centre, and the steady heeling lever P·A·Z / (1000·Δ) from the silhouette's wind area
// A and wind arm Z at the input's waterline.
#pragma once

#include "geometry/coordinates.h"
#include "geometry/units.h"
#include "model/wind_silhouette.h"
#include "stability/criteria_input.h"

namespace navo {

// Metres per second in one knot.
inline constexpr double kKnot = 1852.0 / 3600.0;

// The table of wind speeds a new weather or inland wind criterion starts with: heights
// 1 to 6 m above the waterline (X), speeds in m/s (Y).
TNavo2DCoordinateArray DefaultWindSpeedTable();

// kg/m² of a wind of SpeedKnots on a body of drag coefficient Cd in air of AirDensity kg/m³.
float WindPressureOf(float SpeedKnots, float AirDensity, float DragCoefficient);

// The speed (knots) of the table (height in the criterion's units, m/s) at the height of
// the silhouette's wind centre above the waterline (the silhouette in the project's
// units); Height receives that height in the criterion's units (0 below the waterline or
// without silhouette). Outside the table the nearer end row holds; an empty table gives 0.
float TableWindSpeed(const TNavo2DCoordinateArray& Speeds, const TNavoWindSilhouette* Silhouette,
                     const T3DPlane& Waterline, TNavoUnitType Project, TNavoUnitType Criterion, float& Height);

struct TNavoSteadyWindLever {
  float Lever = 0.0f;     // project length unit
  float WindArea = 0.0f;  // criterion units
  float WindArm = 0.0f;   // criterion units
};

// The steady wind lever of Silhouette at the input's waterline, with the areas taken in
// the criterion's units; 0 without displacement.
TNavoSteadyWindLever SteadyWindLever(const TNavoWindSilhouette& Silhouette, const TNavoCriteriaInput& Inputdata,
                                     TNavoUnitType Project, TNavoUnitType Criterion, float Pressure);

}  // namespace navo
