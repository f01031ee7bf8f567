// What every damage case shares: the damaged tanks of the model and their record, the
// criteria input filled from a solution and its evaluation against a criterion section,
// the tanks joined to the damage by tank connections, and the damaged-equilibrium solve
// that makes the righting-lever curve of the damaged ship over a series of heel angles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "damage/damage_host.h"
#include "damage/damage_solution.h"
#include "foundation/value_rules.h"
#include "loading/solver/loading_options.h"
#include "model/hydrostatics/hopper_record.h"
#include "stability/engine_stability_hydrostatics.h"

namespace navo {

class TNavoCriterionSection;
class TNavoStopToken;
class TNavoHydrostaticCalc;
struct TNavoCriteriaInput;
class TBitmap;

// Where a damage case's damage begins and ends, along the ship and across or up: places
// within the model space.
inline constexpr TNavoValueRule kDamageCaseExtentRule = LengthRule(7319 /* damage case extent */);

class TNavoDamageCase {
 public:
  explicit TNavoDamageCase(TNavoDamageHost* Owner);
  virtual ~TNavoDamageCase();
  TNavoDamageCase(const TNavoDamageCase&) = delete;
  TNavoDamageCase& operator=(const TNavoDamageCase&) = delete;

  TNavoDamageHost* Owner() const { return FOwner; }
  virtual std::string GetDescription() const { return {}; }
  virtual void FillCriteriaInput(const TNavoDamageCaseSolution* Solution, TNavoCriticalPoints* SkipOpenings,
                                 TNavoCriteriaInput& Input) const;
  virtual void Clear();
  virtual bool DeleteCriticalPoint(const TNavoCriticalPoint*) { return false; }
  virtual bool DeleteTank(const TNavoTank* Tank);
  virtual void LoadBinary(TNavoFileBuffer& Source);
  virtual void SaveBinary(TNavoFileBuffer& Destination) const;

  int32_t NumberOfTanks() const { return static_cast<int32_t>(FTanks.size()); }
  TNavoTank* GetTank(int32_t Index) const;
  const TNavoTanks& Tanks() const { return FTanks; }
  bool Calculate() const { return FCalculate; }
  void SetCalculate(bool Value);

  // A tank listed already is not listed again: it would be taken off the buoyancy twice.
  void AddTank(TNavoTank* Tank);
  void AddTanks(const TNavoTanks& Tanks);
  int32_t IndexOfTank(const TNavoTank* Tank) const;
  // The very same tanks in the same order.
  bool SimilarCase(const TNavoDamageCase& Other) const;
  // By upper-cased description, ascending, as the exchange sort leaves them.
  static void SortTanksByName(TNavoTanks& Tanks);
  // The damaged tanks and every tank reachable through tank connections; with
  // RemoveDamaged only those reached, not the damaged ones.
  void AssembleConnectedTanks(TNavoTanks& Destination, bool RemoveDamaged) const;
  // The smallest heel at which an effective weather-tight opening goes under along the
  // solution's waterlines: 0 without records, 180 when none does.
  float WeatherTightOpeningsAngle(const TNavoTanks& Damaged, const TNavoDamageCaseSolution& Solution) const;
  // Evaluates the solution against Criteria (twice, as the equilibrium it writes back
  // feeds the second pass) and writes the equilibrium into the solution; with DrawGraph
  // the GZ curve as a new bitmap (empty otherwise or when nothing could be evaluated).
  TBitmap EvaluateSolution(TNavoDamageCaseSolution* Solution, TNavoCriterionSection* Criteria, bool ShowSummary,
                           bool DrawGraph, int32_t Width, int32_t Height) const;

  // The damaged equilibrium at each heel angle into Solution (see the .cpp). Angles are
  // taken ascending, each once, non-finite ones dropped; an empty list solves nothing
  // and returns false. Without hydrostatics nothing happens either. A stop requested
  // through Stop ends the solve between heel angles, unsolved and false.
  virtual bool Solve(TNavoHydrostaticCalc* Hydrostatics, const T3DCoordinate& COG, float Displacement,
                     const TNavoModelTanks* NonBuoyantTanks, const std::vector<float>& Angles,
                     TNavoDamageCaseSolution& Solution, TNavoDamagStabCalculations Method);
  bool Solve(TNavoHydrostaticCalc* Hydrostatics, const T3DCoordinate& COG, float Displacement,
             const TNavoModelTanks* NonBuoyantTanks, const TNavoCriticalPoints* Openings,
             const std::vector<float>& Angles, TNavoDamageCaseSolution& Solution, const TNavoHopperData& Hoppers,
             TNavoDamagStabCalculations Method, const TNavoStopToken* Stop = nullptr);

 protected:
  TNavoDamageHost* FOwner;
  TNavoTanks FTanks;
  bool FCalculate = true;

 private:
  // What the criteria use to place the waterline of a solution's records; made on first use.
  mutable std::unique_ptr<TNavoEngineStabilityHydrostatics> FStabilityHydrostatics;
};

// The weather-tight points with their immersion angles along the solution's waterlines,
// in the order the immersion sorts them (a point not of the model: null).
std::vector<std::pair<const TNavoCriticalPoint*, float>> WeatherTightImmersion(const TNavoModelOwner& Model,
                                                                              const TNavoDamageCaseSolution& Solution);

// The heel angles a damaged solve takes: finite, ascending, duplicates within 1e-5 once.
std::vector<float> DamageAngles(const std::vector<float>& Angles);

}  // namespace navo
