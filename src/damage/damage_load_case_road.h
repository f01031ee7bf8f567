// A deterministic case solved through its load case: the ship's openings into tanks with
// the heels at which they go under, and the case and its solution as the load-case
// damage solve sees them (connections as the hydrostatics know them, turned into the
// model's critical points for the solution).
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "damage/det_damage_case.h"
#include "loading/solver/damage_solution.h"

namespace navo {

class TNavoCriterionSection;

// The down-flooding and weather-tight points of the model that lead into a tank.
class TNavoModelDamageOpenings : public TNavoDamageOpenings {
 public:
  explicit TNavoModelDamageOpenings(const TNavoModelOwner& Model);
  std::vector<TNavoDamageOpening> Openings(const std::vector<TNavoLoadCaseData>& Entries) override;
  const TNavoCriticalPoint* PointOf(const TNavoTankConnection* Connection) const;

 private:
  const TNavoModelOwner& FModel;
  std::vector<TNavoTankConnection> FRecords;
  std::vector<const TNavoCriticalPoint*> FPoints;
};

class TNavoDetSolverCase : public TNavoSolverDamageCase {
 public:
  TNavoDetSolverCase(TNavoDetDamageCase& Case, TNavoModelDamageOpenings& Openings, TNavoCriterionSection* Criteria);
  TNavoModelTanks Tanks() const override;
  void ClearSolution() override;
  void SetSolutionSolved(bool Value) override;
  void AddEntry(const TNavoLoadCaseData& Entry) override;
  void SetCurveEnd(const TNavoCurveEnd& End) override;
  void SetDamagedResults(float Displacement, const T3DCoordinate& COG, TNavoWindSilhouette* Silhouette, float GM,
                         const T3DPlane& Plane) override;
  void SetDamagedFluidVCG(std::optional<float> VCG) override;
  TNavoConnectionList& IgnoreOpenings() override { return FIgnore; }
  TNavoConnectionList& IncludeOpenings() override { return FInclude; }
  TNavoCriterionSection* Criteria() override { return FCriteria; }
  bool EvaluateSolution(TNavoCriterionSection& Section) override;
  float SolutionAngleOfHeel() const override;
  // The solution's opening lists from the connections, in the model's order.
  void SyncOpenings();

 private:
  TNavoDetDamageCase& FCase;
  TNavoModelDamageOpenings& FOpenings;
  TNavoCriterionSection* FCriteria;
  TNavoConnectionList FIgnore, FInclude;
};

}  // namespace navo
