#include "ship/hydrostatics/ship_design_hydrostatics.h"

#include <algorithm>

#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/hydrostatic_types.h"
#include "model/hydrostatics/settings_from_project.h"
#include "ship/hydrostatics/not_computed_text.h"

namespace navo {

namespace {

// Wave heights are sampled this finely over a span for their extremes: a cosine or
// trochoidal wave has one crest and one trough per length.
constexpr int32_t kWaveSamples = 256;

// Marks a flag for the length of a scope, also when the scope throws.
class TScopedFlag {
 public:
  explicit TScopedFlag(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~TScopedFlag() { FFlag = false; }
  TScopedFlag(const TScopedFlag&) = delete;
  TScopedFlag& operator=(const TScopedFlag&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

TNavoShipDesignHydrostatics::TNavoShipDesignHydrostatics(TNavoShip& Ship) : FShip(Ship) {
  FShip.RegisterHydrostatics(this);
}

TNavoShipDesignHydrostatics::~TNavoShipDesignHydrostatics() { FShip.UnregisterHydrostatics(this); }

void TNavoShipDesignHydrostatics::SetOptionalResults(bool LateralArea, bool SectionalAreas) {
  if (LateralArea == FLateralArea && SectionalAreas == FSectionalAreas) return;
  FLateralArea = LateralArea;
  FSectionalAreas = SectionalAreas;
  FCalculated = false;
}

void TNavoShipDesignHydrostatics::SetDraft(float Value) {
  if (Value == FDraft) return;
  FDraft = Value;
  FCalculated = false;
}

void TNavoShipDesignHydrostatics::Calculate() {
  const TScopedFlag calculating(FCalculating);
  FCalculated = false;
  FHasErrors = true;
  FData = {};
  const TNavoHydrostaticHull hull = HydrostaticHullFromSurface(FShip.Surface());
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(FShip.ProjectSettings());
  TNavoHydrostaticCalc calc(hull, settings);
  TNavoHydrostaticsCalculate wanted = TNavoHydrostaticsCalculate::Of({hcAll});
  if (FLateralArea) wanted.Include(hcLateralArea);
  if (FSectionalAreas) wanted.Include(hcSAC);
  calc.FCalculations = wanted;
  calc.SetDraft(FDraft);
  calc.Calculate();
  const TNavoHydrostaticsData& d = calc.Data();
  FData.Displacement = d.Displacement;
  FData.CenterOfBuoyancy = d.CenterOfBuoyancy;
  FData.KMtransverse = d.KMtransverse;
  FData.WaterplaneCOG = d.WaterplaneCOG;
  FData.LateralArea = d.LateralArea;
  FData.LateralCOG = d.LateralCOG;
  FData.BeamWaterline = d.BeamWaterline;
  FData.SAC = d.SAC;
  FErrors = calc.Errors();
  // No displacement without an error (a hull drawn out far beyond the ship, say) is no
  // figure of the hull either: the labels are not drawn, and the window says so.
  if (FErrors.Empty() && !(d.Displacement > 0.0f && std::isfinite(d.Displacement)))
    FErrors.Include(feNotEnoughBuoyancy);
  FHasErrors = !FErrors.Empty();
  FCalculated = true;
}

std::string TNavoShipDesignHydrostatics::ErrorText() const {
  if (!FCalculated || !FHasErrors) return {};
  return UprightNotComputedText(FErrors, FDraft, FShip.ProjectSettings().ProjectUnits());
}

bool TNavoShipDesignHydrostatics::TakeProjectWave() {
  FWave.Clear();
  FWave.Assign(FShip.ProjectSettings().FWavesettings);
  return FWave.UseWave();
}

long double TNavoShipDesignHydrostatics::WaveHeight(long double X) const {
  return FWave.Elevation(static_cast<double>(X));
}

void TNavoShipDesignHydrostatics::WaveHeightExtremes(long double X1, long double X2, long double& Low,
                                                     long double& High) const {
  Low = High = WaveHeight(X1);
  for (int32_t i = 1; i <= kWaveSamples; ++i) {
    const long double h = WaveHeight(X1 + (X2 - X1) * i / kWaveSamples);
    Low = std::min(Low, h);
    High = std::max(High, h);
  }
}

}  // namespace navo
