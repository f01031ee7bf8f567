// The zoned barge solved for the reports: cases over up to two adjacent zones on both
// sides, solved at the three drafts under the 2009 rules for a cargo ship, the deepest
// draft at KG 9 (GM 4/3), so that a port wing damage over x 40-60 heels to 16.16°.
// Solved once per test program; tests that change it work on their own barge.
#pragma once

#include <memory>

#include "damage/probabilistic/prob_reports.h"
#include "damage/probabilistic/prob_solve_run.h"
#include "damage_probabilistic/zoned_barge.h"

namespace navo::probtest {

inline void SolveBarge(TZonedBarge& B, int32_t MaxZones = 2) {
  B.Prob.Preferences().MaxDamagedZones = MaxZones;
  B.Prob.DraftSettings(fdSummer).GM = static_cast<float>(2.0 + 400.0 / 48.0 - 9.0);
  if (!B.Prob.BuildDamageCases().Generated()) return;
  SolveDamageCases(B.Prob, hhAuto, dsAllDrafts, {}, {2, false});
  B.Ship.SetFileChanged(false);
}

// The barge all read-only report tests share.
inline TZonedBarge& SolvedBarge() {
  static std::unique_ptr<TZonedBarge> barge = [] {
    auto b = std::make_unique<TZonedBarge>();
    SolveBarge(*b);
    return b;
  }();
  return *barge;
}

// The case of Side whose tanks are exactly Tanks (in any order); null when none.
inline TNavoProbDamageCase* CaseWithTanks(TNavoProbDamageStability& Prob, TNavoHydrostaticsHeel Side,
                                          std::vector<TNavoTank*> Tanks) {
  std::sort(Tanks.begin(), Tanks.end());
  for (const auto& c : Prob.Cases(Side)) {
    std::vector<TNavoTank*> mine = c->Tanks();
    std::sort(mine.begin(), mine.end());
    if (mine == Tanks) return c.get();
  }
  return nullptr;
}

}  // namespace navo::probtest
