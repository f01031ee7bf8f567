#include "loading/solver/load_case_solver.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "geometry/coordinates.h"
#include "geometry/interpolation.h"
#include "foundation/user_string_format.h"
#include "geometry/units.h"
#include "loading/solver/curve_end_text.h"
#include "loading/solver/heel_search.h"
#include "loading/solver/list_membership.h"
#include "loading/solver/solve_temporary_state.h"
#include "loading/solver/tanks_in_error.h"
#include "loading/solver/trim_search.h"
#include "model/hydrostatics/waterline_drafts.h"
#include "stability/criterion_section.h"
#include "stability/gz_curve.h"

namespace navo {

namespace {

bool Upright(float Heel) { return std::fabs(Heel) < 0.0001f; }

class TSolver {
 public:
  TSolver(TNavoSolverLoadCase& Case, TNavoSolverMessages& Messages, bool DisplayWarnings, const TNavoSolveLists& Lists)
      : FCase(Case),
        FMessages(Messages),
        FWarnings(DisplayWarnings),
        FLists(Lists),
        FCalc(Case.Hydrostatics()),
        FSettings(Case.Settings()),
        FOptions(Case.Options()),
        FSolution(Case.Solution()) {}

  void Run(bool CalcEquilibrium, const std::vector<float>& Angles);

 private:
  using TFound = TNavoTrimFound;

  void SetOverflowHeights(bool Clamp);
  TFound FindEquilibrium(TNavoCrosscurvesData& Data, bool WithFSM);
  // Counted, when given, receives each item's free-surface moment as counted here.
  void FreeSurfaceCorrections(TNavoCrosscurvesData& Data, bool WithFSM, std::vector<float>* Counted = nullptr);
  void SpillSums(TNavoCrosscurvesData& Data) const;
  // The cargo kept in and spilled from the open tanks of the tank items.
  void AddSpill(float& HopperWeight, float& HopperVolume, float& SpillingVolume, float& SpillingWeight) const;
  void SolveAngles(const std::vector<float>& Angles, TNavoSolveTemporaryState& State);
  bool SolveAngle(float Angle, TNavoSolveTemporaryState& State);
  void CurveStops(float Angle, const TFound& Found);
  void UprightParticulars(const TNavoCrosscurvesData& Data);
  void LeverComponents();
  void AreaUnderCurve();
  bool HeelSearch(TNavoSolveTemporaryState& State);
  // The ship balanced at Heel from Trim on, the tanks' contents computed afresh.
  TFound BalanceAt(float Heel, float Trim, TNavoCrosscurvesData& Data);
  bool LeverAt(float Heel, float Trim, TNavoCrosscurvesData& Data);
  bool StepOffUpright(TEqRec& L, TEqRec& U);
  // The calculator at the heel, trim and draft of a balanced position.
  void StandOn(const TNavoCrosscurvesData& Data);
  // From: each item's tank properties to take (the liquid pass's), else the items' own.
  void KeepHopperStates(const TNavoSolveTemporaryState& State, const std::vector<TNavoTankProperties>* From = nullptr);
  void EquilibriumParticulars(TNavoSolveTemporaryState& State);
  void FillCriteriaInput();
  void Message(TNavoSolverMessageKind Kind, int32_t UserString, const std::string& Text) {
    if (FWarnings) FMessages.ShowMessage(Kind, UserString, Text);
  }
  // The damaged tanks and those reached through submerged connections, non-buoyant for
  // one calculation at the calculator's position.
  void CalculateWithFloodedTanks();

