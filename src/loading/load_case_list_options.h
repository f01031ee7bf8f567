// The two option objects of the load-case list: how load cases are drawn, and the
// calculation options every load case shares (heel angles, heeling side, free trim, the
// shift of the centre of gravity of liquids, the hopper methods).
#pragma once

#include <cstdint>

#include "foundation/field_transfer.h"
#include "loading/loading_types.h"
#include "model/hydrostatic_options.h"

namespace navo {

class TNavoLoadCaseList;

class TNavoLoadCaseListDisplay {
 public:
  explicit TNavoLoadCaseListDisplay(TNavoLoadCaseList* Owner = nullptr) : FOwner(Owner) { Clear(); }
  void Clear() {
    FShowFixedLabels = FShowTankLabels = FShowCriticalPoints = FShowEmptyTanks = FShowHull = true;
    FShowContainers = FShowGeneralCargo = FShowTanks = FShowTransparent = true;
  }
  void Transfer(TNavoFieldTransfer& T);

  bool ShowFixedLabels() const { return FShowFixedLabels; }
  bool ShowTankLabels() const { return FShowTankLabels; }
  bool ShowCriticalPoints() const { return FShowCriticalPoints; }
  bool ShowEmptyTanks() const { return FShowEmptyTanks; }
  bool ShowHull() const { return FShowHull; }
  bool ShowContainers() const { return FShowContainers; }
  bool ShowGeneralCargo() const { return FShowGeneralCargo; }
  bool ShowTanks() const { return FShowTanks; }
  bool ShowTransparent() const { return FShowTransparent; }
  void SetShowFixedLabels(bool Value) { Set(FShowFixedLabels, Value); }
  void SetShowTankLabels(bool Value) { Set(FShowTankLabels, Value); }
  void SetShowCriticalPoints(bool Value) { Set(FShowCriticalPoints, Value); }
  void SetShowEmptyTanks(bool Value) { Set(FShowEmptyTanks, Value); }
  void SetShowHull(bool Value) { Set(FShowHull, Value); }
  void SetShowContainers(bool Value) { Set(FShowContainers, Value); }
  void SetShowGeneralCargo(bool Value) { Set(FShowGeneralCargo, Value); }
  void SetShowTanks(bool Value) { Set(FShowTanks, Value); }
  void SetShowTransparent(bool Value) { Set(FShowTransparent, Value); }

  bool FShowFixedLabels, FShowTankLabels, FShowCriticalPoints, FShowEmptyTanks, FShowHull;
  bool FShowContainers, FShowGeneralCargo, FShowTanks, FShowTransparent;

 private:
  void Set(bool& Field, bool Value);
  TNavoLoadCaseList* FOwner;
};

class TNavoLoadCaseListOptions {
 public:
  explicit TNavoLoadCaseListOptions(TNavoLoadCaseList* Owner = nullptr) : FOwner(Owner) { Clear(); }
  void Clear() {
    FAngles = {0.0f, 2.0f, 5.0f, 10.0f, 15.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f};
    FIncludeShiftOfCOG = true;
    FShowStabilityLimits = false;
    FFreeTrim = true;
    FHydrostaticsHeel = hhAuto;
    FHopperStability = dsAddedWeight;
    FLoadCaseHopperCalc = fhDR67;
  }
  // Enumerations outside their range read as their default, with a warning to Notices.
  void Transfer(TNavoFieldTransfer& T);

  int32_t NumberOfAngles() const { return static_cast<int32_t>(FAngles.size()); }
  // 0 outside the list.
  float GetAngle(int32_t Index) const;
  // Throws TNavoRefusedValueError, the angles unchanged, for an angle its file refuses
  // (kStabilityAngleRule).
  void SetAngles(const TFloatArray& Value);
  bool IncludeShiftOfCOG() const { return FIncludeShiftOfCOG; }
  void SetIncludeShiftOfCOG(bool Value);
  bool ShowStabilityLimits() const { return FShowStabilityLimits; }
  bool FreeTrim() const { return FFreeTrim; }
  TNavoHydrostaticsHeel HydrostaticsHeel() const { return FHydrostaticsHeel; }
  void SetHydrostaticsHeel(TNavoHydrostaticsHeel Value);
  TNavoDamagStabCalculations HopperStability() const { return FHopperStability; }
  void SetHopperStability(TNavoDamagStabCalculations Value);
  TNavoLoadCaseHopperCalc HopperCalculations() const { return FLoadCaseHopperCalc; }
  void SetHopperCalculations(TNavoLoadCaseHopperCalc Value);

  // Written directly by the project-settings editor.
  TFloatArray FAngles;
  bool FIncludeShiftOfCOG, FShowStabilityLimits, FFreeTrim;
  TNavoHydrostaticsHeel FHydrostaticsHeel;
  TNavoDamagStabCalculations FHopperStability;
  TNavoLoadCaseHopperCalc FLoadCaseHopperCalc;

 private:
  template <class T>
  void Set(T& Field, T Value);
  TNavoLoadCaseList* FOwner;
};

}  // namespace navo
