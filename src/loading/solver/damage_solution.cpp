/*
 * Solves a load case again and again while water spreads through its tanks. Each pass solves with
 * the tanks flooded so far, copies the result into the damage case and has the criteria evaluated;
 * if they fail, the opening that submerges first may add its tank for another pass. AllTanks
 * carries the flooding from pass to pass, and the ignored and included openings grow with it. The
 * items' weights are changed during the work and put back by a guard object when the function is
 * left.
 */
#include "loading/solver/damage_solution.h"

#include <algorithm>
#include <cmath>

#include "loading/solver/list_membership.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"

namespace navo {

namespace {

// The solver's messages go nowhere while damage cases are solved.
class TSilentMessages : public TNavoSolverMessages {
 public:
  void ShowMessage(TNavoSolverMessageKind, int32_t, const std::string&) override {}
};

// The items' own wanted weights, put back without side effects on every way out.
class TSavedWeights {
 public:
  // Weights are remembered by position, so items must keep their order while this object lives,
  // and the case must outlive it.
  explicit TSavedWeights(TNavoSolverLoadCase& Case) : FCase(Case) {
    for (int32_t i = 0; i < Case.Count(); ++i) FWeights.push_back(Case.Item(i).WantedWeight());
  }
  ~TSavedWeights() {
    // Bounded by both lengths, so a case that has gained or lost items is not read past either
    // end.
    for (int32_t i = 0; i < FCase.Count() && static_cast<size_t>(i) < FWeights.size(); ++i) {
      TNavoSolverItem& item = FCase.Item(i);
      // The actual weight is compared too, since an item can have its old wanted weight and still
      // carry another one. Items that differ in neither are left untouched.
      if (item.WantedWeight() != FWeights[static_cast<size_t>(i)] ||
          std::fabs(item.Weight() - FWeights[static_cast<size_t>(i)]) > 0.00001f)
        item.RestoreWantedWeight(FWeights[static_cast<size_t>(i)]);
    }
  }
  // A copy would restore the weights a second time, at the end of its own life.
  TSavedWeights(const TSavedWeights&) = delete;
  TSavedWeights& operator=(const TSavedWeights&) = delete;