  TNavoSolverLoadCase& FCase;
  TNavoSolverMessages& FMessages;
  bool FWarnings;
  TNavoSolveLists FLists;
  TNavoHydrostaticCalc& FCalc;
  const TNavoHydrostaticSettings& FSettings;
  const TNavoSolverOptions& FOptions;
  TNavoLoadCaseSolution& FSolution;
  TNavoHydrostaticsHeel FHeel = hhAuto;
  TNavoConnectionList FWorking;
  TNavoCrosscurvesData FLiquid, FSolid;
  // Each item's free-surface moment as the liquid pass counted it: the hopper method's
  // GG' takes the spoil as a liquid, whatever its kind.
  std::vector<float> FLiquidFSM;
  // Each tank item's content less what spills, as the liquid pass (the only pass outside
  // the hopper method) left it: the spoil kept below the overflows.
  std::vector<float> FLiquidKept;
  // Each tank item's tank properties as the liquid pass left them.
  std::vector<TNavoTankProperties> FLiquidStates;
  T3DPlane FLastPlane{};
  // Why the last heel search found nothing.
  TNavoNoEquilibrium FNoEquilibrium;
};

void TSolver::SetOverflowHeights(bool Clamp) {
  for (int32_t i = 0; i < FCase.Count(); ++i) {
    TNavoSolverItem& item = FCase.Item(i);
    if (!IsLoadCaseTankItem(item.Kind()) || !item.ContainsOverflows()) continue;
    if (!item.TankCalculated()) item.CalculateTankProperties();
    item.SetOverflowHeights(FCase.OverflowMethod(), Clamp);
  }
}

void TSolver::FreeSurfaceCorrections(TNavoCrosscurvesData& Data, bool WithFSM, std::vector<float>* Counted) {
  double gm = 0.0, curve = 0.0;
  if (Counted != nullptr) Counted->assign(static_cast<size_t>(FCase.Count()), 0.0f);
  for (int32_t i = 0; i < FCase.Count(); ++i) {
    TNavoSolverItem& item = FCase.Item(i);
    if (item.Kind() == ltFixed || item.Kind() == ltWeightList) {
      gm += item.FSM_Fixed();
      curve += item.FSM_Fixed();
    }
  }
  if (Upright(FCalc.HeelingAngle()) || WithFSM) {
    for (int32_t i = 0; i < FCase.Count(); ++i) {
      TNavoSolverItem& item = FCase.Item(i);
      if (item.Kind() != ltTank) continue;
      if (!item.TankCalculated()) item.CalculateTankProperties();
      if (!((item.TankProperties().ContainsOpenings && WithFSM) || !item.IgnoreFSM())) continue;
      item.CalculateFreeSurfaceMoment();
      gm += item.TankProperties().FSM_GM;
      curve += item.TankProperties().FSM_Curve;
      if (Counted != nullptr) (*Counted)[static_cast<size_t>(i)] = item.TankProperties().FSM_GM;
    }
  }
  // Moments are weight × length in every unit system, so the weight divides them.
  const float weight = FCase.ActualWeight();
  if (weight != 0.0f && std::isfinite(weight)) {
    gm /= weight;
    curve /= weight;
  }
  Data.FreeSurfaceReduction_GM = static_cast<float>(gm);
  Data.FreeSurfaceReduction_Curve = static_cast<float>(curve);
}

void TSolver::SpillSums(TNavoCrosscurvesData& Data) const {
  Data.SpillingVolume = 0.0f;
  Data.SpillingWeight = 0.0f;
  AddSpill(Data.HopperWeight, Data.HopperVolume, Data.SpillingVolume, Data.SpillingWeight);
}

void TSolver::AddSpill(float& HopperWeight, float& HopperVolume, float& SpillingVolume, float& SpillingWeight) const {
  for (int32_t i = 0; i < FCase.Count(); ++i) {
    TNavoSolverItem& item = FCase.Item(i);
    if (!IsLoadCaseTankItem(item.Kind()) || !item.TankProperties().ContainsOpenings) continue;
    const TNavoTankProperties& p = item.TankProperties();
    const float kept = p.Weight - p.SpillOutWeight;
    HopperWeight += kept;
    if (item.TankDensity() != 0.0f) HopperVolume += kept / item.TankDensity();
    SpillingVolume += p.SpillOutVolume;
    SpillingWeight += p.SpillOutWeight;
  }
}

// One balanced position at the current heel: the trim iteration, the free-surface
// corrections, the inflow counted as added weight where the hopper method says so, and the
// curve's free-surface correction. The dredger method runs it twice, the open hoppers'
// spoil taken once as a liquid and once as a solid, and blends the two levers.
TSolver::TFound TSolver::FindEquilibrium(TNavoCrosscurvesData& Data, bool WithFSM) {
  const bool dr28 = FOptions.HopperCalculations == fhDR28;
  const float rho = FCase.DR28Calculation() ? FCase.AverageSpoilDensity() : 0.0f;
  FLiquid = {};
  FSolid = {};
  TFound found;
  for (int32_t pass = 0; pass <= 1; ++pass) {
    if (dr28)
      for (int32_t i = 0; i < FCase.Count(); ++i) {
        TNavoSolverItem& item = FCase.Item(i);
        const TNavoLoadCaseItemType kind = item.Kind();
        if ((kind == ltTank || kind == ltFixedTank || kind == ltSolidSpoil) &&
            (item.ContainsOpenTanks() || item.ContainsOverflows()))
          item.SetKind(pass == 0 ? ltTank : ltFixedTank);
      }
    found = TNavoTrimSearch(FCase, FLists, FHeel, FWorking).Find(Data);
    FreeSurfaceCorrections(Data, WithFSM, pass == 0 ? &FLiquidFSM : nullptr);
    Data.WaterInflow = FCalc.Data().WaterInflow;
    // Added weight: the inflow is part of the displacement, and the righting moment over
    // the heavier ship gives the lever.
    if (Data.WaterInflow > 0.000001f && FOptions.HopperStability == dsAddedWeight) {
      const float before = Data.Displacement;
      Data.Displacement +=
          WeightOfVolume(FSettings.ProjectUnits, Data.WaterInflow, FSettings.ProjectWaterRelativeDensity);
      if (Data.Displacement != 0.0f) Data.GZ = Data.GZ * before / Data.Displacement;
    }
    Data.GZ -= static_cast<float>(std::sin(std::fabs(FCalc.HeelingAngle()) * kRadiansPerDegree)) *
               FSolution.FreeSurfaceReduction_Curve;
    SpillSums(Data);
    if (pass == 0) {
      FLiquidKept.assign(static_cast<size_t>(FCase.Count()), 0.0f);
      FLiquidStates.assign(static_cast<size_t>(FCase.Count()), {});
      for (int32_t i = 0; i < FCase.Count(); ++i) {
        TNavoSolverItem& item = FCase.Item(i);
        if (!IsLoadCaseTankItem(item.Kind())) continue;
        FLiquidStates[static_cast<size_t>(i)] = item.TankProperties();
        FLiquidKept[static_cast<size_t>(i)] = item.TankProperties().Weight - item.TankProperties().SpillOutWeight;
      }
    }
    if (!dr28) break;
    (pass == 0 ? FLiquid : FSolid) = Data;
    if (rho <= 1.4001f || !found.Converged) break;
  }
  if (dr28) {
    const float gzl = FLiquid.GZ, gzs = FSolid.GZ;
    Data = FLiquid;
    Data.GZ = DR28Lever(gzl, gzs, rho);
  }
  return found;
}

void TSolver::CalculateWithFloodedTanks() {
  const TNavoModelTanks kept = FCalc.NonBuoyantTanks();
  if (FLists.DamagedTanks != nullptr) {
    TNavoModelTanks tanks = kept;
    const auto add = [&tanks](TNavoModelTank* Tank) {
      if (Tank != nullptr) AddOnce(tanks, Tank);
    };
    for (TNavoModelTank* t : *FLists.DamagedTanks) add(t);
    if (FLists.SubmergedConnections != nullptr)
      for (const TNavoTankConnection* c : *FLists.SubmergedConnections) {
        add(c->GetConnectedTank(c->ConnectsTank));
        if (c->TwoWayConnection) add(c->GetConnectedTank(c->ConnectedTo));
      }
    FCalc.SetNonBuoyantTanks(tanks);
  }
  try {
    FCalc.Calculate();
  } catch (...) {
    FCalc.SetNonBuoyantTanks(kept);
    throw;
  }
  FCalc.SetNonBuoyantTanks(kept);
}

float MetreFactor(TNavoUnitType Units) { return ConvertLength(Units, fuMetric_M, 1.0f); }

void TSolver::UprightParticulars(const TNavoCrosscurvesData& Data) {
  CalculateWithFloodedTanks();
  const TNavoHydrostaticsData& h = FCalc.Data();
  FSolution.KM_0 = h.KMtransverse;
  if (FSettings.StabilityCalculations == tsSimplified) {
    FSolution.GMSolid_0 = h.KMtransverse - FCalc.RotatePointBack(Data.COG).Z;
  } else {
    const float KB = FCalc.RotatePoint(Data.CenterOfBuoyancy).Z;
    FSolution.GMSolid_0 = h.BMtransverse - (Data.COG.Z - KB);
  }
  FSolution.MomentToChangeTrim =
      MomentToChangeTrimAt(FCalc, FSettings, FCalc.RotatePointBack(FCase.ActualCenterOfGravity()).Z);
  FSolution.GG_Acc_0 = Data.FreeSurfaceReduction_GM;
  float heel = 0, mid = 0, trim = 0;
  WaterlinePlaneToDrafts(Data.WaterlinePlane, heel, FSolution.TAft, 0.0f, 0.0f, FSettings.ProjectMainframeLocation,
                         0.0f, FSettings.ProjectLength, 0.0f, mid, FSolution.TForward, trim);
  FSolution.GM_0 = FSolution.GMSolid_0 - FSolution.GG_Acc_0;
  FSolution.RollingPeriod = FSolution.GM_0 < 0.0f ? 0.0f
                                                   : RollingPeriodOf(FSettings.ProjectUnits, FSettings.ProjectBeam,
                                                                     FSolution.GM_0);
}

bool TSolver::SolveAngle(float Angle, TNavoSolveTemporaryState& State) {
  const float a = std::fabs(Angle);
  const float heel = FHeel == hhStarboard ? -a : a;
  const bool upright = Upright(heel);
  TNavoCrosscurvesData data;
  TFound found = BalanceAt(heel, 0.0f, data);
  if (found.Converged && FOptions.IncludeShiftOfCOG) {
    // The liquids moved with the first balance: balance again with them where they went.
    found.Converged = false;
    for (int32_t tries = 0; tries < 6 && !found.Converged; ++tries) {
      FCase.ResetItems();
      found = FindEquilibrium(data, false);
    }
  }
  if (!found.Converged) {
    if (upright) {
      FSolution.Error = true;
      FSolution.Errors.Bits |= FCalc.Errors().Bits;
      if (FSolution.Errors.Empty()) FSolution.Errors.Include(feNotEnoughBuoyancy);
      TNavoUprightFailure failure;
      failure.Weight = FCase.ActualWeight();
      failure.LCG = FCase.ActualCenterOfGravity().X;
      failure.ShortOfBuoyancy = found.ShortOfBuoyancy;
      failure.AtOpening = found.ShortOfBuoyancy && FCalc.LowestLeakPoint(failure.Opening);
      failure.MakingWater = FCalc.Errors().Contains(feMakingWater);
      failure.UnstableInTrim = found.UnstableInTrim;
      failure.UnstableTrim = found.UnstableTrim;
      failure.LastFloatingTrim = found.LastFloatingTrim;
      FSolution.Unsolved = UprightFailureText(failure, FSettings.ProjectUnits);
      Message(TNavoSolverMessageKind::Information, 307, FSolution.Unsolved);
      return false;
    }
    CurveStops(Angle, found);
    return false;
  }
  if (std::fabs(data.GZ) < 0.00001f) data.GZ = 0.0f;
  // The particulars and the curve's entry stand on the balanced position that gives the
  // lever, whichever pass the calculator balanced last.
  StandOn(data);
  if (upright) {
    // The levers go on with the spoil the liquid pass kept.
    KeepHopperStates(State, &FLiquidStates);
    if (!State.AllowSpoilAtStart()) {
      // What lies above the overflows has gone: the items carry what the balance kept for
      // the rest of the solve.
      for (int32_t i = 0; i < FCase.Count(); ++i) {
        TNavoSolverItem& item = FCase.Item(i);
        if (!IsLoadCaseTankItem(item.Kind()) || !item.ContainsOverflows()) continue;
        State.ReplaceWeight(i, FLiquidKept.at(static_cast<size_t>(i)));
      }
      FCase.SetAllowSpoilAboveOverflow(true);
      SetOverflowHeights(false);
    }
    FSolution.UprightTrimResidual = static_cast<float>(found.Residual);
    if (std::fabs(found.TestResidual) < 0.001) {
      FSolution.Trim = data.Trim;
      FSolution.AngleOfHeel = data.Angle;
      FSolution.Error = false;
      FSolution.FreeSurfaceReduction_GM = data.FreeSurfaceReduction_GM;
      FSolution.FreeSurfaceReduction_Curve = data.FreeSurfaceReduction_Curve;
    } else {
      FSolution.Error = true;
      FCalc.SetHeelingAngle(0.0f);
      FCalc.SetTrim(0.0f);
    }
  }
  if (FLists.SubmergedConnections != nullptr)
    for (const TNavoTankConnection* c : FWorking) AddOnce(*FLists.SubmergedConnections, c);
  FCalc.CalculateOfficialDraft(data.WaterlinePlane);
  TNavoLoadCaseData entry;
  entry.Angle = data.Angle;
  entry.Trim = data.Trim;
  entry.Draft = FCalc.Draft();
  entry.WaterlinePlane = data.WaterlinePlane;
  entry.Volume = data.Volume;
  entry.Displacement = data.Displacement;
  entry.CenterOfBuoyancy = data.CenterOfBuoyancy;
  entry.COG = data.COG;
  entry.KNSinPhi = data.KNSinPhi;
  entry.GZ = data.GZ;
  entry.DR28LiquidData = FLiquid;
  entry.DR28SolidData = FSolid;
  AddSpill(entry.HopperWeight, entry.HopperVolume, entry.SpillingVolume, entry.SpillingWeight);
  entry.WaterVolume = data.WaterInflow;
  entry.WaterWeight = WeightOfVolume(FSettings.ProjectUnits, data.WaterInflow, FSettings.ProjectWaterRelativeDensity);
  FSolution.Stabilitydata.push_back(entry);
  if (upright) UprightParticulars(data);
  FCase.SolveLoadcaseEvent(false);
  return true;
}

// The curve ends at the last angle solved: a larger heel after a gap would be joined to
// it as though the heels between had been found. Says where and why.
void TSolver::CurveStops(float Angle, const TFound& Found) {
  TNavoCurveEnd& end = FSolution.CurveEnd;
  end.Stopped = true;
  end.FailedAngle = std::fabs(Angle);
  end.LastAngle = FSolution.Stabilitydata.empty() ? 0.0f : std::fabs(FSolution.Stabilitydata.back().Angle);
  // The balance takes no waterline above the lowest leak point: past it the ship is
  // short of buoyancy by the water it would take in.
  end.AtOpening = Found.ShortOfBuoyancy && FCalc.LowestLeakPoint(end.Opening);
  end.UnstableInTrim = Found.UnstableInTrim;
  Message(TNavoSolverMessageKind::Information, 0, CurveEndText(end, FSettings.ProjectUnits));
}

void TSolver::SolveAngles(const std::vector<float>& Angles, TNavoSolveTemporaryState& State) {
  FMessages.Progress(static_cast<int32_t>(Angles.size()), 0);
  for (size_t i = 0; i < Angles.size(); ++i) {
    FMessages.Progress(static_cast<int32_t>(Angles.size()), static_cast<int32_t>(i) + 1);
    if (!SolveAngle(Angles[i], State)) return;
  }
}

void TSolver::LeverComponents() {
  const T3DCoordinate G = FCase.UprightCentreOfGravity();
  for (TNavoLoadCaseData& e : FSolution.Stabilitydata) {
    const double phi = std::fabs(e.Angle) * kRadiansPerDegree;
    e.KGSinPhi = static_cast<float>(G.Z * std::sin(phi));
    const float tcg = static_cast<float>(G.Y * std::cos(phi));
    e.TCGCosPhi = FHeel == hhPort ? tcg : -tcg;
    e.GGSinPhi_Actual = e.KNSinPhi - e.KGSinPhi - e.TCGCosPhi - e.GZ;
    e.GGSinPhi_FSC = static_cast<float>(std::sin(phi)) * FSolution.GG_Acc_0;
  }
}

void TSolver::AreaUnderCurve() {
  auto& entries = FSolution.Stabilitydata;
  if (entries.size() < 2) return;
  TNavoSpline spline;
  spline.SetCapacity(static_cast<int32_t>(entries.size()));
  for (const TNavoLoadCaseData& e : entries) spline.Add(MakePoint(std::fabs(e.Angle), e.GZ, 0.0f));
  float t0 = 0.0f;
  if (!AngleToParameter(spline, t0, std::fabs(entries.front().Angle))) t0 = 0.0f;
  for (size_t i = 1; i < entries.size(); ++i) {
    float t = 0.0f;
    entries[i].AreaUnderCurve =
        AngleToParameter(spline, t, std::fabs(entries[i].Angle)) ? IntegrateGZCurve(spline, t0, t) : 0.0f;
  }
}

// The equilibrium heel between two solved angles whose levers bracket zero, by false
// position on GZ: each trial balances the ship at the interpolated heel and trim and keeps
// the side of the bracket whose lever has the other sign, until the lever is below 1 mm
// and the heel has closed in on the crossing.
bool TSolver::HeelSearch(TNavoSolveTemporaryState& State) {
  std::vector<TEqRec> records = HeelSearchRecords(FSolution.Stabilitydata);
  const bool loll = FSolution.GM_0 < 0.0f;
  const int32_t at = FindHeelBracket(records, loll);
  if (at < 0) {
    FNoEquilibrium = NoBracketCause(records, loll);
    FNoEquilibrium.GM = FSolution.GM_0;
    FNoEquilibrium.FreeSurface = FSolution.GG_Acc_0;
    FNoEquilibrium.CurveEnded = FSolution.CurveEnd.Stopped;
    return false;
  }
  TEqRec L = records[static_cast<size_t>(at)], U = records[static_cast<size_t>(at) + 1];
  FNoEquilibrium = {};
  if (loll && !StepOffUpright(L, U)) {
    FNoEquilibrium.Cause = TNavoNoEquilibriumCause::Neutral;
    FNoEquilibrium.GM = FSolution.GM_0;
    FNoEquilibrium.ToAngle = Upright(L.Angle) ? U.Angle : L.Angle;
    return false;
  }
  FNoEquilibrium.Cause = TNavoNoEquilibriumCause::NoConvergence;
  FNoEquilibrium.BracketFrom = L.Angle;
  FNoEquilibrium.BracketTo = U.Angle;
  const float leverTolerance = ConvertLength(fuMetric_M, FSettings.ProjectUnits, kHeelSearchLever);
  TNavoHeelBracket bracket(L, U, leverTolerance);
  TNavoCrosscurvesData data;
  bool failed = false, settled = false;
  float failedAngle = 0.0f, failedTrim = 0.0f;
  for (int32_t pass = 0; pass < 40 && !settled; ++pass) {
    float heel = 0.0f, trim = 0.0f;
    if (failed) {
      // No position at the last trial: halve the way back to the lower end.
      heel = 0.5f * (bracket.Lower().Angle + failedAngle);
      trim = 0.5f * (bracket.Lower().Trim + failedTrim);
    } else {
      bracket.Next(heel, trim);
    }
    failed = !LeverAt(heel, trim, data);
    if (failed) {
      failedAngle = heel;
      failedTrim = trim;
      continue;
    }
    const float r = std::fabs(data.GZ);
    if (FNoEquilibrium.BestGZ < 0.0f || r < FNoEquilibrium.BestGZ) FNoEquilibrium.BestGZ = r;
    FNoEquilibrium.LastAngle = data.Angle;
    settled = bracket.Take({data.Draft, data.Trim, data.Angle, data.KNSinPhi, data.GZ});
  }
  if (!settled) {
    FNoEquilibrium.HeelUnsettled = FNoEquilibrium.BestGZ >= 0.0f && FNoEquilibrium.BestGZ < leverTolerance;
    return false;
  }
  // Heel, trim, draft and the drafts at the perpendiculars all come from the one balanced
  // position the lever stands on: the hopper method's liquid pass, not the solid pass
  // that the calculator balanced last.
  FLastPlane = data.WaterlinePlane;
  StandOn(data);
  FSolution.AngleOfHeel = data.Angle;
  FSolution.Trim = data.Trim;
  FSolution.Draft = data.Draft;
  FSolution.TrimAngle = FCalc.TrimAngle();
  EquilibriumParticulars(State);
  StandOn(data);
  return true;
}

void TSolver::StandOn(const TNavoCrosscurvesData& Data) {
  FCalc.SetHeelingAngle(Data.Angle);
  FCalc.SetTrim(Data.Trim);
  FCalc.SetDraft(Data.Draft);
}

TSolver::TFound TSolver::BalanceAt(float Heel, float Trim, TNavoCrosscurvesData& Data) {
  FCalc.SetHeelingAngle(Heel);
  FCalc.SetTrim(Trim);
  FCase.ResetItems();
  return FindEquilibrium(Data, false);
}

// The ship balanced at Heel from Trim on; false when no floating position or no lever.
bool TSolver::LeverAt(float Heel, float Trim, TNavoCrosscurvesData& Data) {
  return BalanceAt(Heel, Trim, Data).Converged && std::isfinite(Data.GZ);
}

// With a negative upright GM the upright lever is zero at an unstable balance, and the
// lever stays within the search's 1 mm of zero for some way off it: a rising pair that
// starts or ends at the upright heel would let the search stop there. The upright end
// moves, halving towards the upright, to the first heel whose lever has, beyond what a
// balance resolves, the sign that the stable crossing beyond needs (below zero before it,
// above after it). Where none has, the upright stands when the lever leaves zero the
// stable way within the search's heel of it (a free surface whose liquid soon meets the
// tank's floor or top, say); false when it does not: the lever is too flat there to tell
// an angle of loll from the upright.
bool TSolver::StepOffUpright(TEqRec& L, TEqRec& U) {
  const bool lowerUpright = Upright(L.Angle);
  if (!lowerUpright && !Upright(U.Angle)) return true;
  TEqRec& near = lowerUpright ? L : U;
  TEqRec far = lowerUpright ? U : L;
  float clearFrom = std::fabs(far.Angle);
  TNavoCrosscurvesData data;
  for (int32_t pass = 0; pass < 16; ++pass) {
    const float heel = 0.5f * (near.Angle + far.Angle);
    const float trim = 0.5f * (near.Trim + far.Trim);
    if (!LeverAt(heel, trim, data)) return true;
    const TEqRec point{data.Draft, data.Trim, data.Angle, data.KNSinPhi, data.GZ};
    if (lowerUpright ? point.GZ < -kLeverResolution : point.GZ > kLeverResolution) {
      near = point;
      (lowerUpright ? U : L) = far;
      return true;
    }
    if (std::fabs(point.GZ) > kLeverResolution) clearFrom = std::fabs(point.Angle);
    far = point;
  }
  return clearFrom <= kHeelSearchHeel;
}

// Every hopper's state: what it keeps below its openings and overflows, at the centre of
// what it keeps. The upright balance writes it, so that a case without an equilibrium
// counts the spoil its levers were found with; the equilibrium writes it again where it
// floats.
void TSolver::KeepHopperStates(const TNavoSolveTemporaryState& State, const std::vector<TNavoTankProperties>* From) {
  const bool dr28 = FOptions.HopperCalculations == fhDR28;
  for (int32_t i = 0; i < FCase.Count(); ++i) {
    TNavoSolverItem& item = FCase.Item(i);
    if (!item.IsHopper() || item.FirstTank() == nullptr) continue;
    const bool given = From != nullptr && static_cast<size_t>(i) < From->size();
    if (!given && !item.TankCalculated()) item.CalculateTankProperties();
    TNavoTankProperties p = given ? (*From)[static_cast<size_t>(i)] : item.TankProperties();
    const float W = p.Weight, S = p.SpillOutWeight, kept = W - S;
    if (kept != 0.0f) {
      p.COG = {(W * p.COG.X - S * p.SpillOutCOG.X) / kept, (W * p.COG.Y - S * p.SpillOutCOG.Y) / kept,
               (W * p.COG.Z - S * p.SpillOutCOG.Z) / kept};
      const float max = item.TankMaxVolume();
      const float volume = VolumeOfWeight(FSettings.ProjectUnits, kept, item.TankDensity());
      p.FillPercentage = max > 0.0f ? std::clamp(100.0f * volume / max, 0.0f, 100.0f) : 0.0f;
    }
    p.Weight = kept;
    if (dr28 && static_cast<size_t>(i) < FLiquidFSM.size()) p.FSM_GM = FLiquidFSM[static_cast<size_t>(i)];
    if (!State.AllowSpoilAtStart() && FCase.OverflowMethod() != foIgnore && item.ContainsOverflows())
      p.SpillOutWeight = State.SavedWeight(i) - kept;
    item.SetHopperProperties(p);
  }
}

void TSolver::EquilibriumParticulars(TNavoSolveTemporaryState& State) {
  CalculateWithFloodedTanks();
  FSolution.EquilibriumFound = true;
  FSolution.WaterlinePlane = FLastPlane;
  FSolution.Immersionrate = FCalc.Data().TonImmersionUnit;
  FSolution.CriteriaInput.Lwl = FCalc.Data().LengthWaterline;
  TNavoCrosscurvesData data;
  if (FindEquilibrium(data, true).Converged) {
    FSolution.GG_Acc_Te = data.FreeSurfaceReduction_GM;
    FSolution.VCG_Acc = FCase.UprightCentreOfGravity().Z + FSolution.GG_Acc_Te;
    FSolution.GMSolid_Te = FSolution.KM_0 - FCalc.RotatePointBack(FCase.ActualCenterOfGravity()).Z;
    FSolution.GM_Te = FSolution.GMSolid_Te - FSolution.GG_Acc_Te;
    KeepHopperStates(State);
  }
  float heel = 0;
  float mid = 0, trim = 0;
  WaterlinePlaneToDrafts(FSolution.WaterlinePlane, heel, FSolution.TAft, 0.0f, 0.0f,
                         FSettings.ProjectMainframeLocation, 0.0f, FSettings.ProjectLength, 0.0f, mid,
                         FSolution.TForward, trim);
  float aftAt = 0, aft = 0, fwdAt = 0, fwd = 0;
  if (FCase.DraftMarks(FSolution.WaterlinePlane, aftAt, aft, fwdAt, fwd)) {
    FSolution.DraftMarksRead = true;
    FSolution.TAftMark = aft;
    FSolution.TForwMark = fwd;
    FSolution.TMeanMark = LinearInterpolation(0.5f * FSettings.ProjectLength, aftAt, aft, fwdAt, fwd, false);
    FSolution.TrimMarks = fwd - aft;
  }
}

void TSolver::FillCriteriaInput() {
  TNavoCriteriaInput& input = FSolution.CriteriaInput;
  const float lwl = input.Lwl;
  ClearCriteriaInput(input);
  input.Navoship = FCase.Ship();
  input.Hydrostatics = FCase.StabilityHydrostatics();
  input.Lwl = lwl;
  if (!FSolution.EquilibriumFound) {
    input.Lwl = 0.0f;
    return;
  }
  input.Draft = FSolution.Draft;
  input.Trim = FSolution.Trim;
  input.Displacement = FCase.ActualWeight();
  input.HeelingAngle = std::fabs(FSolution.AngleOfHeel);
  input.HeelingSide = FHeel;
  input.WaterlinePlane = FSolution.WaterlinePlane;
  input.GMt = FSolution.GM_Te;
  input.COG = FCase.UprightCentreOfGravity();
  input.NoAngles = FSolution.NGZData();
  input.KM = FSolution.KM_0;
  input.WindSilhouette = FCase.WindSilhouette();
  input.DrawStabilityLimits = FOptions.ShowStabilityLimits;
  input.CurveCutShort = FSolution.CurveEnd.Stopped;
  input.CurveEnd = FSolution.CurveEnd.LastAngle;
  for (const TNavoLoadCaseData& e : FSolution.Stabilitydata)
    input.Data.push_back({std::fabs(e.Angle), e.GZ, e.KNSinPhi, e.WaterlinePlane, e.KGSinPhi, e.GGSinPhi_FSC,
                          e.TCGCosPhi});
  // Grain shifting in its compartments.
  double grainWeight = 0.0, grainMoment = 0.0, shift = 0.0;
  for (int32_t i = 0; i < FCase.Count(); ++i) {
    TNavoSolverItem& item = FCase.Item(i);
    if (item.Kind() != ltGrain) continue;
    grainWeight += item.Weight();
    grainMoment += item.UprightTankProperties().GrainHeelingMoment;
    shift += item.Weight() * (static_cast<double>(item.GrainCOG().Z) - item.UprightTankProperties().COG.Z);
  }
  input.GrainWeight = static_cast<float>(grainWeight);
  input.GrainHeelingMoment = static_cast<float>(std::fabs(grainMoment));
  const float vcg = input.COG.Z;
  input.VCGGrainShifted = vcg;
  if (input.GrainWeight > 0.00001f && input.Displacement > 0.0f) {
    input.VCGGrainShifted = static_cast<float>((input.Displacement * vcg + shift) / input.Displacement);
    input.GMGrainShifted = FSolution.KM_0 - input.VCGGrainShifted - FSolution.GG_Acc_0;
  }
  bool first = true;
  size_t sections = 0;
  for (TNavoCriterionSection* section : FCase.Criteria()) sections += section != nullptr ? 1 : 0;
  if (sections == 0) FSolution.MaxVCGMissing = GetUserString(1553);
  for (TNavoCriterionSection* section : FCase.Criteria()) {
    if (section == nullptr) continue;
    try {
      TFloatArray data;
      std::vector<std::string> reasons;
      const float limit = section->CalculateMaxVCG(input, data, nullptr, nullptr, &reasons);
      FSolution.MaxVCG = first ? limit : std::min(FSolution.MaxVCG, limit);
      first = false;
      // Every set's limit counts: one without a limit leaves the case without one.
      if (const std::string missing = section->MaxVCGMissingText(data, reasons); !missing.empty()) {
        FSolution.MaxVCG = kNoMaxVCG;
        const std::string why = sections > 1 ? FormatUserString(1551, {section->Description(), missing}) : missing;
        FSolution.MaxVCGMissing += (FSolution.MaxVCGMissing.empty() ? "" : " ") + why;
      }
      section->EvaluateStability(input, nullptr);
    } catch (const std::exception& e) {
      // A table the criteria cannot judge leaves the solution standing; say why.
      Message(TNavoSolverMessageKind::Error, 0, e.what());
    }
  }
}

// The solve: the load case balanced at every heel of the list (the stability curve, and
// at the upright angle its particulars), then, when asked, the area under the curve, the
// equilibrium heel, the lever components and the criteria. What it changes on the load
// case for its own use is put back on every way out.
void TSolver::Run(bool CalcEquilibrium, const std::vector<float>& Angles) {
  FMessages.Busy(true);
  TNavoSolveTemporaryState state(FCase);
  try {
    FCase.SetSolved(false);
    if (FLists.SubmergedConnections != nullptr) FLists.SubmergedConnections->clear();
    FCase.ApplyWave();
    FCalc.SetHeelingAngle(0.0f);
    FCalc.SetTrim(0.0f);
    ClearLoadCaseSolution(FSolution);
    FHeel = FOptions.HydrostaticsHeel;
    FSolution.Error = false;
    FSolution.TanksInError = TanksInError(FCase);
    if (!FSolution.TanksInError.empty())
      Message(TNavoSolverMessageKind::Error, 0, TanksInErrorText(FSolution.TanksInError));
    // A hopper's state is this solve's: one from a solve before is no figure of this one.
    for (int32_t i = 0; i < FCase.Count(); ++i)
      if (FCase.Item(i).IsHopper()) FCase.Item(i).SetHopperProperties({});
    if (FCase.DR28Calculation()) state.SaveKinds();
    for (int32_t i = 0; i < FCase.Count(); ++i)
      if (FCase.Item(i).Kind() == ltHopperOpen && FCase.Item(i).FirstTank() != nullptr) state.MakeNonBuoyant(i);
    SetOverflowHeights(true);
    SolveAngles(Angles, state);
    FSolution.Solved = true;
    if (CalcEquilibrium && !FSolution.Error) {
      AreaUnderCurve();
      const bool found = HeelSearch(state);
      FCase.ResetItems();
      if (!found) {
        FCalc.SetHeelingAngle(0.0f);
        FCalc.SetTrim(0.0f);
        FSolution.Errors.Include(feNoEqulibrium);
        FSolution.NoEquilibrium = NoEquilibriumText(FNoEquilibrium, FSettings.ProjectUnits);
        Message(TNavoSolverMessageKind::Error, 338, FSolution.NoEquilibrium);
      }
      // Once, after the heel search: the area and the search read only the levers, and
      // the centre they use takes the hoppers' spill that the equilibrium settles.
      LeverComponents();
      FillCriteriaInput();
    }
    if (!FSolution.EquilibriumFound) {
      FCalc.SetHeelingAngle(0.0f);
      FCalc.SetTrim(0.0f);
      FCase.ResetItems();
    }
    state.Restore();
    FCase.SolveLoadcaseEvent(true);
  } catch (...) {
    state.Restore();
    FCase.ResetItems();
    FMessages.Progress(0, 0);
    FMessages.Busy(false);
    throw;
  }
  FCase.ResetItems();
  FMessages.Progress(0, 0);
  FMessages.Busy(false);
}

}  // namespace

std::vector<float> SolveAngles(const std::vector<float>& Angles) {
  // The upright balance gives the particulars (KM, GM, the rolling period) and decides
  // the heeling side, so it is solved whatever the list holds.
  std::vector<float> angles{0.0f};
  for (float a : Angles)
    if (std::isfinite(a) && std::fabs(a) <= 180.0f) angles.push_back(std::fabs(a));
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end(), [](float A, float B) { return B - A < 0.0001f; }),
               angles.end());
  return angles;
}

