/*
 * Finds the equilibrium of a heeled hull and the hydrostatics at it. The constructor gathers hull,
 * stations, tanks and wave, then runs one upright calculation for the design displacement. Update
 * reuses that same calculation object for each new heel, so its results last only until the next
 * call, while UprightSAC builds a separate one from the same inputs. Both balance first, then set
 * the official draught from the waterline found, and only then calculate.
 */
#include "ship/hydrostatics/inclined_hydrostatics.h"

#include <cmath>

#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/intersection.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

namespace {

std::unique_ptr<TNavoHydrostaticCalc> NewInclinedCalc(const TNavoHydrostaticHull& Hull,
                                                      const TNavoHydrostaticSettings& Settings,
                                                      const TNavoModelTanks& NonBuoyant, const TNavoWaveSettings& Wave) {
  auto calc = std::make_unique<TNavoHydrostaticCalc>(Hull, Settings);
  calc->FCalculations = TNavoHydrostaticsCalculate::Of({hcAll, hcSAC});
  calc->SetNonBuoyantTanks(NonBuoyant);
  calc->Wavesettings().Assign(Wave);
  return calc;
}

}  // namespace

// Exactly 90 is never returned: 90 gives 90.1, 89.95 gives 89.9 and -90 gives -90.1, while 45
// passes unchanged.
float InclinedCalculationAngle(float Angle) {
  if (!std::isfinite(Angle)) return 0.0f;
  const float a = std::fabs(Angle);
  if (std::fabs(a - 90.0f) > 0.1f) return Angle;
  return std::copysign(a >= 90.0f ? 90.1f : 89.9f, Angle);
}

TNavoInclinedHydrostatics::TNavoInclinedHydrostatics(TNavoShip& Ship)
    : FHull(HydrostaticHullFromSurface(Ship.Surface())),
      FSettings(HydrostaticSettingsFromProject(Ship.ProjectSettings())) {
  // The sectional areas at the model's stations; a model without them gets 41 over the
  // length of its hull.
  for (int32_t i = 0; i < Ship.NumberofStations(); ++i) FSettings.Stations.push_back(-Ship.GetStation(i)->FPlane.d);
  // Both ends are included: a hull from X = 0 to 20 gets stations 0, 0.5, 1 and so on up to 20.
  if (FSettings.Stations.empty()) {
    T3DCoordinate min, max;
    Ship.Surface().Extents(min, max);
    for (int32_t i = 0; i <= 40; ++i) FSettings.Stations.push_back(min.X + (max.X - min.X) * static_cast<float>(i) / 40);
  }
  Ship.TankList().AssembleNonBuoyantTanks(FNonBuoyant);
  // Stations and tanks must be complete by now, since both are handed to the calculation here.
  FCalc = NewInclinedCalc(FHull, FSettings, FNonBuoyant, Ship.ProjectSettings().FWavesettings);
  FCalc->SetHeelingAngle(0);
  FCalc->SetTrim(0);
  FCalc->SetDraft(Ship.ProjectSettings().ProjectDraft());
  FCalc->Calculate();
  FDesignDisplacement = FCalc->Data().Displacement;
}

TNavoInclinedHydrostatics::~TNavoInclinedHydrostatics() = default;

bool TNavoInclinedHydrostatics::Update(float Heel, float Displacement, float Trim) {
  const float heel = InclinedCalculationAngle(Heel);
  FCalc->SetHeelingAngle(heel);
  FCalc->SetDraft(0);
  FCalc->SetTrim(std::isfinite(Trim) ? Trim : 0.0f);
  TNavoHydrostaticsHeel side = heel < -1e-5f ? hhStarboard : hhPort;
  TNavoCrosscurvesData output;
  // A displacement that is not finite or not above 0 never reaches Balance. On any failure
  // Calculate is skipped too, so check Found() before reading figures from Calc().
  FFound = std::isfinite(Displacement) && Displacement > 0 && FCalc->Balance(Displacement, side, output);
  FPlane = FFound ? output.WaterlinePlane : T3DPlane{0, 0, 0, 0};
  if (FFound) {
    FCalc->CalculateOfficialDraft(output.WaterlinePlane);
    FCalc->Calculate();
  }
  return FFound;
}

std::vector<T2DCoordinate> TNavoInclinedHydrostatics::UprightSAC(float Displacement, float Trim) const {
  // A calculation of its own, so the inclined one keeps its state.
  auto upright = NewInclinedCalc(FHull, FSettings, FNonBuoyant, FCalc->Wavesettings());
  upright->SetHeelingAngle(0);
  upright->SetTrim(std::isfinite(Trim) ? Trim : 0.0f);
  TNavoHydrostaticsHeel side = hhAuto;
  TNavoCrosscurvesData output;
  // Written as a negation so that NaN, for which every comparison is false, is turned away along
  // with zero and negative values.
  if (!(Displacement > 0) || !upright->Balance(Displacement, side, output)) return {};
  upright->CalculateOfficialDraft(output.WaterlinePlane);
  upright->Calculate();
  return upright->Data().SAC;
}

}  // namespace navo