 private:
  TNavoSolverLoadCase& FCase;
  std::vector<float> FWeights;
};

// Empties every tank item that draws on a flooded tank.
void EmptyFloodedItems(TNavoSolverLoadCase& Case, const TNavoModelTanks& Flooded) {
  for (int32_t i = 0; i < Case.Count(); ++i) {
    TNavoSolverItem& item = Case.Item(i);
    if (!IsLoadCaseTankItem(item.Kind()) || item.Weight() == 0.0f) continue;
    const bool flooded = std::any_of(Flooded.begin(), Flooded.end(),
                                     [&item](const TNavoModelTank* T) { return item.HasTankSource(T); });
    // Part of the solve, not a change the user made: the saved weights come back after.
    if (flooded) item.HoldWantedWeight(0.0f);
  }
}

}  // namespace

// The strictest criterion wins: with required angles of 25 and 17 the result is 17. Criteria of
// other types are skipped by the cast, and 180 stands for no limit.
float RequiredDamageHeel(const TNavoCriterionSection* Section) {
  float required = 180.0f;
  if (Section == nullptr) return required;
  for (int32_t i = 0; i < Section->Count(); ++i)
    if (const auto* angle = dynamic_cast<const TNavoEquilibriumAngle*>(Section->Items(i)))
      required = std::min(required, angle->Requiredvalue);
  return required;
}

int32_t SolveDamageCase(TNavoSolverLoadCase& Case, TNavoDamageOpenings& Ship, TNavoSolverDamageCase& DamageCase,
                        const std::vector<float>& Angles, const TNavoModelTanks* NonBouyantTanks,
                        TNavoModelTanks& AllTanks) {
  // AllTanks is not cleared first: tanks the caller has already put in count as flooded as well.
  for (TNavoModelTank* t : DamageCase.Tanks()) AddOnce(AllTanks, t);
  // Must come before EmptyFloodedItems, or the emptied weights would be the ones saved and
  // restored.
  TSavedWeights saved(Case);
  TSilentMessages silent;
  TNavoConnectionList submerged;
  DamageCase.ClearSolution();
  EmptyFloodedItems(Case, AllTanks);
  // Openings into tanks flooded from the start are ignored in the solve, since water through them
  // changes nothing further. No entries exist yet, so the angles in this list are not used.
  for (const TNavoDamageOpening& o : Ship.Openings({}))
    if (o.Point != nullptr && ListContains(AllTanks, o.Point->ConnectsTank))
      AddOnce(DamageCase.IgnoreOpenings(), o.Point);
  TNavoCriterionSection* section = DamageCase.Criteria();
  const float required = RequiredDamageHeel(section);
  int32_t solves = 0;
  // The loop has no condition of its own; it ends through the breaks below, at the latest after
  // the tenth solve.
  for (int32_t pass = 1;; ++pass) {
    TNavoSolveLists lists{NonBouyantTanks, &AllTanks, &DamageCase.IncludeOpenings(), &submerged};
    SolveLoadCase(Case, silent, false, true, Angles, lists);
    ++solves;
    const TNavoLoadCaseSolution& solution = Case.Solution();
    // The solution counts as unsolved while its parts are being filled in, and as solved once they
    // are all there.
    DamageCase.SetSolutionSolved(false);
    for (const TNavoLoadCaseData& e : solution.Stabilitydata) DamageCase.AddEntry(e);
    DamageCase.SetCurveEnd(solution.CurveEnd);
    DamageCase.SetDamagedResults(Case.Weight(), Case.UprightCentreOfGravity(), Case.WindSilhouette(), solution.GM_Te,
                                 solution.WaterlinePlane);
    DamageCase.SetDamagedFluidVCG(solution.EquilibriumFound ? std::optional<float>(solution.VCG_Acc) : std::nullopt);
    DamageCase.SetSolutionSolved(true);
    if (section == nullptr) break;
    // EvaluateSolution stands first so that it also runs on the tenth pass. It writes the heel
    // that SolutionAngleOfHeel returns further down.
    if (DamageCase.EvaluateSolution(*section) || pass >= 10) break;
    const TNavoDamageOpening* lowest = nullptr;
    const std::vector<TNavoDamageOpening> openings = Ship.Openings(solution.Stabilitydata);
    for (const TNavoDamageOpening& o : openings) {
      if (o.Point == nullptr || ListContains(DamageCase.IgnoreOpenings(), o.Point)) continue;
      // Only openings into tanks still dry can spread the flooding. Of two with equal angles the
      // first is kept.
      if (o.Point->ConnectsTank == nullptr || ListContains(AllTanks, o.Point->ConnectsTank)) continue;
      if (lowest == nullptr || std::fabs(o.ImmersionAngle) < std::fabs(lowest->ImmersionAngle)) lowest = &o;
    }
    const float immersion = lowest != nullptr ? std::fabs(lowest->ImmersionAngle) : 180.0f;
    const float heel = std::fabs(DamageCase.SolutionAngleOfHeel());
    // Flooding goes on only when the ship heels past the opening but less than the criteria allow.
    // With 17 required and a heel of 12, an opening at 9 floods its tank, while one at 15 stays
    // dry and ends the loop.
    if (solution.Stabilitydata.empty() || heel >= required || heel <= immersion || lowest == nullptr) break;
    AddOnce(DamageCase.IgnoreOpenings(), lowest->Point);
    AddOnce(DamageCase.IncludeOpenings(), lowest->Point);
    TNavoModelTank* tank = lowest->Point->ConnectsTank;
    if (ListContains(AllTanks, tank)) break;
    AllTanks.push_back(tank);
    // Earlier tanks' items are already empty, so only those of the new tank need it.
    EmptyFloodedItems(Case, {tank});
  }
  // Submerged tank connections are added only if the last solve found an equilibrium to judge them
  // at.
  if (Case.Solution().Solved && Case.Solution().EquilibriumFound)
    for (const TNavoTankConnection* c : submerged)
      if (c->Location.FPointType == ctTankConnection) AddOnce(DamageCase.IncludeOpenings(), c);
  return solves;
}

}  // namespace navo
