/*
 * Turns the items of a solved load case into weight records, puts the case's hydrostatics at the
 * solved floating position and hands both to the longitudinal strength integration. The member
 * function solves the case first if needed, then calls the free function of the same name, which
 * collects the weights and takes the buoyancy from station areas. The calculator belongs to the
 * case, so the order counts: the open hoppers' tanks are made non-buoyant before the position is
 * calculated and stay so until the integration is done. A status tells how far the run came.
 */
#include "loading/strength_load_case.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/units.h"
#include "loading/lightship_filter.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_crane.h"
#include "loading/loading_host.h"
#include "loading/solver/solver_load_case.h"
#include "loading/strength_envelopes.h"
#include "loading/weight_item.h"
#include "model/project_settings.h"
#include "tanks/tank.h"
#include "tanks/tank_compartment.h"

namespace navo {

namespace strength_case_detail {

// A crane's hook load acts on the deck through the device: until devices carry their own
// attach point, the middle of the device's extent stands for it, so the load's resultant
// stays at its centre.
float AttachPointOf(TNavoLoadCaseItem& Item) { return (Item.AftBoundary() + Item.ForwardBoundary()) / 2.0f; }

// Records the light ship item by item from its filter, then the objects placed in the light ship.
// CollectStrengthWeights passes over those objects in its own loop, so their weight enters here.
void AddLightShip(TNavoLoadCase& Case, TNavoLoadCaseItem& Item, TNavoLongitudinalStrengthData& Data) {
  TNavoLightshipFilter* filter = Item.LightshipFilter();
  if (filter == nullptr) return;
  for (TNavoWeightItem* w : filter->LightshipWeightItems())
    AddWeight(Data, w->Description(), wtLightShip, w->Coordinate(), 0.0f, w->ForwLocation(), w->AftLocation(),
              w->Weight());
  // The members hang on one light ship item of the case; the test keeps another light ship item
  // from adding them a second time.
  if (Case.LightShipMembersItem() != &Item) return;
  for (int32_t i = 0; i < Case.Count(); ++i) {
    TNavoLoadCaseItem* member = Case.GetItem(i);
    if (member->PlacesLightShipObject()) {
      AddWeight(Data, member->Description(), wtLightShip, member->UprightCOG(), 0.0f, member->ForwardBoundary(),
                member->AftBoundary(), member->Weight());
      continue;
    }
    // The crane's own weight goes in here, at the crane's centre; its hook load is left to
    // CollectStrengthWeights.
    if (member->LoadItemType() != ltCrane || member->NumberOfCranes() != 1) continue;
    member->CalculateCraneProperties();
    const TNavoCraneProperties& p = member->CraneProperties();
    AddWeight(Data, member->Description(), wtCraneLoad, p.CraneCOG, AttachPointOf(*member), member->ForwardBoundary(),
              member->AftBoundary(), p.CraneWeight);
  }
}

// One record per compartment of every tank of Item holding content below Plane.
void AddCompartments(TNavoLoadCaseItem& Item, TNavoUnitType Units, const T3DPlane& Plane,
                     TNavoLongitudinalStrengthData& Data) {
  for (int32_t t = 0; t < Item.NumberOfTanks(); ++t) {
    TNavoTank* tank = Item.GetTank(t);
    if (tank == nullptr) continue;
    for (int32_t c = 0; c < tank->NumberOfCompartments(); ++c) {
      TNavoTankCompartment* compartment = tank->Compartment(c);
      if (compartment == nullptr) continue;
      compartment->BuildIfNeeded();
      if (compartment->Error()) continue;
      const TNavoMeshProperties p = compartment->Surface().CalcVolProperties(Plane);
      double volume = p.Volume;
      // A negative compartment takes away from its tank: a volume of 10 at permeability 0.98 is
      // weighed as -9.8.
      if (compartment->Sign() == csNegative) volume = -volume;
      if (volume == 0.0) continue;
      const float weight = WeightOfVolume(Units, static_cast<float>(compartment->GetPermeability() * volume),
                                          Item.TankDensity());
      const std::string name = Item.Description() + " /" + GetUserString(770) + ": " + compartment->GetDescription();
      // The forward end goes in before the aft end, hence the maximum X before the minimum.
      AddWeight(Data, name, wtCompartment, p.VolCOG, 0.0f, compartment->GetMax().X, compartment->GetMin().X, weight);
    }
  }
}

// Adds the non-buoyant tanks to a calculator for as long as the object lives.
class TNonBuoyantScope {
 public:
  // Tanks that were already non-buoyant stay so, as the extra ones are appended to a copy of the
  // list.
  TNonBuoyantScope(TNavoHydrostaticCalc& Calc, const TNavoModelTanks& Extra)
      : FCalc(Calc), FSaved(Calc.NonBuoyantTanks()) {
    TNavoModelTanks tanks = FSaved;
    tanks.insert(tanks.end(), Extra.begin(), Extra.end());
    FCalc.SetNonBuoyantTanks(tanks);
  }
  // Puts the saved list back on early returns and exceptions too. The calculator has to outlive
  // this object.
  ~TNonBuoyantScope() { FCalc.SetNonBuoyantTanks(FSaved); }
  TNonBuoyantScope(const TNonBuoyantScope&) = delete;
  TNonBuoyantScope& operator=(const TNonBuoyantScope&) = delete;

