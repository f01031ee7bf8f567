// The creased box barge L 100 × B 20 × D 10 at draft 4 in water of 1.025 with three port
// wing tanks (x 20–40, 40–60, 60–80, y 6–10, μ 0.95) and damage settings that make one
// case of each, and the load case that sails it (Δ 8200 t at KG 6): the model the damage
// commands and their window run on.
#pragma once

#include <string>

#include "damage/damage_stability.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "support/box_hull.h"
#include "tanks/tank_fixtures.h"

namespace navo::test {

inline void BuildWingTankBarge(TNavoShip& Ship) {
  BuildCreasedBoxBarge(Ship, 100, 20, 10);
  Ship.ProjectSettings().SetProjectDraft(4);
  Ship.ProjectSettings().SetProjectWaterRelativeDensity(1.025f);
  for (int32_t i = 0; i < 3; ++i) {
    TNavoTank& t = *Ship.TankList().AddNewTank();
    const std::string x0 = std::to_string(20 * i + 20), x1 = std::to_string(20 * i + 40);
    tanktest::AddPlainBox(t, x0.c_str(), x1.c_str(), "6", "10", "0", "10", csPort, 0.95f);
    t.SetDescription("Wing " + std::to_string(i + 1));
  }
  Ship.Loading().HydrostaticsChanged();
  TNavoDamageStabilityPreferences& p = Ship.DamageStability().Preferences();
  p.SetDamagePenetration(2);
  p.SetDamageLength(20);
  p.SetAngles({0, 10});
}

// A new load case of the barge, selected for the damage stability.
inline TNavoLoadCase* SelectDepartureLoadCase(TNavoShip& Ship) {
  TNavoLoadCase* lc = Ship.LoadCases().NewLoadCase();
  TNavoLoadCaseItem* w = lc->NewItem(ltFixed);
  w->SetWeight(8200);
  w->SetCentreOfGravity({50, 0, 6});
  Ship.DamageStability().AddLoadCase(lc);
  return lc;
}

}  // namespace navo::test
