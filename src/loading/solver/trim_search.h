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
  // The lever vanished only at a trim the ship runs away from, its liquids shifting along
  // it further than its centre of buoyancy does, and trimmed on it found no stable trim
  // before no floating position was left: the trim where it balanced and the last trim
  // that still floated it on the way.
  bool UnstableInTrim = false;
  float UnstableTrim = 0.0f, LastFloatingTrim = 0.0f;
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
  // hydrostatics keep its trim. Where the liquids follow the trim, the trim found is the
  // stable one the ship reaches from the trim it started at.
  TNavoTrimFound Find(TNavoCrosscurvesData& Data);

 private:
  TNavoTrimFound Iterate(TNavoCrosscurvesData& Data);
  TNavoTrimFound Settle(TNavoCrosscurvesData& Data, float Start);
  // One balance with every tank item's content where the hydrostatics' current trim puts
  // it, free to trim as Trim says; on success the hydrostatics take the trim found.
  bool BalanceAtTrim(TNavoCrosscurvesData& Data, bool Trim, bool& ShortOfBuoyancy);
  // The balance free to trim with the contents where trim S puts them; Shift receives
  // how far the trim it floats at lies from S (towards where the ship goes from S).
  bool ShiftAt(double S, TNavoCrosscurvesData& Data, double& Shift, bool& ShortOfBuoyancy);
  // Found, or the stable trim the ship reaches from Start where Found is one it runs away
  // from, or the verdict that it is unstable in trim.
  TNavoTrimFound KeepStable(TNavoCrosscurvesData& Data, const TNavoTrimFound& Found, double Start);
  // From S, where the ship trims on in the direction Way (±1), step after the trims the
  // balances give until one turns back, then close in on the trim between: the stable
  // trim. Unconverged when no floating position is left on the way.
  TNavoTrimFound RunTo(TNavoCrosscurvesData& Data, double S, double Shift, double Way);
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
  // The hydrostatics as the last successful balance left them, and how far the first
  // balance of the search moved the trim from where it started.
  TNavoHydrostaticCalc::TState FLastBalance;
  bool FHaveFirstShift = false;
  double FFirstShift = 0.0;
};

}  // namespace navo
