// A stand-in load case on the box barge L 100 × B 20 × D 10 built in the model: fixed
// weights and box tanks whose liquid the stand-in integrates itself (a rectangle cut by
// the waterline's direction), messages recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "loading/solver/load_case_solver.h"
#include "loading/solver/stability_report.h"
#include "ship/ship.h"

namespace navo::test {

constexpr float kL = 100, kB = 20, kD = 10, kRho = 1.025f;

// A fixed weight, or a box tank x0..x1 × y0..y1 × z0..z1 filled to Fill (0..1) of its
// volume with liquid of Density, permeability Mu.
class TBoxItem : public TNavoSolverItem {
 public:
  static std::unique_ptr<TBoxItem> Fixed(float Weight, T3DCoordinate COG, float FSM = 0.0f);
  static std::unique_ptr<TBoxItem> Tank(float X0, float X1, float Y0, float Y1, float Z0, float Z1, float Fill,
                                        float Density = kRho, float Mu = 0.98f);

  TNavoLoadCaseItemType Kind() const override { return FKind; }
  void SetKind(TNavoLoadCaseItemType Value) override { FKind = Value; }
  float Weight() const override;
  float WantedWeight() const override { return FWanted; }
  void HoldWantedWeight(float Value) override { RestoreWantedWeight(Value); }
  void RestoreWantedWeight(float Value) override;
  float FSM_Fixed() const override { return FFSM; }
  TNavoModelTank* FirstTank() const override { return ModelTank; }
  bool HasTankSource(const TNavoModelTank* T) const override { return T != nullptr && T == ModelTank; }
  float TankDensity() const override { return FDensity; }
  float TankMaxVolume() const override { return Capacity(); }
  bool TankCalculated() const override { return FProps.Calculated; }
  void CalculateTankProperties() override;
  const TNavoTankProperties& TankProperties() const override { return FProps; }
  const TNavoTankProperties& UprightTankProperties() const override { return FUpright; }
  bool IgnoreFSM() const override;
  void CalculateFreeSurfaceMoment() override;
  bool ContainsOpenTanks() const override { return false; }
  bool ContainsOverflows() const override { return false; }
  TNavoCoordinateArray OpeningPoints(bool) const override { return {}; }
  void SetOverflowHeights(TNavoOverflowMethod, bool) override {}
  bool IsHopper() const override { return false; }
  void SetHopperProperties(const TNavoTankProperties&) override {}
  T3DCoordinate GrainCOG() const override { return {}; }

  // The centre in ship axes: the liquid where the waterline's direction puts it when
  // Follow, else level.
  T3DCoordinate Centre(bool Follow) const;
  void Reset() { FProps.Calculated = false; }

  const TNavoHydrostaticCalc* Calc = nullptr;
  const TNavoSolverOptions* Options = nullptr;
  TNavoModelTank* ModelTank = nullptr;  // the model tank it stands for, when damage needs one

 private:
  float Capacity() const { return (FX1 - FX0) * (FY1 - FY0) * (FZ1 - FZ0) * FMu; }
  TNavoTankProperties Liquid(const T3DPlane& Direction) const;
  TNavoLoadCaseItemType FKind = ltFixed;
  float FWeight = 0.0f, FWanted = 0.0f, FFSM = 0.0f;
  T3DCoordinate FCOG;
  float FX0 = 0, FX1 = 0, FY0 = 0, FY1 = 0, FZ0 = 0, FZ1 = 0, FFill = 0, FDensity = kRho, FMu = 1;
  TNavoTankProperties FProps, FUpright;
};

struct TRecordedMessage {
  TNavoSolverMessageKind Kind;
  int32_t UserString;
  std::string Text;
};

class TRecordingMessages : public TNavoSolverMessages {
 public:
  void ShowMessage(TNavoSolverMessageKind Kind, int32_t UserString, const std::string& Text) override {
    Shown.push_back({Kind, UserString, Text});
  }
  void Busy(bool Value) override { BusyDepth += Value ? 1 : -1; }
  std::vector<TRecordedMessage> Shown;
  int32_t BusyDepth = 0;
};

// The barge built once per program, as hydrostatics reads it.
const TNavoHydrostaticHull& BargeHull();
const TNavoHydrostaticSettings& BargeSettings();

// The first item stands for the light ship, the others are the deadweight.
class TBoxCase : public TNavoReportLoadCase {
 public:
  TBoxCase();
  TBoxItem& Add(std::unique_ptr<TBoxItem> Item);

  TNavoHydrostaticCalc& Hydrostatics() override { return FCalc; }
  const TNavoHydrostaticSettings& Settings() const override { return BargeSettings(); }
  const TNavoSolverOptions& Options() const override { return Opts; }
  int32_t Count() const override { return static_cast<int32_t>(Items.size()); }
  TNavoSolverItem& Item(int32_t Index) override { return *Items.at(static_cast<size_t>(Index)); }
  float Weight() const override;
  float ActualWeight() override { return Weight(); }
  T3DCoordinate ActualCenterOfGravity() override;
  T3DCoordinate UprightCentreOfGravity() override;
  void ResetItems() override;
  TNavoLoadCaseSolution& Solution() override { return FSolution; }
  void SetSolved(bool Value) override;
  void SolveLoadcaseEvent(bool Done) override { (Done ? DoneEvents : AngleEvents)++; }
  TNavoOverflowMethod OverflowMethod() const override { return foSpoilLevel; }
  bool AllowSpoilAboveOverflow() const override { return FAllowSpoil; }
  void SetAllowSpoilAboveOverflow(bool Value) override { FAllowSpoil = Value; }

  std::vector<TNavoCriterionSection*> Criteria() override { return Sections; }
  TNavoModelOwner* Ship() override;
  TNavoStabilityHydrostatics* StabilityHydrostatics() override;
  std::string Description() const override { return "Box barge"; }
  float LightShipWeight() override { return Items.empty() ? 0.0f : Items[0]->Weight(); }
  T3DCoordinate LightShipCOG() override { return Items.empty() ? T3DCoordinate{} : Items[0]->Centre(false); }
  float DeadWeight() override { return Weight() - LightShipWeight(); }
  T3DCoordinate DeadWeightCOG() override;
  float FreeSurfaceMoment() override;

  // Solves with the options, messages recorded.
  void Solve(bool DisplayWarnings = true) { SolveLoadCase(*this, Messages, DisplayWarnings); }

  TNavoSolverOptions Opts;
  std::vector<TNavoCriterionSection*> Sections;
  std::vector<std::unique_ptr<TBoxItem>> Items;
  TRecordingMessages Messages;
  int32_t AngleEvents = 0, DoneEvents = 0;

 private:
  TNavoHydrostaticCalc FCalc;
  TNavoLoadCaseSolution FSolution;
  bool FAllowSpoil = true;
};

// A case of one fixed weight Weight at (L/2 + LCG, TCG, KG).
void AddWeight(TBoxCase& Case, float Weight, float KG, float LCG = 0.0f, float TCG = 0.0f);

}  // namespace navo::test
