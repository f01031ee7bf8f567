// The coaster as a project of the version before opens it: its tanks cut by the hull (so
// that what they hold follows the precision), the double bottom typed full and Departure's
// wing tanks 97.92 % full (Arrival's half), saved at 4.39; and what its load cases
// are worth: each one solved, its floating position, stability and every item's content.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "dialogs_modelling/coaster_model_file.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/solver/load_case_solution.h"
#include "support/quiet_solver_messages.h"
#include "tanks/box_compartment.h"

namespace navo::test {

constexpr float kWingFill = 97.92f;

// Builds the coaster in Ship as described above (not saved), at Precision; false when it
// cannot be made.
inline bool BuildFullBottomCoaster(TNavoShip& Ship, TNavoScriptedEditDialogs& Dialogs,
                                   TNavoPrecisionType Precision = fpMedium) {
  if (!BuildCoaster(Ship, Dialogs)) return false;
  Ship.SetPrecision(Precision);
  for (int32_t t = 0; t < Ship.TankList().NumberOfTanks(); ++t)
    static_cast<TNavoTankBoxCompartment*>(Ship.TankList().Tank(t)->Compartment(0))->SetClipShell(true);
  TNavoLoadCaseList& cases = Ship.LoadCases();
  for (int32_t c = 0; c < cases.NumberOfLoadCases(); ++c) {
    TNavoLoadCase& lc = *cases.GetLoadCase(c);
    for (int32_t i = 0; i < lc.Count(); ++i) {
      TNavoLoadCaseItem& item = *lc.GetItem(i);
      if (item.GetTank(0) == Ship.TankList().Tank(0)) item.SetFillPercentage(100.0f);
      else if (item.GetTank(0) != nullptr) item.SetFillPercentage(c == 0 ? kWingFill : 50.0f);
    }
  }
  Ship.SetFileVersion(fv439);
  return true;
}

// Writes that coaster to FileName at 4.39.
inline bool SaveFullBottomCoaster(const std::string& FileName, TNavoPrecisionType Precision = fpMedium) {
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  return BuildFullBottomCoaster(ship, dialogs, Precision) && TNavoEdit::OfShip(ship).File_Save(FileName);
}

// What one load case is worth once solved.
struct TCaseFigures {
  bool Found = false;
  double Draft = 0, Trim = 0, Heel = 0, GM = 0, GG = 0;
  std::vector<double> Weights, Fills;
};

inline TCaseFigures SolvedFigures(TNavoLoadCase& Case) {
  TQuietSolverMessages quiet;
  Case.SolveLoadCase(quiet, false);
  TCaseFigures f;
  const TNavoLoadCaseSolution& s = Case.Solution();
  f.Found = s.EquilibriumFound;
  f.Draft = s.Draft;
  f.Trim = s.Trim;
  f.Heel = s.AngleOfHeel;
  f.GM = s.GM_0;
  f.GG = s.GG_Acc_0;
  for (int32_t i = 0; i < Case.Count(); ++i) {
    TNavoLoadCaseItem& item = *Case.GetItem(i);
    f.Weights.push_back(item.Weight());
    f.Fills.push_back(IsCalculatedTankKind(item.LoadItemType()) ? item.TankProperties().FillPercentage : 0.0);
  }
  return f;
}

// Every load case of Ship, solved.
inline std::vector<TCaseFigures> SolvedFigures(TNavoShip& Ship) {
  std::vector<TCaseFigures> all;
  for (int32_t c = 0; c < Ship.LoadCases().NumberOfLoadCases(); ++c)
    all.push_back(SolvedFigures(*Ship.LoadCases().GetLoadCase(c)));
  return all;
}

// Where two sets of figures differ by more than a relative Share (and 1e-4 absolute), in
// words; empty when they agree.
inline std::string FiguresDiffer(const std::vector<TCaseFigures>& A, const std::vector<TCaseFigures>& B,
                                 double Share = 1e-5) {
  std::ostringstream out;
  if (A.size() != B.size()) return "another number of load cases";
  const auto check = [&](size_t c, const char* name, double a, double b) {
    if (std::fabs(a - b) > 1e-4 + Share * std::max(std::fabs(a), std::fabs(b)))
      out << "case " << c << " " << name << ": " << a << " against " << b << "; ";
  };
  for (size_t c = 0; c < A.size(); ++c) {
    if (A[c].Found != B[c].Found) out << "case " << c << " equilibrium " << A[c].Found << " against " << B[c].Found;
    check(c, "draught", A[c].Draft, B[c].Draft);
    check(c, "trim", A[c].Trim, B[c].Trim);
    check(c, "heel", A[c].Heel, B[c].Heel);
    check(c, "GM", A[c].GM, B[c].GM);
    check(c, "GG'", A[c].GG, B[c].GG);
    if (A[c].Weights.size() != B[c].Weights.size()) {
      out << "case " << c << " another number of items; ";
      continue;
    }
    for (size_t i = 0; i < A[c].Weights.size(); ++i) {
      const std::string w = "item " + std::to_string(i) + " weight", p = "item " + std::to_string(i) + " fill";
      check(c, w.c_str(), A[c].Weights[i], B[c].Weights[i]);
      check(c, p.c_str(), A[c].Fills[i], B[c].Fills[i]);
    }
  }
  return out.str();
}

// The lowest control point of Ship's hull, under the double bottom.
inline TNavoSubdivisionControlPoint* KeelPoint(TNavoShip& Ship) {
  TNavoSubdivisionSurface& s = Ship.Surface();
  TNavoSubdivisionControlPoint* lowest = s.GetControlPoint(0);
  for (int32_t i = 0; i < s.NumberOfControlPoints(); ++i)
    if (s.GetControlPoint(i)->Coordinate().Z < lowest->Coordinate().Z) lowest = s.GetControlPoint(i);
  return lowest;
}

}  // namespace navo::test
