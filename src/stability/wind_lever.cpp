/*
 * Turns a wind speed into a pressure, and a silhouette at a waterline into a wind speed or a
 * heeling lever, without keeping any state. The silhouette is measured in the project's units, so
 * its results are converted to the criterion's before they are used. The steady lever alone is
 * converted back at the end.
 */
#include "stability/wind_lever.h"

#include <cmath>

#include "stability/weather_calculation.h"

namespace navo {

TNavo2DCoordinateArray DefaultWindSpeedTable() {
  return {{1, 20.589f}, {2, 22.756f}, {3, 23.99f}, {4, 24.842f}, {5, 25.508f}, {6, 26.002f}};
}

float WindPressureOf(float SpeedKnots, float AirDensity, float DragCoefficient) {
  // At 50.54 knots v is 26 m/s; with density 1.222 and coefficient 1.22 this gives about 504 N/m²,
  // or about 51.4 kg/m².
  const double v = SpeedKnots * kKnot;
  return static_cast<float>(v * v * (0.5 * AirDensity * DragCoefficient) / static_cast<double>(kGravity));
}

float TableWindSpeed(const TNavo2DCoordinateArray& Speeds, const TNavoWindSilhouette* Silhouette,
                     const T3DPlane& Waterline, TNavoUnitType Project, TNavoUnitType Criterion, float& Height) {
  Height = 0.0f;
  if (Silhouette != nullptr) {
    const TNavoWindSilhouetteAreaData areas = Silhouette->CalculateWindArea(Waterline);
    Height = ConvertLength(Project, Criterion, std::max(0.0f, PlaneDistance(areas.WindCE, Waterline)));
  }
  if (Speeds.empty()) return 0.0f;
  float speed = Speeds.back().Y;
  if (Height <= Speeds.front().X) {
    speed = Speeds.front().Y;
  } else {
    for (size_t i = 1; i < Speeds.size(); ++i) {
      const T2DCoordinate& a = Speeds[i - 1];
      const T2DCoordinate& b = Speeds[i];
      if (Height >= a.X && Height <= b.X) {
        // In the default table a height of 2.5 gives 22.756 + 1.234 · 0.5 = 23.373 m/s, about 45.4
        // knots. Rows of equal height would divide by zero, so the first one's speed is taken.
        speed = b.X > a.X ? a.Y + (b.Y - a.Y) * (Height - a.X) / (b.X - a.X) : a.Y;
        break;
      }
    }
  }
  return static_cast<float>(speed / kKnot);
}

TNavoSteadyWindLever SteadyWindLever(const TNavoWindSilhouette& Silhouette, const TNavoCriteriaInput& Inputdata,
                                     TNavoUnitType Project, TNavoUnitType Criterion, float Pressure) {
  TNavoSteadyWindLever result;
  const TNavoWindSilhouetteAreaData areas = Silhouette.CalculateWindArea(Inputdata.WaterlinePlane);
  result.WindArea = ConvertArea(Project, Criterion, areas.WindArea);
  result.WindArm = ConvertLength(Project, Criterion, areas.WindArm);
  const float displacement = ConvertWeight(Project, Criterion, Inputdata.Displacement);
  // Area and arm are already filled in, so only the lever stays 0.
  if (displacement == 0.0f) return result;
  const double lever = SteadyWindHeelingLever(Pressure, result.WindArea, result.WindArm, displacement);
  result.Lever = ConvertLength(Criterion, Project, static_cast<float>(lever));
  return result;
}

}  // namespace navo
