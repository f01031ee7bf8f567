// The deterministic damage stability on the creased box barge L 100 × B 20 × D 10:
// generation of cases over 40 wing tanks (20 a side, 5 m long, penetration 2, length 10),
// and the solve of 20 port cases through one load case (Δ 8200 t, 5 heel angles).
#include <benchmark/benchmark.h>

#include <string>

#include "damage/damage_stability.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "support/box_hull.h"
#include "tanks/tank_fixtures.h"

namespace {

using namespace navo;

void Barge(TNavoShip& Ship) {
  test::BuildCreasedBoxBarge(Ship, 100, 20, 10);
  Ship.ProjectSettings().SetProjectDraft(4);
  Ship.ProjectSettings().SetProjectWaterRelativeDensity(1.025f);
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t i = 0; i < 20; ++i) {
      TNavoTank& t = *Ship.TankList().AddNewTank();
      const std::string x0 = std::to_string(5 * i), x1 = std::to_string(5 * i + 5);
      tanktest::AddPlainBox(t, x0.c_str(), x1.c_str(), "6", "10", "0", "10", side == 0 ? csPort : csStarboard, 0.95f);
    }
  Ship.Loading().HydrostaticsChanged();
  TNavoDamageStabilityPreferences& p = Ship.DamageStability().Preferences();
  p.SetDamagePenetration(2);
  p.SetDamageLength(10);
  p.SetAngles({0, 5, 10, 20, 30});
}

void Generation(benchmark::State& State) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  Barge(ship);
  std::string message;
  for (auto _ : State) ship.DamageStability().GenerateDamageCases(message);
  State.counters["port_cases"] = ship.DamageStability().NumberOfPortCases();
}
BENCHMARK(Generation)->Unit(benchmark::kMillisecond);

void Solve20Cases(benchmark::State& State) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  Barge(ship);
  TNavoDamageStability& d = ship.DamageStability();
  d.Preferences().SetUseSymmetricDamages(true);
  for (int32_t i = 0; i < 20; ++i) d.NewDamageCase(hhPort)->AddTank(ship.TankList().Tank(i));
  TNavoLoadCase* lc = ship.LoadCases().NewLoadCase();
  TNavoLoadCaseItem* w = lc->NewItem(ltFixed);
  w->SetWeight(8200);
  w->SetCentreOfGravity({50, 0, 6});
  d.AddLoadCase(lc);
  for (auto _ : State) {
    TNavoDamageReport report;
    TNavoTanks faulty;
    d.SolveDamageCases(hhPort, nullptr, report, faulty);
  }
}
BENCHMARK(Solve20Cases)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