float MomentToChangeTrimAt(const TNavoHydrostaticCalc& Calc, const TNavoHydrostaticSettings& Settings, float KG) {
  const double length = Settings.ProjectLength;
  const double unit = Settings.ProjectUnits == fuMetric_M ? 0.01 : 1.0 / 12.0;
  const double arm = length == 0.0 ? 0.0 : std::sin(std::atan(unit / length));
  const TNavoHydrostaticsData& h = Calc.Data();
  return static_cast<float>(static_cast<double>(h.Displacement) * (static_cast<double>(h.KMlongitudinal) - KG) * arm);
}

// The natural roll period 2·C·B/√GM with the roll coefficient C taken as 0.4.
float RollingPeriodOf(TNavoUnitType Units, float Beam, float GM) {
  const float factor = MetreFactor(Units);
  const double gm = static_cast<double>(GM) * factor;
  if (!(gm > 0.0) || !std::isfinite(gm)) return 0.0f;
  return static_cast<float>(0.8 * Beam * factor / std::sqrt(gm));
}

void SolveLoadCase(TNavoSolverLoadCase& Case, TNavoSolverMessages& Messages, bool DisplayWarnings,
                   bool CalcEquilibrium, const std::vector<float>& Angles, const TNavoSolveLists& Lists) {
  TSolver(Case, Messages, DisplayWarnings, Lists).Run(CalcEquilibrium, SolveAngles(Angles));
}

void SolveLoadCase(TNavoSolverLoadCase& Case, TNavoSolverMessages& Messages, bool DisplayWarnings) {
  SolveLoadCase(Case, Messages, DisplayWarnings, true, Case.Options().Angles, {});
}

}  // namespace navo