 private:
  TNavoHydrostaticCalc& FCalc;
  TNavoModelTanks FSaved;
};

TNavoModelTanks OpenHopperTanks(TNavoLoadCase& Case) {
  TNavoModelTanks tanks;
  for (int32_t i = 0; i < Case.Count(); ++i) {
    TNavoLoadCaseItem* item = Case.GetItem(i);
    if (item->LoadItemType() == ltHopperOpen && item->NumberOfTanks() > 0 && item->GetTank(0) != nullptr)
      tanks.push_back(item->GetTank(0));
  }
  return tanks;
}

// The hydrostatics at the solved position, upright: the first entry's draft and trim.
void SetSolvedPosition(TNavoLoadCase& Case, const TNavoLoadCaseSolution& Solution) {
  TNavoHydrostaticCalc& calc = Case.Hydrostatics();
  // Needs at least one stability entry; SolveBendingMoment turns an empty list away before it
  // calls this.
  const TNavoLoadCaseData& first = Solution.Stabilitydata.front();
  if (Solution.EquilibriumFound) {
    calc.SetDraft(Solution.Draft);
    calc.SetTrim(Solution.Trim);
    calc.SetHeelingAngle(Solution.AngleOfHeel);
  } else {
    calc.SetDraft(first.Draft);
    calc.SetTrim(first.Trim);
    calc.SetHeelingAngle(0.0f);
  }
  Case.ResetItems();
  // An entry at angle 0 overrides the draft and trim set above: of entries at 0, 10 and 20 the
  // first is taken. Without such an entry the earlier draft and trim stand.
  for (const TNavoLoadCaseData& entry : Solution.Stabilitydata)
    if (std::fabs(entry.Angle) < 0.001f) {
      calc.SetDraft(entry.Draft);
      calc.SetTrim(entry.Trim);
      break;
    }
  calc.Calculate();
}

}  // namespace strength_case_detail

TNavoStrengthSettings StrengthSettingsOf(const TNavoProjectSettings* Project, TNavoLoadCaseEnvelope LoadingType) {
  TNavoStrengthSettings settings;
  if (Project == nullptr) return settings;
  settings.CalculationStep = Project->FCalculationStep;
  if (Project->FUseReadOutPoints) settings.ReadoutPoints = Project->FReadoutPoints;
  settings.Allowed = StrengthAllowedCurves(*Project, LoadingType);
  return settings;
}

bool CollectStrengthWeights(TNavoLoadCase& Case, TNavoLongitudinalStrengthData& Data,
                            TNavoStrengthProblems& Problems) {
  using namespace strength_case_detail;
  const TNavoUnitType units = Case.Host().HydrostaticSettings().ProjectUnits;
  for (int32_t i = 0; i < Case.Count(); ++i) {
    TNavoLoadCaseItem& item = *Case.GetItem(i);
    const TNavoLoadCaseItemType kind = item.LoadItemType();
    // Counted with the light ship's members.
    if (item.PlacesLightShipObject()) continue;
    if (kind == ltLightShip) {
      AddLightShip(Case, item, Data);
      continue;
    }
    const bool tankItem = kind == ltTank || kind == ltFixedTank || kind == ltGrain || kind == ltSolidSpoil;
    // Comes before the weight test, so that a tank item is not dropped on a weight it has yet to
    // work out.
    if (tankItem && !item.TankCalculated()) item.CalculateTankProperties();
    // The negated comparison also skips a weight that is not a number. A negative weight passes.
    if (!(std::fabs(item.Weight()) > 0.00001f)) continue;
    if (tankItem) {
      T3DPlane plane;
      if (item.IsSpilling()) {
        const TNavoTankProperties& hopper = item.HopperProperties();
        AddWeight(Data, item.Description(), wtTank, hopper.COG, 0.0f, hopper.ForwardBoundary, hopper.AftBoundary,
                  hopper.Weight);
        plane = hopper.Fluidplane;
        TNavoTank* tank = item.NumberOfTanks() > 0 ? item.GetTank(0) : nullptr;
        // The item's own record is already in Data when this fails and stays there; its
        // compartments are not added.
        if (tank != nullptr && tank->CalculateVolume(plane, tank->Permeability()).Volume < 0.0f) {
          Problems.Lines.push_back(FormatUserString(2061, {item.Description()}));
          return false;
        }
      } else {
        const TNavoTankProperties& upright = item.UprightTankproperties();
        AddWeight(Data, item.Description(), wtTank, item.UprightCOG(), 0.0f, upright.ForwardBoundary,
                  upright.AftBoundary, item.Weight());
        plane = upright.Fluidplane;
      }
      // The tank's content is now recorded as a total and again split by compartment. The record
      // type tells the two apart, and a sum over the records has to leave one kind out.
      AddCompartments(item, units, plane, Data);
    } else if ((kind == ltCrane || kind == ltAFrame) && item.NumberOfCranes() == 1) {
      item.CalculateCraneProperties();
      const TNavoCraneProperties& p = item.CraneProperties();
      AddWeight(Data, item.Description(), wtCraneLoad, p.CraneLoadCOG, AttachPointOf(item), item.ForwardBoundary(),
                item.AftBoundary(), p.CraneLoad);
    } else {
      // Also reached by a crane or A-frame item whose number of cranes is not one: it counts as a
      // fixed weight between its boundaries.
      AddWeight(Data, item.Description(), wtFixed, item.UprightCOG(), 0.0f, item.ForwardBoundary(),
                item.AftBoundary(), item.Weight());
    }
  }
  return true;
}

TNavoStrengthResult SolveBendingMoment(TNavoLoadCase& Case, const TNavoLoadCaseSolution& Solution,
                                       const TNavoStrengthSettings& Settings, TNavoLongitudinalStrengthData& Data) {
  using namespace strength_case_detail;
  TNavoStrengthResult result;
  if (!Solution.Solved || Solution.Stabilitydata.empty()) {
    result.Problems.Lines.push_back(GetUserString(2062));
    return result;
  }
  TNavoHydrostaticCalc& calc = Case.Hydrostatics();
  // Has to stand before SetSolvedPosition, whose calculation must already see these tanks as
  // non-buoyant.
  const TNonBuoyantScope hoppers(calc, OpenHopperTanks(Case));
  // Cleared after the check above, so that an unsolved case leaves the caller's data as it was.
  Data = TNavoLongitudinalStrengthData{};
  SetSolvedPosition(Case, Solution);
  if (!CollectStrengthWeights(Case, Data, result.Problems)) {
    result.Status = TNavoStrengthStatus::NegativeVolume;
    return result;
  }
  const TNavoHydrostaticSettings& settings = Case.Host().HydrostaticSettings();
  // Turns a station's area into buoyancy per length: at a density of 1.025 and a coefficient of
  // 1.01 an area of 100 gives 103.525.
  const double factor =
      static_cast<double>(settings.ProjectWaterRelativeDensity) * settings.ProjectAppendageCoefficient;
  TNavoStrengthInput input;
  // The hydrostatics give the submerged extent in the trimmed frame, which reaches a
  // little beyond the hull's own ends; the calculation works in the ship's axes.
  const TNavoHydrostaticsData& hydrostatics = calc.Data();
  input.SubMin = std::max(hydrostatics.SubMin.X, hydrostatics.ModelMin.X);
  input.SubMax = std::min(hydrostatics.SubMax.X, hydrostatics.ModelMax.X);
  // Holds the calculator by reference and asks it during the integration, so its position and
  // tanks must not change before that ends.
  input.Buoyancy = [&calc, factor](double X) { return calc.StationArea(X) * factor; };
  input.CalculationStep = Settings.CalculationStep;
  input.ReadoutPoints = Settings.ReadoutPoints;
  input.Allowed = Settings.Allowed;
  // A submerged length of 0.002 or less counts as none. The integration runs all the same, and the
  // status tells the caller that there was nothing to carry the weights.
  const bool submerged = hydrostatics.TotVolume > 0.0f && input.SubMax - input.SubMin > 0.002;
  TNavoStrengthProblems problems = IntegrateLongitudinalStrength(input, Data);
  result.Problems.Lines.insert(result.Problems.Lines.end(), problems.Lines.begin(), problems.Lines.end());
  result.Status = submerged ? TNavoStrengthStatus::Solved : TNavoStrengthStatus::NothingSubmerged;
  return result;
}

TNavoStrengthStatus TNavoLoadCase::SolveBendingMoment(TNavoSolverMessages& Messages, bool DisplayWarnings) {
  if (!Solved()) SolveLoadCase(Messages, DisplayWarnings);
  // The hull and settings as the model has them now.
  Host().RefreshHydrostatics();
  // The results go to a copy first: a case left without a usable solution keeps what it
  // had.
  TNavoLongitudinalStrengthData data = FSolution.LongStrengthData;
  // The qualifier is needed: inside the member function the bare name finds the member itself and
  // not the free function.
  const TNavoStrengthResult result =
      navo::SolveBendingMoment(*this, FSolution, StrengthSettingsOf(Host().ProjectSettings(), FEnvelope), data);
  // A run that ended with nothing submerged or a negative volume replaces the old results as well.
  if (result.Status != TNavoStrengthStatus::NotSolved) FSolution.LongStrengthData = std::move(data);
  if (DisplayWarnings && !result.Problems.Empty()) {
    const TNavoSolverMessageKind kind = result.Status == TNavoStrengthStatus::Solved
                                            ? TNavoSolverMessageKind::Information
                                            : TNavoSolverMessageKind::Error;
    Messages.ShowMessage(kind, 0, result.Problems.Text());
  }
  return result.Status;
}

}  // namespace navo
