// What the load-case solver asks of a load case, of its items and of whoever shows its
// messages. The load case implements these; the solver never sees the item classes, the
// load-case list or the dialogs, so it runs headless and in tests on a stand-in case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "loading/solver/load_case_solution.h"
#include "loading/solver/loading_options.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/ship_units.h"
#include "tanks/tank_properties.h"

namespace navo {

class TNavoCriterionSection;
class TNavoModelOwner;
class TNavoStabilityHydrostatics;

// The kinds that draw their weight from tanks (an open hopper is named apart).
inline bool IsLoadCaseTankItem(TNavoLoadCaseItemType Kind) {
  return Kind == ltTank || Kind == ltFixedTank || Kind == ltGrain || Kind == ltSolidSpoil;
}

// One line of a load case as the solver reads and (for the time of a solve) changes it.
class TNavoSolverItem {
 public:
  virtual ~TNavoSolverItem() = default;
  virtual TNavoLoadCaseItemType Kind() const = 0;
  // A temporary kind for the hopper method's liquid and solid passes; the solver puts the
  // old kind back. Marks the tank properties not calculated.
  virtual void SetKind(TNavoLoadCaseItemType Value) = 0;
  // The item's weight as it counts now (a tank item: its content).
  virtual float Weight() const = 0;
  // What the user asked the item to hold, a change of it for the time of a solve, and
  // putting it back, without any side effect (the case stays solved, the model unchanged).
  // While a weight is held a tank's fullness follows it; putting back returns the fullness
  // the item had before the first hold, so a tank typed full stays full after the solve.
  virtual float WantedWeight() const = 0;
  virtual void HoldWantedWeight(float Value) = 0;
  virtual void RestoreWantedWeight(float Value) = 0;
  // Free-surface moment of a fixed or weight-list item, weight × length.
  virtual float FSM_Fixed() const = 0;

  // Tanks: the first tank of the item (null: none) and whether Tank is among its sources.
  virtual TNavoModelTank* FirstTank() const = 0;
  virtual bool HasTankSource(const TNavoModelTank* Tank) const = 0;
  // The item's tanks that cannot be built (in error), each with its reason.
  virtual std::vector<TNavoTankInError> TanksInError() const { return {}; }
  virtual float TankDensity() const = 0;
  virtual float TankMaxVolume() const = 0;
  virtual bool TankCalculated() const = 0;
  // The content at the hydrostatics' current heel and trim (and upright, kept apart).
  virtual void CalculateTankProperties() = 0;
  virtual const TNavoTankProperties& TankProperties() const = 0;
  virtual const TNavoTankProperties& UprightTankProperties() const = 0;
  // The item ignores its free surface (a full or nearly full tank, or by choice).
  virtual bool IgnoreFSM() const = 0;
  // FSM_GM and FSM_Curve of the tank properties for the upright fluid plane, weight ×
  // length: the curve part is 0 when the liquid's shift is followed in the centre of
  // gravity.
  virtual void CalculateFreeSurfaceMoment() = 0;

  // Open hoppers and overflows.
  virtual bool ContainsOpenTanks() const = 0;
  virtual bool ContainsOverflows() const = 0;
  virtual TNavoCoordinateArray OpeningPoints(bool IncludeSpillOut) const = 0;
  // Each overflow of the item's tanks at the height the method gives; Clamp writes it
  // once more through the overflow's range check.
  virtual void SetOverflowHeights(TNavoOverflowMethod Method, bool Clamp) = 0;
  // An open hopper's tank counts as non-buoyant while the case is solved.
  virtual bool TankNonBuoyant() const { return false; }
  virtual void SetTankNonBuoyant(bool Value) {}
  virtual bool IsHopper() const = 0;
  virtual void SetHopperProperties(const TNavoTankProperties& Value) = 0;
  // For the stability criteria: the grain heeling moment and the shifted grain centre.
  virtual T3DCoordinate GrainCOG() const = 0;
};

enum class TNavoSolverMessageKind { Information, Error };

// Where the solver's messages, progress and busy state go. The UI implements it with the
// message dialog, the progress bar and the hourglass; tests record the calls.
class TNavoSolverMessages {
 public:
  virtual ~TNavoSolverMessages() = default;
  virtual void ShowMessage(TNavoSolverMessageKind Kind, int32_t UserString, const std::string& Text) = 0;
  virtual void Progress(int32_t Maximum, int32_t Position) {}
  virtual void Busy(bool Value) {}
};

// Messages that go nowhere: for a solve the user did not ask for.
class TNavoSilentSolverMessages : public TNavoSolverMessages {
 public:
  void ShowMessage(TNavoSolverMessageKind, int32_t, const std::string&) override {}
};

// The load case as the solver sees it.
class TNavoSolverLoadCase {
 public:
  virtual ~TNavoSolverLoadCase() = default;
  // The case's own calculator and the settings it was made with.
  virtual TNavoHydrostaticCalc& Hydrostatics() = 0;
  virtual const TNavoHydrostaticSettings& Settings() const = 0;
  virtual const TNavoSolverOptions& Options() const = 0;
  virtual int32_t Count() const = 0;
  virtual TNavoSolverItem& Item(int32_t Index) = 0;

  // Sums over the items: ActualCenterOfGravity is the centre of gravity in the heeled
  // and trimmed position of the hydrostatics (liquids moved with the waterline when the
  // options include the shift), the upright one in ship axes.
  virtual float Weight() const = 0;
  virtual float ActualWeight() = 0;
  virtual T3DCoordinate ActualCenterOfGravity() = 0;
  virtual T3DCoordinate UprightCentreOfGravity() = 0;
  // Forgets every item's calculated tank properties.
  virtual void ResetItems() = 0;

  virtual TNavoLoadCaseSolution& Solution() = 0;
  // SetSolved(false) clears the solution and raises the list's solve event.
  virtual void SetSolved(bool Value) = 0;
  // The list's OnSolveLoadcase(Self, Done).
  virtual void SolveLoadcaseEvent(bool Done) {}
  // Copies the case's wave into the hydrostatics, or switches the wave off.
  virtual void ApplyWave() {}

  virtual TNavoOverflowMethod OverflowMethod() const = 0;
  virtual bool AllowSpoilAboveOverflow() const = 0;
  virtual void SetAllowSpoilAboveOverflow(bool Value) = 0;
  virtual bool DR28Calculation() const { return false; }
  virtual float AverageSpoilDensity() const { return 0.0f; }

  // The sections to evaluate (not owned), the ship for the criteria, the hydrostatics
  // they test openings with, and the case's wind silhouette.
  virtual std::vector<TNavoCriterionSection*> Criteria() { return {}; }
  virtual TNavoModelOwner* Ship() { return nullptr; }
  virtual TNavoStabilityHydrostatics* StabilityHydrostatics() { return nullptr; }
  virtual TNavoWindSilhouette* WindSilhouette() { return nullptr; }
  // The readings of the first and last draft marks at Plane, with their locations; false
  // without two enabled marks.
  virtual bool DraftMarks(const T3DPlane& Plane, float& AftLocation, float& AftReading, float& ForwardLocation,
                          float& ForwardReading) {
    return false;
  }
};

}  // namespace navo
