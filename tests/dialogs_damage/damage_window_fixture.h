// The box barge with its three port wing tanks (x 20–40, 40–60, 60–80, y 6–10, full
// depth, μ 0.95), damage criteria that judge the equilibrium angle, and the departure
// load case (Δ 8200 t at KG 6): the model the deterministic damage windows are driven on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "damage/damage_stability.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "stability/angle_criteria.h"
#include "stability/criterion_section.h"
#include "support/scripted_edit_dialogs.h"
#include "support/wing_tank_barge.h"

namespace navo::test {

class DamageWindowTest : public ::testing::Test {
 protected:
  DamageWindowTest() {
    BuildWingTankBarge(ship);
    ship.ProjectSettings().FMainparticularsHasBeenset = true;
    auto section = std::make_unique<TNavoCriterionSection>(nullptr);
    section->Add(std::make_unique<TNavoEquilibriumAngle>(nullptr));
    Damage().Preferences().SetCriteria(std::move(section));
    TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
    // Laid out already: the windows do not ask for a layout.
    TNavoTanks tanks;
    Damage().AssembleTanks(tanks);
    Damage().TankArrangement().SetDefaultViews(tanks);
    T3DCoordinate min, max;
    Damage().TankArrangement().Extents(min, max);  // lays the views out once
    ship.SetFileChanged(false);
  }
  TNavoDamageStability& Damage() { return ship.DamageStability(); }
  void Generate() {
    std::string message;
    ASSERT_TRUE(Damage().GenerateDamageCases(message)) << message;
  }
  TNavoTank* Tank(int32_t Index) { return ship.TankList().Tank(Index); }

  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
};

}  // namespace navo::test
