// Solving a load case: for every heel angle the draft and trim at which the ship with the
// case's items floats in balance, the upright particulars (GM, free-surface corrections,
// drafts, rolling period), the heeled equilibrium where the righting lever vanishes, and
// the criteria input with its evaluation. Results go into the case's solution; messages
// go to Messages only when DisplayWarnings is set.
#pragma once

#include <vector>

#include "loading/solver/solver_load_case.h"

namespace navo {

struct TNavoSolveLists {
  const TNavoModelTanks* NonBouyantTanks = nullptr;
  const TNavoModelTanks* DamagedTanks = nullptr;
  const TNavoConnectionList* Openings = nullptr;
  // Receives the tank connections found submerged (no duplicates, in a stable order).
  TNavoConnectionList* SubmergedConnections = nullptr;
};

// CalcEquilibrium false stops after the heel angles. The angles are taken as |angle|,
// in ascending order, each once; the upright one is solved first.
void SolveLoadCase(TNavoSolverLoadCase& Case, TNavoSolverMessages& Messages, bool DisplayWarnings,
                   bool CalcEquilibrium, const std::vector<float>& Angles, const TNavoSolveLists& Lists);
// With the options' angles and no lists.
void SolveLoadCase(TNavoSolverLoadCase& Case, TNavoSolverMessages& Messages, bool DisplayWarnings = true);

// The angles a solve takes from a list: finite, |angle| at most 180, ascending, each once,
// beginning with the upright 0 whether the list has it or not.
std::vector<float> SolveAngles(const std::vector<float>& Angles);

// The moment to change trim by one unit (1 cm, or 1 inch) for a centre of gravity at KG,
// from the longitudinal metacentre of the current calculation.
float MomentToChangeTrimAt(const TNavoHydrostaticCalc& Calc, const TNavoHydrostaticSettings& Settings, float KG);

// 0.8 B / √GM in seconds with B and GM in metres; 0 when GM is not positive.
float RollingPeriodOf(TNavoUnitType Units, float Beam, float GM);

}  // namespace navo
