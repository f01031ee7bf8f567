// The trim at the hydrostatics' current heel at which a load case floats with its tanks'
// contents where that same trim puts them. Each step balances the ship with the contents
// moved to the trial trim; where the liquids shift far the trim the balance gives moves
// them again, so the search seeks the trim that the contents it places give back.
#pragma once

#include "loading/solver/load_case_solver.h"

namespace navo {

struct TNavoTrimFound {
  bool Converged = false;
  double Residual = 0.0;      // the lever between G and B along the ship, as it was
  double TestResidual = 0.0;  // after the stagnation rule
  // The last balance found no draft that carries the ship (below the hull's openings).
  bool ShortOfBuoyancy = false;
};

class TNavoTrimSearch {
 public:
  // Heel is the solve's heeling side, which the first balance may decide; Working
  // receives the tank connections the balances find submerged.
  TNavoTrimSearch(TNavoSolverLoadCase& Case, const TNavoSolveLists& Lists, TNavoHydrostaticsHeel& Heel,
                  TNavoConnectionList& Working)
      : FCase(Case),
        FCalc(Case.Hydrostatics()),
        FSettings(Case.Settings()),
        FOptions(Case.Options()),
        FLists(Lists),
        FHeel(Heel),
        FWorking(Working) {}

  // From the hydrostatics' current trim; Data receives the last balanced position and the
  // hydrostatics keep its trim.
  TNavoTrimFound Find(TNavoCrosscurvesData& Data);

 private:
  TNavoTrimFound Iterate(TNavoCrosscurvesData& Data);
  TNavoTrimFound Settle(TNavoCrosscurvesData& Data, float Start);
  // One balance with every tank item's content where the hydrostatics' current trim puts
  // it, free to trim as Trim says; on success the hydrostatics take the trim found.
  bool BalanceAtTrim(TNavoCrosscurvesData& Data, bool Trim, bool& ShortOfBuoyancy);
  TNavoHopperData HopperRecords();
  // The lever between G, with the contents where the current trim puts them, and B.
  double Residual(const TNavoCrosscurvesData& Data);

  TNavoSolverLoadCase& FCase;
  TNavoHydrostaticCalc& FCalc;
  const TNavoHydrostaticSettings& FSettings;
  const TNavoSolverOptions& FOptions;
  const TNavoSolveLists& FLists;
  TNavoHydrostaticsHeel& FHeel;
  TNavoConnectionList& FWorking;
};

}  // namespace navo
