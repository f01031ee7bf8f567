// The load case as the solver and the stability report see it: thin views that forward
// every question to the case and its items, so the sums and setters stay where they are.
// A view lives for one solve or one report; the case must not gain or lose items
// meanwhile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "loading/solver/solver_load_case.h"
#include "loading/solver/stability_report.h"

namespace navo {

class TNavoLoadCase;
class TNavoLoadCaseItem;

class TNavoLoadCaseSolverItem : public TNavoSolverItem {
 public:
  explicit TNavoLoadCaseSolverItem(TNavoLoadCaseItem& Item) : FItem(&Item) {}

  TNavoLoadCaseItemType Kind() const override;
  void SetKind(TNavoLoadCaseItemType Value) override;
  float Weight() const override;
  float WantedWeight() const override;
  void HoldWantedWeight(float Value) override;
  void RestoreWantedWeight(float Value) override;
  float FSM_Fixed() const override;
  TNavoModelTank* FirstTank() const override;
  bool HasTankSource(const TNavoModelTank* Tank) const override;
  std::vector<TNavoTankInError> TanksInError() const override;
  float TankDensity() const override;
  float TankMaxVolume() const override;
  bool TankCalculated() const override;
  void CalculateTankProperties() override;
  const TNavoTankProperties& TankProperties() const override;
  const TNavoTankProperties& UprightTankProperties() const override;
  bool IgnoreFSM() const override;
  void CalculateFreeSurfaceMoment() override;
  bool ContainsOpenTanks() const override;
  bool ContainsOverflows() const override;
  TNavoCoordinateArray OpeningPoints(bool IncludeSpillOut) const override;
  void SetOverflowHeights(TNavoOverflowMethod Method, bool Clamp) override;
  bool TankNonBuoyant() const override;
  void SetTankNonBuoyant(bool Value) override;
  bool IsHopper() const override;
  void SetHopperProperties(const TNavoTankProperties& Value) override;
  T3DCoordinate GrainCOG() const override;

 private:
  TNavoLoadCaseItem* FItem;
  // The item hands out its tank state by value; the solver reads it by reference.
  mutable TNavoTankProperties FProperties;
};

// Takes the case's criteria sets and judges their openings with hydrostatics of its own,
// which the case's criteria input refers to only while the view lives. The case's own
// hydrostatics leave out the space of the model's non-buoyant tanks.
class TNavoLoadCaseSolverView : public TNavoReportLoadCase {
 public:
  explicit TNavoLoadCaseSolverView(TNavoLoadCase& Case);
  ~TNavoLoadCaseSolverView() override;
  TNavoLoadCaseSolverView(const TNavoLoadCaseSolverView&) = delete;
  TNavoLoadCaseSolverView& operator=(const TNavoLoadCaseSolverView&) = delete;

  TNavoHydrostaticCalc& Hydrostatics() override;
  const TNavoHydrostaticSettings& Settings() const override;
  const TNavoSolverOptions& Options() const override { return FOptions; }
  int32_t Count() const override { return static_cast<int32_t>(FItems.size()); }
  TNavoSolverItem& Item(int32_t Index) override { return FItems.at(static_cast<size_t>(Index)); }
  float Weight() const override;
  float ActualWeight() override;
  T3DCoordinate ActualCenterOfGravity() override;
  T3DCoordinate UprightCentreOfGravity() override;
  void ResetItems() override;
  TNavoLoadCaseSolution& Solution() override;
  void SetSolved(bool Value) override;
  void SolveLoadcaseEvent(bool Done) override;
  void ApplyWave() override;
  TNavoOverflowMethod OverflowMethod() const override;
  bool AllowSpoilAboveOverflow() const override;
  void SetAllowSpoilAboveOverflow(bool Value) override;
  bool DR28Calculation() const override;
  float AverageSpoilDensity() const override;

  std::string Description() const override;
  float LightShipWeight() override;
  T3DCoordinate LightShipCOG() override;
  float DeadWeight() override;
  T3DCoordinate DeadWeightCOG() override;
  float FreeSurfaceMoment() override;
  std::vector<TNavoReportGroup> ReportGroups() override;
  std::vector<TNavoReportRow> LightShipCalculation() override;
  bool ContainsOpenTanks() override;
  std::vector<TNavoReportHopper> OpenToSeaHoppers(const T3DPlane& Plane) override;
  // In load_case_critical_points.cpp.
  std::vector<TNavoReportCriticalPoint> CriticalPoints() override;
  // In load_case_tank_drawing.cpp.
  bool HasTankArrangement() override;
  TBitmap TankArrangementPicture(int32_t Width, int32_t Height, int32_t TextHeight) override;
  std::vector<TNavoCriterionSection*> Criteria() override { return Sections; }
  TNavoModelOwner* Ship() override;
  TNavoStabilityHydrostatics* StabilityHydrostatics() override;
  TNavoWindSilhouette* WindSilhouette() override;

  // The criterion sections a solve evaluates and a report draws (not owned).
  std::vector<TNavoCriterionSection*> Sections;

 private:
  TNavoLoadCase& FCase;
  TNavoSolverOptions FOptions;
  std::vector<TNavoLoadCaseSolverItem> FItems;
  std::unique_ptr<TNavoStabilityHydrostatics> FStabilityHydrostatics;
};

// The options of the load-case list as a solve takes them.
TNavoSolverOptions SolverOptionsOf(const TNavoLoadCase& Case);

}  // namespace navo
