// The solution of a load case: the upright particulars, the equilibrium and one entry per
// heel angle solved. Rebuilt by every solve, never stored.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "loading/solver/strength_data.h"
#include "model/hydrostatics/hydrostatic_types.h"
#include "stability/criteria_input.h"

namespace navo {

// A tank the case fills that cannot be built: its name and why it cannot.
struct TNavoTankInError {
  std::string Name;
  std::string Reason;
  bool operator==(const TNavoTankInError&) const = default;
};

struct TNavoLoadCaseData {
  float Angle = 0, Trim = 0, Draft = 0;
  T3DPlane WaterlinePlane{};
  float Volume = 0, Displacement = 0;
  T3DCoordinate CenterOfBuoyancy;
  T3DCoordinate COG;
  float KNSinPhi = 0;
  float KGSinPhi = 0;
  float GGSinPhi_FSC = 0;
  float GGSinPhi_Actual = 0;
  float TCGCosPhi = 0;
  float GZ = 0;
  float GZCheck = 0, FreeSurfaceReductionAll = 0, FreeSurfaceReductionSlack = 0;
  float AreaUnderCurve = 0;
  float HopperVolume = 0, HopperWeight = 0;
  float SpillingVolume = 0, SpillingWeight = 0;
  float WaterVolume = 0, WaterWeight = 0;
  TNavoCrosscurvesData DR28LiquidData, DR28SolidData;
};

// Where the stability curve stops short of the heel angles asked for: the first angle at
// which the balance found no floating position, the last one solved before it, and the
// opening of the hull the water reached there, when one did.
struct TNavoCurveEnd {
  bool Stopped = false;
  float FailedAngle = 0.0f;
  float LastAngle = 0.0f;
  bool AtOpening = false;
  T3DCoordinate Opening;
  // At the failed heel the ship is unstable in trim: no trim it stays at floats it.
  bool UnstableInTrim = false;
};

struct TNavoLoadCaseSolution {
  bool Solved = false;
  bool Error = false;
  TNavoHydrostaticErrors Errors;
  // Why the upright balance found no floating position (the message shown); empty when
  // it found one.
  std::string Unsolved;
  // Why the heel search found no equilibrium (the message shown); empty when it found one
  // or did not search.
  std::string NoEquilibrium;
  bool EquilibriumFound = false;
  float Draft = 0;
  float TAft = 0, TForward = 0;
  float Trim = 0;
  // The readings of the draft marks, taken only where the model has two enabled marks.
  bool DraftMarksRead = false;
  float TAftMark = 0, TMeanMark = 0, TForwMark = 0, TrimMarks = 0;
  float AngleOfHeel = 0;
  float TrimAngle = 0;
  float KM_0 = 0;
  float GMSolid_0 = 0, GG_Acc_0 = 0, GM_0 = 0;
  float GMSolid_Te = 0, GG_Acc_Te = 0, GM_Te = 0;
  float VCG_Acc = 0;
  float RollingPeriod = 0;
  // The lowest limiting VCG of the criteria; 0 where none gives one (no set, or none
  // complies at any height).
  float MaxVCG = 0;
  // Why the criteria give no limiting VCG (naming the criteria); empty when they give one.
  std::string MaxVCGMissing;
  float FreeSurfaceReduction_GM = 0, FreeSurfaceReduction_Curve = 0;
  float Immersionrate = 0;
  float MomentToChangeTrim = 0;
  T3DPlane WaterlinePlane{};
  // The trim residual of the upright balance as it was, before the stagnation rule
  // shrank it for the convergence test.
  float UprightTrimResidual = 0;
  // The tanks the case fills that cannot be built: their content counts for nothing.
  std::vector<TNavoTankInError> TanksInError;
  int32_t NGZData() const { return static_cast<int32_t>(Stabilitydata.size()); }
  std::vector<TNavoLoadCaseData> Stabilitydata;
  TNavoCurveEnd CurveEnd;
  TNavoCriteriaInput CriteriaInput;
  // Shear force and bending moment on this solution, once computed for it.
  TNavoLongitudinalStrengthData LongStrengthData;
};

// Whether the criteria gave a limiting VCG.
inline bool MaxVCGFound(const TNavoLoadCaseSolution& Solution) {
  return Solution.MaxVCG > 0.0f && std::isfinite(Solution.MaxVCG) && Solution.MaxVCGMissing.empty();
}

// Empties the stability data, the criteria input and the strength results and zeroes
// the record.
inline void ClearLoadCaseSolution(TNavoLoadCaseSolution& Solution) { Solution = TNavoLoadCaseSolution{}; }

}  // namespace navo
