// One damage of the probabilistic calculation: a span of adjacent zones on one side up
// to a transverse and a vertical limit (a regular case), or one bottom damage of a
// minor damage set. It holds one solution set per subdivision draft and gives its own
// term p·v·s of the attained index. A case whose tanks equal an earlier case's takes
// every result from that parent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "damage/damage_case.h"
#include "foundation/field_transfer.h"
#include "damage/probabilistic/prob_types.h"

namespace navo {

class TNavoProbDamageStability;
class TNavoProbDamageMinorDamageSet;
class TNavoProbDamageCase;

// The cases of one side (or of one side of a minor damage set), owned.
using TNavoProbCaseList = std::vector<std::unique_ptr<TNavoProbDamageCase>>;

// Puts the cases of each list in the other, each case's home with it (a mirror in y: the
// walk of their fields has traded their sides).
void TradeSides(TNavoProbCaseList& Port, TNavoProbCaseList& Starboard);

class TNavoProbDamageCase : public TNavoDamageCase {
 public:
  TNavoProbDamageCase(TNavoDamageHost* Owner, TNavoProbDamageStability* ParentList);
  ~TNavoProbDamageCase() override;

  TNavoProbDamageStability* ParentList() const { return FParentList; }
  std::string GetDescription() const override;
  void Clear() override;
  bool DeleteCriticalPoint(const TNavoCriticalPoint* Point) override;
  // Takes the case and its identical cases out of their lists and releases them.
  void Delete();
  // The list that owns the case; its owner sets it when it appends the case.
  TNavoProbCaseList* Home() const { return FHome; }
  void SetHome(TNavoProbCaseList* Home) { FHome = Home; }

  // ---- what the case is ----
  TNavoProbMinorDamageType DamageType() const { return FDamageType; }
  void SetDamageType(TNavoProbMinorDamageType Value) { FDamageType = Value; }
  TNavoProbDamageMinorDamageSet* MinorDamageSet() const { return FMinorDamageSet; }
  void SetMinorDamageSet(TNavoProbDamageMinorDamageSet* Value) { FMinorDamageSet = Value; }
  TNavoHydrostaticsHeel DamageSide() const { return FDamageSide; }
  void SetDamageSide(TNavoHydrostaticsHeel Value) { FDamageSide = Value; }
  int32_t FirstZone() const { return FFirstZone; }
  int32_t NoZones() const { return FNoZones; }
  int32_t TrvPenetrationIndex() const { return FTrvPenetrationIndex; }
  int32_t VertPenetrationIndex() const { return FHorPenetrationIndex; }
  void SetSpan(int32_t FirstZone, int32_t NoZones, int32_t Transverse, int32_t Vertical);
  float X1() const { return FX1; }
  float X2() const { return FX2; }
  float Y1() const { return FY1; }
  float Y2() const { return FY2; }
  void SetExtents(float X1, float X2, float Y1 = 0.0f, float Y2 = 0.0f);

  // ---- identical cases ----
  TNavoProbDamageCase* ParentCase() const { return FParentCase; }
  const std::vector<TNavoProbDamageCase*>& IdenticalCases() const { return FIdenticalCases; }
  // Makes this case take its results from Parent (none: a unique case).
  void SetParentCase(TNavoProbDamageCase* Parent);

  // ---- factors ----
  double Z1() const;
  double Z2() const;
  double P_Factor() const;
  double Accumulated_PFactor() const;
  double V_Factor(TNavoProbDamDraftType Draft) const;
  float S_Factor(TNavoProbDamDraftType Draft, int32_t SolutionIndex) const;
  // s of a final equilibrium under the owner's rules.
  virtual double S_Factor(double HeelingAngle, double MaxGZ, double Range) const;
  // Judges one solved damaged condition against Criteria and stores its s: the s of the
  // final equilibrium, times the moment factor of passenger and special-purpose ships,
  // 0 when an unflooded space's weather-tight opening goes under before the
  // equilibrium heel. Without criteria 0, the solution untouched.
  float EvaluateSolution(TNavoProbDamageCaseSolution& Solution, TNavoCriterionSection* Criteria, float& HeelingAngle,
                         float& WTSubmAngle) const;
  // The equilibrium in a criteria input as the criteria judge it (where GZ rises through
  // zero, the plane interpolated): heel, trim and draft. False, all 0, with fewer than
  // two points or without hydrostatics.
  static bool EquilibriumFromCriteriaInput(const TNavoCriteriaInput& Input, float& Heel, float& Trim, float& Draft);
  // The heeling moment (tonne-metres) of passenger and special-purpose ships under the
  // 2009 rules: the largest of passengers, wind and survival craft; 0 otherwise.
  double MaxHeelingMoment(const T3DPlane& WlPlane) const;
  // Solves the case at one draft into solution SolutionIndex, flooding further through
  // weather-tight openings that go under before the equilibrium. False when nothing
  // could be solved (no hydrostatics, no condition at the draft). A stop requested
  // through Stop ends it between heel angles and flooding passes, the solution cleared.
  using TNavoDamageCase::Solve;
  bool Solve(TNavoHydrostaticCalc* Hydrostatics, TNavoProbDamDraftType Draft, TNavoCriterionSection* Criteria,
             int32_t SolutionIndex, const TNavoModelTanks* NonBuoyantTanks, const std::vector<float>& Angles,
             TNavoDamagStabCalculations Method, const TNavoStopToken* Stop = nullptr);
  // True once a factor met a zone span or an index outside the zones or values.
  bool Flagged() const { return FFlagged; }

  // ---- solutions ----
  TNavoProbDamageCaseSolutionSet* SolutionSet(TNavoProbDamDraftType Draft) const;
  TNavoProbDamageCaseSolution* GetSolution(TNavoProbDamDraftType Draft, int32_t Index) const;
  void ClearSolution(TNavoProbDamDraftType Draft, int32_t Index);
  void DeleteSolution(TNavoProbDamDraftType Draft, int32_t Index);
  void InsertSolution(TNavoProbDamDraftType Draft, int32_t Index);
  void InitializeSolutions(TNavoProbDamDraftType Draft, int32_t SolutionIndex);
  bool ContainsSolution() const;

  // ---- record ----
  int32_t TmpIndex = -1;
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) const override;
  // The case's own fields after the damaged tanks: its zones, kind and side, and its
  // stretch along the ship (and across it, for a bottom damage), places.
  void Transfer(TNavoFieldTransfer& t);

 private:
  TNavoProbDamageStability* FParentList;
  TNavoProbCaseList* FHome = nullptr;
  std::vector<TNavoProbDamageCase*> FIdenticalCases;
  TNavoProbDamageMinorDamageSet* FMinorDamageSet = nullptr;
  TNavoProbMinorDamageType FDamageType = dtRegular;
  TNavoProbDamageCase* FParentCase = nullptr;
  int32_t FFirstZone = 0, FNoZones = 0, FTrvPenetrationIndex = 0, FHorPenetrationIndex = 0;
  TNavoHydrostaticsHeel FDamageSide = hhAuto;
  float FX1 = 0.0f, FX2 = 0.0f, FY1 = 0.0f, FY2 = 0.0f;
  std::unique_ptr<TNavoProbDamageCaseSolutionSet> FLightServiceData, FPartialData, FSummerData;
  mutable bool FFlagged = false;
};

}  // namespace navo
