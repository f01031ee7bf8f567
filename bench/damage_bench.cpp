// The deterministic damage stability on the creased box barge L 100 × B 20 × D 10:
// generation of cases over 40 wing tanks (20 a side, 5 m long, penetration 2, length 10),
// and the solve of 20 port cases through one load case (Δ 8200 t, 5 heel angles). The
// probabilistic calculation on the same barge with two longitudinal bulkheads a side
// (|y| 3 and 6) and two decks (z 4 and 7): generation over 40 zones (4 b- and 4
// h-values), and the solve of the port cases of 10 zones (spans up to 3 zones) at three
// drafts on 1, 2, 4 … all threads with the speed-up, cases per second, the processor time
// over all threads, the time passes spend being prepared and at their end waiting for the
// last case, and the time from a cancel to the stop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <map>
#include <string>

#include "damage/damage_stability.h"
#include "damage/probabilistic/prob_solve_run.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "platform/system_services.h"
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

void ProbBarge(TNavoShip& Ship, int32_t Zones, int32_t MaxZones) {
  test::BuildCreasedBoxBarge(Ship, 100, 20, 10);
  Ship.ProjectSettings().SetProjectWaterRelativeDensity(1.025f);
  const float length = 100.0f / static_cast<float>(Zones);
  struct TPart {
    const char *Inside, *Outside;
    TNavoCompartmentSide Side;
  };
  const TPart parts[] = {{"6", "10", csPort}, {"3", "6", csPort}, {"6", "10", csStarboard},
                         {"3", "6", csStarboard}, {"0", "3", csCenter}};
  const std::pair<const char*, const char*> layers[] = {{"0", "4"}, {"4", "7"}, {"7", "10"}};
  for (int32_t z = 0; z < Zones; ++z) {
    const std::string x0 = std::to_string(length * z), x1 = std::to_string(length * (z + 1));
    for (const TPart& part : parts)
      for (const auto& [bottom, top] : layers)
        tanktest::AddPlainBox(*Ship.TankList().AddNewTank(), x0.c_str(), x1.c_str(), part.Inside, part.Outside, bottom,
                              top, part.Side, 0.95f);
  }
  Ship.Loading().HydrostaticsChanged();
  TNavoProbDamageStability& prob = Ship.ProbabilisticDamageStability();
  TNavoProbDamagePreferences& p = prob.Preferences();
  p.CalculationType = fcSOLAS2009;
  p.ZoneGenerationType = fzTank;
  p.MaxDamagedZones = MaxZones;
  p.IncludeMinorDamages = p.CalculateMinorDamages = false;
  const std::pair<TNavoProbDamDraftType, float> drafts[] = {{fdLightService, 2.5f}, {fdPartial, 3.4f}, {fdSummer, 4.0f}};
  for (const auto& [d, t] : drafts) {
    prob.DraftSettings(d).Draft = t;
    prob.DraftSettings(d).GM = 2.0f;
  }
}

void ProbGeneration40Zones(benchmark::State& State) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ProbBarge(ship, 40, 1000);
  TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
  for (auto _ : State) prob.BuildDamageCases();
  State.counters["port_cases"] = static_cast<double>(prob.Cases(hhPort).size());
  State.counters["port_zones"] = static_cast<double>(prob.Zones(hhPort).size());
}
BENCHMARK(ProbGeneration40Zones)->Unit(benchmark::kMillisecond);

// The solve's barge: zones along the length, damages spanning up to this many of them.
constexpr int32_t kSolveZones = 10, kSolveSpan = 3;

double Seconds(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

std::map<int64_t, double> gSolveSeconds;  // by threads

// The fastest of a few runs: the machine's other work only ever slows a run down.
constexpr int32_t kSolveRuns = 5;

// The end of a pass wakes the waiting thread at once; a short time-out would wake it on its
// own every few milliseconds, charging each run processor time by its length, so a run on
// fewer workers, which lasts longer, would seem to do more work.
constexpr int32_t kPassWaitMs = 1000;

void ProbSolve(benchmark::State& State) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ProbBarge(ship, kSolveZones, kSolveSpan);
  TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
  prob.BuildDamageCases();
  const auto threads = static_cast<unsigned>(State.range(0));
  TNavoProbSolveRun::TTimes times;
  int32_t solved = 0;
  double seconds = 0, processor = 0;
  for (auto _ : State) {
    seconds = 1e30;
    for (int32_t r = 0; r < kSolveRuns; ++r) {
      prob.ClearAllResults();
      const auto start = std::chrono::steady_clock::now();
      const std::clock_t cpu0 = std::clock();
      TNavoProbSolveRun run(prob, hhPort, dsAllDrafts, {threads, false});
      run.Start();
      while (run.Poll()) run.Wait(kPassWaitMs, false);
      const double s = Seconds(start);
      if (s < seconds) {
        seconds = s;
        processor = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
        times = run.Times();
      }
      solved = run.Outcome().Solved;
    }
    State.SetIterationTime(seconds);
  }
  gSolveSeconds[State.range(0)] = seconds;
  State.counters["cases"] = solved;
  State.counters["cases_per_s"] = solved / seconds;
  State.counters["cpu_s"] = processor;
  State.counters["prepare_s"] = times.Prepare;
  State.counters["end_of_pass_s"] = times.EndOfPass;
  if (gSolveSeconds.count(1) != 0) {
    State.counters["speedup"] = gSolveSeconds[1] / seconds;
    State.counters["speedup_per_thread"] = gSolveSeconds[1] / seconds / static_cast<double>(threads);
  }
}

void SolveThreads(benchmark::internal::Benchmark* B) {
  const int32_t all = std::max(1, ProcessorCount());
  for (int32_t n = 1; n < all; n *= 2) B->Arg(n);
  B->Arg(all);
}
BENCHMARK(ProbSolve)->Apply(SolveThreads)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void ProbCancelToStop(benchmark::State& State) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ProbBarge(ship, kSolveZones, kSolveSpan);
  TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
  prob.BuildDamageCases();
  const auto threads = static_cast<unsigned>(std::max(1, ProcessorCount()));
  double worst = 0;
  for (auto _ : State) {
    prob.ClearAllResults();
    TNavoProbSolveRun run(prob, hhPort, dsAllDrafts, {threads, false});
    run.Start();
    while (run.Poll() && run.Position() < static_cast<int32_t>(2 * threads)) run.Wait(5);
    const auto cancelled = std::chrono::steady_clock::now();
    run.Cancel();
    while (run.Poll()) run.Wait(1);
    const double s = Seconds(cancelled);
    State.SetIterationTime(s);
    worst = std::max(worst, s);
  }
  State.counters["worst_cancel_to_stop_s"] = worst;
}
BENCHMARK(ProbCancelToStop)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
