// Stand-ins for the damage stability until it exists: a damage case that never complies
// with its section and records what it is given, openings that go under at fixed heels,
// and a section requiring equilibrium angles.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "loading/solver/damage_solution.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"

namespace navo::test {

// A damage case that never complies with its section, recording what it is given.
class TStandInDamageCase : public TNavoSolverDamageCase {
 public:
  TNavoModelTanks Tanks() const override { return Damaged; }
  void ClearSolution() override {
    Entries.clear();
    ++Clears;
  }
  void SetSolutionSolved(bool Value) override {
    Solved = Value;
    if (!Value) Entries.clear();
  }
  void AddEntry(const TNavoLoadCaseData& Entry) override { Entries.push_back(Entry); }
  void SetDamagedResults(float Displacement, const T3DCoordinate&, TNavoWindSilhouette*, float GM,
                         const T3DPlane&) override {
    DamagedDispl = Displacement;
    DamagedGM = GM;
  }
  TNavoConnectionList& IgnoreOpenings() override { return Ignore; }
  TNavoConnectionList& IncludeOpenings() override { return Include; }
  TNavoCriterionSection* Criteria() override { return Section.get(); }
  bool EvaluateSolution(TNavoCriterionSection&) override {
    ++Evaluations;
    // The heel at the solution's equilibrium, as the evaluation writes it back.
    Heel = 0;
    return false;
  }
  float SolutionAngleOfHeel() const override { return HeelOf ? HeelOf() : Heel; }

  TNavoModelTanks Damaged;
  std::vector<TNavoLoadCaseData> Entries;
  TNavoConnectionList Ignore, Include;
  std::unique_ptr<TNavoCriterionSection> Section;
  std::function<float()> HeelOf;
  bool Solved = false;
  float DamagedDispl = 0, DamagedGM = 0, Heel = 0;
  int32_t Clears = 0, Evaluations = 0;
};

// Openings of the ship, each going under at a fixed heel.
class TStandInOpenings : public TNavoDamageOpenings {
 public:
  std::vector<TNavoDamageOpening> Openings(const std::vector<TNavoLoadCaseData>&) override { return List; }
  std::vector<TNavoDamageOpening> List;
};

inline std::unique_ptr<TNavoCriterionSection> SectionRequiring(std::vector<float> Heels) {
  auto section = std::make_unique<TNavoCriterionSection>(nullptr);
  for (float h : Heels) {
    auto angle = std::make_unique<TNavoEquilibriumAngle>(nullptr);
    angle->Requiredvalue = h;
    section->Add(std::move(angle));
  }
  return section;
}

}  // namespace navo::test
