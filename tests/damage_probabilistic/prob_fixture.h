// A model of Ls 100 × B 20 with drafts 2, 3 and 4 m and the port zones
// 0-10-25-45-60-80-100, each holding one plain tank of b 0 (wing) and one of b 4
// (inboard), with the probabilistic damage stability headless and scripted.
#pragma once

#include <memory>
#include <vector>

#include "damage/probabilistic/prob_damage_stability.h"
#include "ship/ship.h"
#include "ship/ship_damage_host.h"
#include "ship/tank_list.h"
#include "support/scripted_questions.h"

namespace navo::probtest {

class TProbModel {
 public:
  TProbModel() {
    Prob.AftTerminal = 0;
    Prob.ForwardTerminal = 100;
    Prob.SubdivisionBreadth = 20;
    Prob.DraftSettings(fdLightService).Draft = 2;
    Prob.DraftSettings(fdPartial).Draft = 3;
    Prob.DraftSettings(fdSummer).Draft = 4;
    Prob.Preferences().ZoneGenerationType = fzCompartment;
    const float limits[] = {0, 10, 25, 45, 60, 80, 100};
    for (int i = 0; i < 6; ++i) {
      TNavoProbDamageZone& zone = Prob.AddZone(hhPort, limits[i], limits[i + 1]);
      TNavoTank* wing = Ship.TankList().AddNewTank();
      TNavoTank* inner = Ship.TankList().AddNewTank();
      zone.AddTank(wing, 0, 0, 10);
      zone.AddTank(inner, 4, 6, 10);
      Tanks.push_back(wing);
      Tanks.push_back(inner);
    }
  }

  // A port case over zones First..First+N-1 damaging the given tanks.
  TNavoProbDamageCase& Case(int First, int N, int K, int M, std::vector<TNavoTank*> Damaged) {
    TNavoProbDamageCase& c = Prob.AddCase(hhPort);
    c.SetSpan(First, N, K, M);
    c.SetExtents(Prob.Zones(hhPort)[First - 1]->X1, Prob.Zones(hhPort)[First + N - 2]->X2);
    for (TNavoTank* t : Damaged) c.AddTank(t);
    return c;
  }

  // Marks the case solved at every draft (solution 0) with survival factor S.
  static void Solve(TNavoProbDamageCase& Case, float S) {
    for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
      Case.InitializeSolutions(d, 0);
      Case.GetSolution(d, 0)->SetSolved(true);
      Case.GetSolution(d, 0)->SetSFactor(S);
    }
  }

  TNavoShip Ship;
  TNavoShipDamageHost Host{Ship};
  TNavoScriptedQuestions Questions;
  TNavoProbDamageStability Prob{&Host, &Questions};
  std::vector<TNavoTank*> Tanks;
};

}  // namespace navo::probtest
