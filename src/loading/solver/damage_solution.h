// Solving a load case with the tanks of one deterministic damage case flooded, and
// flooding further the intact tanks whose unprotected openings go under before the
// damage criteria are met (at most 10 solves). The damage case is reached through the
// narrow view below until the damage stability exists.
#pragma once

#include <optional>
#include <vector>

#include "loading/solver/load_case_solver.h"

namespace navo {

// An opening of the ship into a tank (a down-flooding or weather-tight critical point
// with its connected tank) and the heel at which it goes under, 180 when it does not.
struct TNavoDamageOpening {
  const TNavoTankConnection* Point = nullptr;
  float ImmersionAngle = 180.0f;
};

// What the damage solution needs of a deterministic damage case and its solution.
class TNavoSolverDamageCase {
 public:
  virtual ~TNavoSolverDamageCase() = default;
  virtual TNavoModelTanks Tanks() const = 0;
  virtual void ClearSolution() = 0;
  virtual void SetSolutionSolved(bool Value) = 0;
  virtual void AddEntry(const TNavoLoadCaseData& Entry) = 0;
  // Where the solve's righting levers stop short of the heels asked for.
  virtual void SetCurveEnd(const TNavoCurveEnd& End) {}
  virtual void SetDamagedResults(float Displacement, const T3DCoordinate& COG, TNavoWindSilhouette* Silhouette,
                                 float GM, const T3DPlane& Plane) = 0;
  // VCG' of the damaged condition (VCG + the free surfaces' GG'); none without an
  // equilibrium to take the free surfaces at.
  virtual void SetDamagedFluidVCG(std::optional<float>) {}
  // Kept in a stable order, each point once.
  virtual TNavoConnectionList& IgnoreOpenings() = 0;
  virtual TNavoConnectionList& IncludeOpenings() = 0;
  // The damage stability's criteria section (null: none).
  virtual TNavoCriterionSection* Criteria() = 0;
  // Evaluates the solution against Section, with its summary and without a graph, and
  // writes the heel found into the solution; true when the section complies.
  virtual bool EvaluateSolution(TNavoCriterionSection& Section) = 0;
  virtual float SolutionAngleOfHeel() const = 0;
};

// What the damage solution needs of the ship besides the load case: its down-flooding and
// weather-tight openings that lead into a tank, each with the heel at which it goes under
// for the waterlines of Entries.
class TNavoDamageOpenings {
 public:
  virtual ~TNavoDamageOpenings() = default;
  virtual std::vector<TNavoDamageOpening> Openings(const std::vector<TNavoLoadCaseData>& Entries) = 0;
};

// The smallest required value of the section's own equilibrium-angle criteria, 180
// without one.
float RequiredDamageHeel(const TNavoCriterionSection* Section);

// AllTanks receives the damaged tanks and every tank flooded on the way (in a stable
// order). The items hold their own wanted weights again afterwards, also when the solve
// fails. Returns the number of solves made.
int32_t SolveDamageCase(TNavoSolverLoadCase& Case, TNavoDamageOpenings& Ship, TNavoSolverDamageCase& DamageCase,
                        const std::vector<float>& Angles, const TNavoModelTanks* NonBouyantTanks,
                        TNavoModelTanks& AllTanks);

}  // namespace navo
