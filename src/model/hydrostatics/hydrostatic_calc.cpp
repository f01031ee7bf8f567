// The hydrostatics object: its floating position (draft, trim, heel) with the rotations
// and the waterline plane that follow from it, the wave it floats in, and the entry
// points that integrate the hull (hull_volume_integration.cpp) and its sections
// (hydrostatic_sections.cpp).
#include "model/hydrostatics/hydrostatic_calc.h"

#include <algorithm>
#include <cmath>

#include "geometry/coordinates.h"
#include "model/hydrostatics/waterline_drafts.h"

namespace navo {

TNavoHydrostaticCalc::TNavoHydrostaticCalc(const TNavoHydrostaticHull& Hull, const TNavoHydrostaticSettings& Settings)
    : FHull(Hull), FSettings(Settings) {
  Clear();
}

void TNavoHydrostaticCalc::Clear() {
  SetCalculated(false);
  FHeelingAngle = 0.0f;
  FTrim = 0.0f;
  FDraft = 0.0f;
  FCalculations = {};
  FWavesettings.Clear();
  UpdateRotations();
}

TNavoHydrostaticCalc::TState TNavoHydrostaticCalc::SaveState() const {
  return {FHeelingAngle, FTrim,       FDraft, FCalculated, FErrors, FData, FLastDisplacementError, FLastLeverResidual,
          FBalanceMessage};
}

void TNavoHydrostaticCalc::RestoreState(const TState& State) {
  FHeelingAngle = State.HeelingAngle;
  FTrim = State.Trim;
  FDraft = State.Draft;
  FCalculated = State.Calculated;
  FErrors = State.Errors;
  FData = State.Data;
  FLastDisplacementError = State.LastDisplacementError;
  FLastLeverResidual = State.LastLeverResidual;
  FBalanceMessage = State.BalanceMessage;
  UpdateRotations();
}

void TNavoHydrostaticCalc::SetCalculated(bool Value) {
  FCalculated = Value;
  if (Value) return;
  FErrors.Clear();
  FData = {};
}

void TNavoHydrostaticCalc::SetDraft(float Value) {
  if (Value == FDraft) return;
  FDraft = Value;
  SetCalculated(false);
}

void TNavoHydrostaticCalc::SetTrim(float Value) {
  if (Value != FTrim) {
    FTrim = Value;
    SetCalculated(false);
  }
  UpdateRotations();
}

void TNavoHydrostaticCalc::SetHeelingAngle(float Value) {
  if (FWavesettings.FEnabled) {
    if (Value > 89.9f && Value < 90.1f) Value = 89.9f;
    if (Value < -89.9f && Value > -90.1f) Value = -89.9f;
  }
  if (Value != FHeelingAngle) {
    FHeelingAngle = Value;
    SetCalculated(false);
  }
  UpdateRotations();
}

float TNavoHydrostaticCalc::TrimAngle() const {
  const double length = FSettings.ProjectLength;
  if (length == 0.0) return 0.0f;
  double heel = FHeelingAngle;
  if (std::fabs(std::fabs(heel) - 90.0) < 0.01) heel = heel >= 0.0 ? heel - 0.01 : heel + 0.01;
  return static_cast<float>(std::atan(-std::cos(heel * kRadiansPerDegree) * FTrim / length) / kRadiansPerDegree);
}

void TNavoHydrostaticCalc::UpdateRotations() {
  const double phi = FHeelingAngle * kRadiansPerDegree;
  const double theta = static_cast<double>(TrimAngle()) * kRadiansPerDegree;
  FCos_Heel = std::cos(-phi);
  FSin_Heel = std::sin(-phi);
  FCos_Trim = std::cos(-theta);
  FSin_Trim = std::sin(-theta);
  FCos_Heel_Inv = std::cos(phi);
  FSin_Heel_Inv = std::sin(phi);
  FCos_Trim_Inv = std::cos(theta);
  FSin_Trim_Inv = std::sin(theta);
}

TVector3d TNavoHydrostaticCalc::RotatePoint(const TVector3d& P) const {
  const TVector3d h{P.X, P.Y * FCos_Heel - P.Z * FSin_Heel, P.Y * FSin_Heel + P.Z * FCos_Heel};
  return {h.X * FCos_Trim + h.Z * FSin_Trim, h.Y, -h.X * FSin_Trim + h.Z * FCos_Trim};
}

TVector3d TNavoHydrostaticCalc::RotatePointBack(const TVector3d& P) const {
  const TVector3d t{P.X * FCos_Trim_Inv + P.Z * FSin_Trim_Inv, P.Y, -P.X * FSin_Trim_Inv + P.Z * FCos_Trim_Inv};
  return {t.X, t.Y * FCos_Heel_Inv - t.Z * FSin_Heel_Inv, t.Y * FSin_Heel_Inv + t.Z * FCos_Heel_Inv};
}

TPlane3d TNavoHydrostaticCalc::WaterlinePlane3d() const {
  const double T = FDraft, t = FTrim, L = FSettings.ProjectLength, phi = FHeelingAngle * kRadiansPerDegree;
  const TVector3d p1{0.0, 0.0, T - t / 2.0};
  const TVector3d p2{L, 0.0, T + t / 2.0};
  const TVector3d p3{L, std::cos(phi), T + t / 2.0 + std::sin(phi)};
  TVector3d n = Cross(p2 - p1, p3 - p1);
  const double l = Length(n);
  if (l < 1e-12) return {};
  n = n * (1.0 / l);
  return {n, -Dot(n, p1)};
}

void TNavoHydrostaticCalc::CalculateOfficialDraft(const T3DPlane& WaterlinePlane) {
  float heel = 0, tAft = 0, tMid = 0, tFwd = 0, trim = 0;
  WaterlinePlaneToDrafts(WaterlinePlane, heel, tAft, 0.0f, 0.0f, FSettings.ProjectMainframeLocation, 0.0f,
                         FSettings.ProjectLength, 0.0f, tMid, tFwd, trim);
  FDraft = 0.5f * (tAft + tFwd);
}

float TNavoHydrostaticCalc::CalculateWaveHeight(float XPos) const {
  return static_cast<float>(FWavesettings.Elevation(XPos));
}

TVector3d TNavoHydrostaticCalc::TransformWaveVector(const TVector3d& P, const TVector3d& Normal) const {
  return Normal * -FWavesettings.Elevation(P.X);
}

double TNavoHydrostaticCalc::LeakHeight(const TVector3d& P, const TVector3d& N) const {
  return Dot(N, P) - (FWavesettings.UseWave() ? FWavesettings.Elevation(P.X) : 0.0);
}

double TNavoHydrostaticCalc::WaveAmplitude() const {
  return FWavesettings.UseWave() ? std::fabs(FWavesettings.FWaveHeight) / 2.0 : 0.0;
}

void TNavoHydrostaticCalc::TransformWaveExtents(const TVector3d& Normal, TVector3d& Min, TVector3d& Max) const {
  double lowest = 0.0, highest = 0.0;
  if (FWavesettings.FEnabled && FWavesettings.FWaveLength != 0.0f) {
    const double x2 = Min.X, x1 = Max.X;
    const double z1 = FWavesettings.Elevation(x1), z2 = FWavesettings.Elevation(x2);
    lowest = std::min(z1, z2);
    highest = std::max(z1, z2);
    const double quarter = FWavesettings.FWaveLength / 4.0;
    const double crest = FWavesettings.FWaveTopLocation;
    double k0 = std::ceil((std::min(x1, x2) - crest) / quarter);
    const double k1 = std::floor((std::max(x1, x2) - crest) / quarter);
    for (int i = 0; i < 5 && k0 <= k1; ++i, k0 += 1.0) {
      const double z = FWavesettings.Elevation(crest + k0 * quarter);
      lowest = std::min(lowest, z);
      highest = std::max(highest, z);
    }
    lowest = std::min(lowest, 0.0);
    highest = std::max(highest, 0.0);
  }
  const double e = std::max(std::fabs(lowest), std::fabs(highest));
  const TVector3d w{std::fabs(Normal.X) * e, std::fabs(Normal.Y) * e, std::fabs(Normal.Z) * e};
  Min = Min - w;
  Max = Max + w;
}

bool TNavoHydrostaticCalc::UsableSettings() const {
  const TNavoHydrostaticSettings& s = FSettings;
  for (float v : {s.ProjectLength, s.ProjectBeam, s.ProjectMainframeLocation, s.ProjectWaterRelativeDensity,
                  s.ProjectAppendageCoefficient, s.ProjectMeanShellThickness})
    if (!std::isfinite(v)) return false;
  for (float x : s.Stations)
    if (!std::isfinite(x)) return false;
  return s.ProjectLength > 0.0f;
}

void TNavoHydrostaticCalc::Refuse() {
  SetCalculated(false);
  FErrors.Include(feNothingSubmerged);
  FCalculated = true;
}

void TNavoHydrostaticCalc::CalculateVolume(const T3DPlane& WaterlinePlane, const TNavoModelTanks* IntactTanks,
                                           const TNavoModelTanks* DamagedTanks, const TNavoConnectionList* WTOpenings,
                                           TNavoConnectionList* SubmergedTankconnections, TNavoHopperData* Hoppers) {
  const T3DPlane& p = WaterlinePlane;
  if (!IsFinite(p) || (p.a == 0.0f && p.b == 0.0f && p.c == 0.0f) || !UsableSettings()) {
    ++FVolumeEvaluations;
    Refuse();
    return;
  }
  CalculateVolumeAt(ToPlane3d(WaterlinePlane), false, IntactTanks, DamagedTanks, WTOpenings,
                    SubmergedTankconnections, Hoppers);
  FCalculated = true;
}

void TNavoHydrostaticCalc::Calculate() {
  if (!std::isfinite(FDraft) || !std::isfinite(FTrim) || !std::isfinite(FHeelingAngle) || !UsableSettings()) {
    Refuse();
    return;
  }
  const TPlane3d plane = WaterlinePlane3d();
  CalculateVolumeAt(plane, true, nullptr, nullptr, nullptr, nullptr, nullptr);
  CalculateSections(plane);
  if (FData.Mainframearea == 0.0f)
    FData.MainFrameCOG = {static_cast<float>(FSettings.ProjectMainframeLocation), 0.0f, 0.0f};
  FCalculated = true;
}

}  // namespace navo
