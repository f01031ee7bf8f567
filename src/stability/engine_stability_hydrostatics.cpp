/*
 * Translates between the stability criteria and the hydrostatics engine, passing the model's data
 * in and bringing the engine's results back in the criteria's own types. Settings and critical
 * points are fetched afresh for each request, while the hull is converted once, at the first
 * balance, and reused for every later heel. A balance goes through three steps that build on each
 * other: find the floating position, read drafts from its plane, then compute the particulars
 * there.
 */
#include "stability/engine_stability_hydrostatics.h"

#include <cmath>
#include <utility>

#include "model/critical_point.h"
#include "model/hydrostatics/critical_point_immersion.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "model/hydrostatics/waterline_drafts.h"
#include "model/project_settings.h"
#include "model/model_owner.h"

namespace navo {

TNavoEngineStabilityHydrostatics::TNavoEngineStabilityHydrostatics(const TNavoModelOwner& Ship) : FShip(Ship) {}

// Defined here because the header only declares TNavoHydrostaticHull, and the unique_ptr needs the
// full type to delete it.
TNavoEngineStabilityHydrostatics::~TNavoEngineStabilityHydrostatics() = default;

bool TNavoEngineStabilityHydrostatics::BalanceAtHeel(float Heel, float Displacement, const T3DCoordinate& COG,
                                                     TNavoHeeledBalance& Output) {
  // Cleared before any test, so a refused or failed balance leaves defaults and not the figures of
  // an earlier heel.
  Output = TNavoHeeledBalance{};
  // Written as a negated comparison so that a displacement that is not a number is refused along
  // with zero and negative ones.
  if (!std::isfinite(Heel) || !(Displacement > 0.0f)) return false;
  if (FHull == nullptr) FHull = std::make_unique<TNavoHydrostaticHull>(HydrostaticHullFromSurface(FShip.Surface()));
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(FShip.ProjectSettings());
  TNavoHydrostaticCalc calc(*FHull, settings);
  calc.SetHeelingAngle(Heel);
  TNavoHydrostaticsHeel heelTo = hhAuto;
  TNavoCrosscurvesData out;
  if (!calc.Balance(Displacement, COG, true, true, heelTo, out)) return false;
  Output.Angle = out.Angle;
  Output.GZ = out.GZ;
  Output.KNSinPhi = out.KNSinPhi;
  Output.Plane = out.WaterlinePlane;
  // Only receives the heel read back from the plane; the angle reported is the one the balance
  // gave.
  float heel = 0.0f;
  WaterlinePlaneToDrafts(out.WaterlinePlane, heel, Output.Draft, Output.Trim);
  // The balance finds the position; its metacentre needs the full particulars there.
  calc.Calculate();
  Output.KM = calc.Data().KMtransverse;
  Output.Lwl = calc.Data().LengthWaterline;
  return true;
}

void TNavoEngineStabilityHydrostatics::WaterlinePlaneToDrafts(const T3DPlane& Plane, float& Heel, float& Draft,
                                                              float& Trim) {
  const TNavoProjectSettings& settings = FShip.ProjectSettings();
  float aft = 0.0f, forward = 0.0f;
  // The navo:: prefix is needed: the bare name would find this member instead of the engine's
  // function. What comes back in aft and forward is dropped, as the caller takes only heel, draft
  // and trim.
  navo::WaterlinePlaneToDrafts(Plane, Heel, aft, 0.0f, 0.0f, settings.ProjectMainframeLocation(), 0.0f,
                               settings.ProjectLength(), 0.0f, Draft, forward, Trim);
}

std::vector<TNavoCriticalpointData> TNavoEngineStabilityHydrostatics::ProcessCriticalpoints(
    const std::vector<T3DPlane>& Planes, bool HeelBothSides, const std::vector<TNavoCriticalPoint*>& AdditionalPoints) {
  // The model's points, then the additional ones, in one list: the engine's sort starts
  // from that order (it decides where equal heels end up), and an entry's place in the
  // list leads back to its object.
  std::vector<TNavoCriticalPoint*> objects;
  for (int32_t i = 0; i < FShip.NumberOfCriticalPoints(); ++i) objects.push_back(FShip.GetCriticalPoint(i));
  for (TNavoCriticalPoint* p : AdditionalPoints)
    if (p != nullptr) objects.push_back(p);
  std::vector<TNavoCriticalPointLocation> locations;
  locations.reserve(objects.size());
  for (const TNavoCriticalPoint* p : objects) locations.push_back(p->Location());

  const TNavoProjectSettings& settings = FShip.ProjectSettings();
  TNavoCriticalpointDataSorted data;
  navo::ProcessCriticalpoints(data, Planes, HeelBothSides, locations, nullptr, settings.ProjectLength(),
                              settings.ProjectMainframeLocation());
  // The locations die with this call; the objects they were taken from go on.
  for (TNavoCriticalpointData& entry : data.Data) {
    // Point is an address inside locations, so the subtraction gives its place: the third location
    // gives 2 and so objects[2]. This needs both lists in the same order and locations unmoved
    // since the engine's call, however the entries were sorted.
    entry.Object = objects[static_cast<size_t>(entry.Point - locations.data())];
    entry.Point = nullptr;
  }
  // Data is a member of a local, which a plain return would copy, so it is moved explicitly.
  return std::move(data.Data);
}

}  // namespace navo
