/*
 * Lets a solver work on a deterministic damage case. One class turns the model's openings into
 * connection records with the angle at which each goes under; the other passes results on to the
 * solution of the case. The address of a record is its identity: the connections gathered in
 * FIgnore and FInclude are led back to critical points through it before the criteria are
 * evaluated.
 */
#include "damage/damage_load_case_road.h"

#include <algorithm>
#include <cmath>

#include "loading/solver/load_case_solution.h"
#include "model/critical_point.h"
#include "model/hydrostatics/critical_point_immersion.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "stability/criterion_section.h"
#include "tanks/tank.h"

namespace navo {

// FRecords and FPoints are filled in step, so one index serves both. Openings hands out addresses
// of the records, so FRecords must not grow or shrink afterwards.
TNavoModelDamageOpenings::TNavoModelDamageOpenings(const TNavoModelOwner& Model) : FModel(Model) {
  for (int32_t i = 0; i < Model.NumberOfCriticalPoints(); ++i) {
    const TNavoCriticalPoint* p = Model.GetCriticalPoint(i);
    if (p == nullptr || p->FConnectstank == nullptr) continue;
    if (p->FPointType != ctDownFlooding && p->FPointType != ctWeatherTight) continue;
    FRecords.push_back({p->Location(), p->FConnectstank, p->FConnectedTo, p->FTwoWayConnection});
    FPoints.push_back(p);
  }
}

std::vector<TNavoDamageOpening> TNavoModelDamageOpenings::Openings(const std::vector<TNavoLoadCaseData>& Entries) {
  // An opening starts at 180 and keeps that when no immersion is found. The result has the order
  // of FRecords, which the index below relies on.
  std::vector<TNavoDamageOpening> result;
  for (const TNavoTankConnection& r : FRecords) result.push_back({&r, 180.0f});
  if (Entries.empty() || FRecords.empty()) return result;
  std::vector<T3DPlane> planes;
  for (const TNavoLoadCaseData& e : Entries) planes.push_back(e.WaterlinePlane);
  std::vector<TNavoCriticalPointLocation> locations;
  for (const TNavoTankConnection& r : FRecords) locations.push_back(r.Location);
  TNavoCriticalpointDataSorted data;
  const TNavoProjectSettings& project = FModel.ProjectSettings();
  ProcessCriticalpoints(data, planes, false, locations, nullptr, project.ProjectLength(),
                        project.ProjectMainframeLocation());
  for (int32_t i = 0; i < data.NData && static_cast<size_t>(i) < data.Data.size(); ++i) {
    const TNavoCriticalpointData& d = data.Data[static_cast<size_t>(i)];
    if (d.Point == nullptr) continue;
    // The distance from the start of locations gives the opening's index, so that vector must stay
    // as it is after the call above. The smallest angle of either sign wins: -35 and 50 give 35.
    const auto at = static_cast<size_t>(d.Point - locations.data());
    if (at < result.size() && std::fabs(d.Value) < std::fabs(result[at].ImmersionAngle))
      result[at].ImmersionAngle = std::fabs(d.Value);
  }
  return result;
}

// The address is tried first, as it tells apart points with equal contents; a tank's own copy of a
// connection is then matched by value.
const TNavoCriticalPoint* TNavoModelDamageOpenings::PointOf(const TNavoTankConnection* Connection) const {
  for (size_t i = 0; i < FRecords.size(); ++i)
    if (&FRecords[i] == Connection) return FPoints[i];
  return PointOfConnection(FModel, Connection);
}

TNavoDetSolverCase::TNavoDetSolverCase(TNavoDetDamageCase& Case, TNavoModelDamageOpenings& Openings,
                                       TNavoCriterionSection* Criteria)
    : FCase(Case), FOpenings(Openings), FCriteria(Criteria) {}

TNavoModelTanks TNavoDetSolverCase::Tanks() const {
  TNavoModelTanks tanks;
  for (TNavoTank* t : FCase.TNavoDamageCase::Tanks()) tanks.push_back(t);
  return tanks;
}

// The gathered openings go too, or SyncOpenings would carry those of the last run into the new
// solution.
void TNavoDetSolverCase::ClearSolution() {
  FCase.Solution().Clear();
  FIgnore.clear();
  FInclude.clear();
}

void TNavoDetSolverCase::SetSolutionSolved(bool Value) { FCase.Solution().SetSolved(Value); }

void TNavoDetSolverCase::AddEntry(const TNavoLoadCaseData& Entry) { FCase.Solution().Add(Entry); }

void TNavoDetSolverCase::SetCurveEnd(const TNavoCurveEnd& End) { FCase.Solution().SetCurveEnd(End); }

void TNavoDetSolverCase::SetDamagedResults(float Displacement, const T3DCoordinate& COG,
                                           TNavoWindSilhouette* Silhouette, float GM, const T3DPlane& Plane) {
  TNavoDetDamageCaseSolution& s = FCase.Solution();
  s.SetDamagedResults(Displacement, COG, Silhouette, GM);
  // Only the plane is new here; the other values are read back and handed over unchanged.
  s.SetEquilibrium(s.EquilibriumFound(), s.Draft(), s.Trim(), s.AngleOfHeel(), Plane);
  // The load case took the inflow as added weight where it had any.
  s.SetGZReduced(true);
}

void TNavoDetSolverCase::SetDamagedFluidVCG(std::optional<float> VCG) { FCase.Solution().SetDamagedFluidVCG(VCG); }

// Can be repeated: AddPointSorted passes over points listed already and connections without a
// point.
void TNavoDetSolverCase::SyncOpenings() {
  TNavoDetDamageCaseSolution& s = FCase.Solution();
  const TNavoModelOwner& model = FCase.Owner()->ModelOwner();
  for (auto [from, to] : {std::pair{&FIgnore, &s.IgnoreOpenings()}, std::pair{&FInclude, &s.IncludeOpenings()}})
    for (const TNavoTankConnection* c : *from) AddPointSorted(model, *to, FOpenings.PointOf(c));
}

// The openings have to reach the solution first, so that the evaluation finds them there.
bool TNavoDetSolverCase::EvaluateSolution(TNavoCriterionSection& Section) {
  SyncOpenings();
  FCase.EvaluateSolution(&FCase.Solution(), &Section, true, false, 280, 220);
  return Section.Complies();
}

float TNavoDetSolverCase::SolutionAngleOfHeel() const { return FCase.Solution().AngleOfHeel(); }

}  // namespace navo
