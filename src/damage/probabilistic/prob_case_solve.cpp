// The survival factor of a solved probabilistic case and its solve per draft.
#include <algorithm>
#include <cmath>

#include "damage/probabilistic/prob_damage_case.h"
#include "foundation/parallel_for.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "loading/loading_host.h"
#include "model/critical_point.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "model/wind_silhouette.h"
#include "stability/criteria_input.h"
#include "stability/criterion_section.h"
#include "stability/gz_curve.h"
#include "tanks/tank.h"

namespace navo {

namespace {

// Gives null for a null point and for a point connected to something other than a tank, so callers
// test the result before using it.
TNavoTank* TankOf(const TNavoCriticalPoint* Point) {
  return Point != nullptr ? dynamic_cast<TNavoTank*>(Point->FConnectstank) : nullptr;
}

// Reads the point without a null check, so the pointer must be tested first, as Solve does. Other
// kinds of critical point never spread flooding here.
bool IsOpening(const TNavoCriticalPoint* Point) {
  return Point->FPointType == ctDownFlooding || Point->FPointType == ctWeatherTight;
}

}  // namespace

// Starts from the passenger moment and raises it to the wind or survival craft moment when one of
// those is larger. The three are compared, not added up.
double TNavoProbDamageCase::MaxHeelingMoment(const T3DPlane& WlPlane) const {
  const TNavoSubdivisionRules rules = FParentList->Rules();
  const bool passenger = rules.Vessel == fvPassenger || rules.Vessel == fvSPS;
  if (rules.Calculation != fcSOLAS2009 || !passenger) return 0.0;
  double moment = rules.PassengerMoment();
  const TNavoProbDamagePreferences& prefs = FParentList->Preferences();
  // A negative silhouette index leaves wind out, and so does an index for which the loading host
  // returns no silhouette.
  if (prefs.WindSilhouette >= 0 && FOwner != nullptr)
    if (const TNavoWindSilhouette* wind = FOwner->LoadingHost().WindSilhouette(prefs.WindSilhouette)) {
      const TNavoWindSilhouetteAreaData a = wind->CalculateWindArea(WlPlane);
      const double m = rules.MetresPerUnit;
      // Area scales with the square of the length unit and the arm with the first power. In
      // metres, an area of 1000 with an arm of 10 gives 1000 * 120 * 10 / 9806, about 122.4.
      const double windMoment = a.WindArea * m * m * 120.0 * a.WindArm * m / 9806.0;
      // Without this test an infinite wind moment would win the maximum and spoil the moment
      // factor.
      if (std::isfinite(windMoment)) moment = std::max(moment, windMoment);
    }
  return std::max(moment, std::fabs(prefs.MomentSurvivalCraft) * rules.TonnesPerUnit * rules.MetresPerUnit);
}

bool TNavoProbDamageCase::EquilibriumFromCriteriaInput(const TNavoCriteriaInput& Input, float& Heel, float& Trim,
                                                      float& Draft) {
  // The very search the criteria make, so a report shows the equilibrium s was judged at.
  T3DPlane plane{};
  // The search takes draft before the plane and trim last, unlike this method's own order, so the
  // arguments must not be lined up by position. The plane is needed only for the call.
  return FindEquilibriumWaterline(Input, Heel, Draft, plane, Trim);
}

// Runs the criteria on the stored curve, writes the equilibrium and s back into the solution, and
// hands heel and opening angle to Solve, which decides from them whether another flooding pass is
// needed.
float TNavoProbDamageCase::EvaluateSolution(TNavoProbDamageCaseSolution& Solution, TNavoCriterionSection* Criteria,
                                            float& HeelingAngle, float& WTSubmAngle) const {
  HeelingAngle = 0.0f;
  WTSubmAngle = 0.0f;
  // Both angles stay 0 here, so in Solve no opening can lie below the heel and the loop ends after
  // one pass.
  if (Criteria == nullptr) return 0.0f;
  if (!Solution.Solved() || Solution.NGZData() == 0) {
    Solution.SetSFactor(0.0f);
    return 0.0f;
  }
  TNavoCriticalPoints skip;
  TNavoCriteriaInput input;
  FillCriteriaInput(&Solution, &skip, input);
  double s = 0.0;
  try {
    // The input carries the results back as well: equilibrium plane, draft, trim, heel, largest GZ
    // and range are all read from it below, so it may be cleared only after that.
    Criteria->EvaluateStability(input, false, &skip, nullptr);
    Solution.SetEquilibrium(ValidPlane(input.WaterlinePlane), input.Draft, input.Trim, input.HeelingAngle,
                            input.WaterlinePlane);
    HeelingAngle = input.HeelingAngle;
    // Starting value for the minimum taken below. If that search is skipped because s is already
    // 0, the angle stays 180 and Solve stops flooding.
    WTSubmAngle = 180.0f;
    const TNavoSubdivisionRules rules = FParentList->Rules();
    s = S_Factor(HeelingAngle, input.MaxGZ, input.Range);
    if (rules.Vessel == fvPassenger || rules.Vessel == fvSPS) {
      // The displacement comes from the deepest draft's settings, whichever draft this solution
      // belongs to.
      const TNavoProbDamageDraftSettings& ds = FParentList->DraftSettings(fdSummer);
      s *= rules.SMom(input.MaxGZ, ds.InitialDisplacement, MaxHeelingMoment(input.WaterlinePlane));
    }
  } catch (const std::exception&) {
    // A curve the criteria cannot judge survives nothing.
    Solution.SetEquilibrium(false, 0, 0, 0, T3DPlane{});
    s = 0.0;
  }
  ClearCriteriaInput(input);
  // Openings can only lower s to 0, so the search is skipped when s is 0 already.
  if (s > 0.0 && FOwner != nullptr && FOwner->ModelOwner().NumberOfCriticalPoints() > 0) {
    TNavoTanks flooded;
    // Tanks reached through openings of earlier passes count as flooded too. Otherwise the opening
    // that let the water in would set s to 0 again on each later pass.
    AssembleConnectedTanks(flooded, false);
    for (const TNavoCriticalPoint* p : Solution.IncludeOpenings())
      if (IsOpening(p))
        if (TNavoTank* t = TankOf(p)) AddTankSorted(FOwner->LoadingHost(), flooded, t);
    WTSubmAngle = std::min(WTSubmAngle, WeatherTightOpeningsAngle(flooded, Solution));
    // The heel either way: an equilibrium mirrored to the other side is as deep.
    if (WTSubmAngle < std::fabs(HeelingAngle)) s = 0.0;
  }
  Solution.SetSFactor(static_cast<float>(s));
  return static_cast<float>(s);
}

// Repeats solve, judge and flood until no further tank is reached. The solution's include list
// carries the openings from one pass to the next, and the s of the last pass is the one that
// stays.
bool TNavoProbDamageCase::Solve(TNavoHydrostaticCalc* Hydrostatics, TNavoProbDamDraftType Draft,
                                TNavoCriterionSection* Criteria, int32_t SolutionIndex,
                                const TNavoModelTanks* NonBuoyantTanks, const std::vector<float>& Angles,
                                TNavoDamagStabCalculations Method, const TNavoStopToken* Stop) {
  if (Hydrostatics == nullptr || FOwner == nullptr || Draft < fdLightService || Draft > fdSummer) return false;
  // Creates the slot if the set is too short. An index outside 0 to 255 creates nothing, and the
  // null check below then ends the call.
  InitializeSolutions(Draft, SolutionIndex);
  TNavoProbDamageCaseSolution* solution = GetSolution(Draft, SolutionIndex);
  if (solution == nullptr) return false;
  solution->Clear();
  TNavoProbDamageDraftSettings& settings = FParentList->DraftSettings(Draft);
  if (!settings.Initialized && !FParentList->Initialize(Draft, false)) return false;
  const TNavoLoadingHost& host = FOwner->LoadingHost();
  const TNavoModelOwner& model = FOwner->ModelOwner();
  TNavoTanks flooded;
  AssembleConnectedTanks(flooded, false);
  // An opening into a flooded tank floods nothing new.
  for (int32_t i = 0; i < model.NumberOfCriticalPoints(); ++i)
    if (const TNavoCriticalPoint* p = model.GetCriticalPoint(i))
      if (IsOpening(p) && TankOf(p) != nullptr && ContainsTank(flooded, TankOf(p)))
        AddPointSorted(model, solution->IgnoreOpenings(), p);
  // At the deepest draft a dredger sails with the hopper cargo its settings loaded: the
  // settings' displacement and centre leave that cargo out.
  static const TNavoHopperData kNoHoppers;
  const TNavoHopperData& hoppers = Draft == fdSummer ? settings.Hoppers : kNoHoppers;
  float heel = 0.0f, wt = 0.0f;
  const auto stopped = [Stop] { return Stop != nullptr && Stop->StopRequested(); };
  // Each pass floods at least one more tank, so the passes end.
  for (int32_t pass = 0; pass <= host.NumberOfTanks(); ++pass) {
    solution->SetHeelTo(FDamageSide);
    // The include list is passed by address, so openings added at the end of a pass take part in
    // the next solve.
    TNavoDamageCase::Solve(Hydrostatics, settings.InitialCOG, settings.InitialDisplacement, NonBuoyantTanks,
                           &solution->IncludeOpenings(), Angles, *solution, hoppers, Method, Stop);
    if (stopped()) break;
    EvaluateSolution(*solution, Criteria, heel, wt);
    // Ends without a curve, when the first opening submerges beyond the heel, or at a heel of 30
    // degrees or more, where further flooding is not followed.
    if (solution->NGZData() == 0 || std::fabs(wt) > std::fabs(heel) || std::fabs(heel) >= 30.0f) break;
    bool added = false;
    for (const auto& [point, angle] : WeatherTightImmersion(model, *solution)) {
      TNavoTank* tank = TankOf(point);
      // Only openings strictly below the heel flood, on either side since signs are dropped. The
      // negated comparison also turns away an angle that is not a number.
      if (tank == nullptr || !(std::fabs(angle) < std::fabs(heel))) continue;
      const TNavoCriticalPoints& ignored = solution->IgnoreOpenings();
      if (std::find(ignored.begin(), ignored.end(), point) != ignored.end()) continue;
      // Listed as ignored so a later pass does not take the opening up again, and as included so
      // the next solve floods through it.
      AddPointSorted(model, solution->IgnoreOpenings(), point);
      AddPointSorted(model, solution->IncludeOpenings(), point);
      // A second opening into the same tank is recorded but does not by itself ask for another
      // pass.
      if (!ContainsTank(flooded, tank)) {
        AddTankSorted(host, flooded, tank);
        added = true;
      }
    }
    if (!added) break;
  }
  if (stopped()) {
    // An interrupted case holds no result: it is solved again by the next run.
    solution->Clear();
    return false;
  }
  // True means the case was solved, not that it survives: s may still be 0.
  return solution->Solved();
}

}  // namespace navo
