// The deterministic damage stability on the creased box barge L 100 × B 20 × D 10:
// generation of cases over 40 wing tanks (20 a side, 5 m long, penetration 2, length 10),
// and the solve of 20 port cases through one load case (Δ 8200 t, 5 heel angles). The
// probabilistic calculation on the same barge with two longitudinal bulkheads a side
// (|y| 3 and 6) and two decks (z 4 and 7): generation over 40 zones (4 b- and 4
// h-values), and the solve of the port cases of 10 zones (spans up to 3 zones) at three
// drafts on 1, 2, 4 … all threads with the speed-up, cases per second, the processor time
// over all threads, the time passes spend being prepared and at their end waiting for the
// last case, and the time from a cancel to the stop. The real ship: the same barge as a net
// of 4,704 faces (each side split 14 × 14, only the box edges creased, level 1) with 40
// zones of 15 tanks, empty void spaces that each damage floods, its port cases solved at
// three drafts on one thread: the processor time per solve beside the figure the engine
// took before it integrated the hull by its faces' moments. By default a share of the
// cases (--real_ship_cases=all: all 2,025; --real_ship_zones=N: N zones of 15 tanks along
// the same hull, for a profile of a few solves; --real_ship_span=N: damages spanning up to
// N zones); --real_ship_results=FILE writes every case's survival factor, equilibrium and
// levers and the attained index per draft, to compare two builds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "damage/damage_stability.h"
#include "damage/probabilistic/prob_solve_run.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "model/weight_group.h"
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

// Splits 0: the plain box of six faces.
void ProbBarge(TNavoShip& Ship, int32_t Zones, int32_t MaxZones, int32_t Splits = 0) {
  if (Splits > 0)
    test::BuildSplitBoxBarge(Ship, 100, 20, 10, Splits);
  else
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


// ---- the real ship ----

constexpr int32_t kShipZones = 40, kShipSplits = 14;
// Damages spanning up to this many zones: 2,025 port cases with all, fewer by default so
// a default run stays short.
constexpr int32_t kShipSpanAll = 6, kShipSpanDefault = 1;
// Processor milliseconds per solve (one case at one draft, one thread, its tanks flooded) of
// the engine that integrated every face at every position: the default share of the cases
// in Release on this machine at a load of 7.5, in the same run as today's engine (4.8).
constexpr double kTodayMsPerSolve = 18.3;

bool gAllShipCases = false;
int32_t gShipZones = kShipZones;
int32_t gShipSpan = 0;  // 0: by gAllShipCases
std::string gShipResults;

double LoadAverage() {
  double load = 0;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  return load;
}

void WriteShipResults(const TNavoProbDamageStability& Prob, const std::string& File) {
  std::ofstream out(File);
  char line[160];
  const std::pair<TNavoProbDamDraftType, const char*> drafts[] = {
      {fdLightService, "dl"}, {fdPartial, "dp"}, {fdSummer, "ds"}};
  for (const auto& [draft, name] : drafts) {
    std::snprintf(line, sizeof line, "A %s %.9g\n", name, Prob.CalculateAttainedIndex(hhPort, draft, 0));
    out << line;
    int32_t index = 0;
    for (const auto& c : Prob.Cases(hhPort)) {
      const TNavoProbDamageCaseSolution* s = c->GetSolution(draft, 0);
      ++index;
      if (s == nullptr) continue;
      std::snprintf(line, sizeof line, "case %s %d solved %d s %.9g draft %.9g trim %.9g heel %.9g\n", name, index,
                    s->Solved() ? 1 : 0, s->SFactor(), s->Draft(), s->Trim(), s->AngleOfHeel());
      out << line;
      for (const TNavoDamageStabilityData& r : s->Stabilitydata()) {
        std::snprintf(line, sizeof line, "  gz %.9g %.9g %.9g %.9g %.9g %.9g\n", r.Angle, r.Trim, r.Draft, r.GZ,
                      r.Displacement, r.WaterInflow);
        out << line;
      }
    }
  }
}

// Every tank an empty void space: a damage opens the tanks it reaches, which flood at the
// void spaces' damage permeability (a tank without a weight group takes none, and no water).
void TanksAsVoidSpaces(TNavoShip& Ship) {
  TNavoWeightGroup* voids = Ship.AddWeightGroup();
  voids->SetDescription("Void spaces");
  voids->SetWeightGroupType(pdVoid);
  for (int32_t i = 0; i < Ship.TankList().NumberOfTanks(); ++i)
    Ship.TankList().Tank(i)->SetWeightGroupIndex(voids->WeightGroupindex());
}

void RealShipSolve(benchmark::State& State) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  ProbBarge(ship, gShipZones, gShipSpan > 0 ? gShipSpan : (gAllShipCases ? kShipSpanAll : kShipSpanDefault),
            kShipSplits);
  TanksAsVoidSpaces(ship);
  TNavoProbDamageStability& prob = ship.ProbabilisticDamageStability();
  prob.BuildDamageCases();
  int32_t solved = 0;
  double processor = 0, load = 0;
  for (auto _ : State) {
    prob.ClearAllResults();
    load = LoadAverage();
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpu0 = std::clock();
    TNavoProbSolveRun run(prob, hhPort, dsAllDrafts, {1, false});
    run.Start();
    while (run.Poll()) run.Wait(kPassWaitMs, false);
    processor = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    State.SetIterationTime(Seconds(start));
    solved = run.Outcome().Solved;
  }
  if (!gShipResults.empty()) WriteShipResults(prob, gShipResults);
  const double perSolve = solved > 0 ? 1000.0 * processor / solved : 0.0;
  State.counters["faces"] = 4.0 * 6 * kShipSplits * kShipSplits;
  State.counters["port_cases"] = static_cast<double>(prob.Cases(hhPort).size());
  State.counters["solves"] = solved;
  State.counters["cpu_ms_per_solve"] = perSolve;
  State.counters["today_cpu_ms_per_solve"] = kTodayMsPerSolve;
  if (kTodayMsPerSolve > 0) State.counters["of_today"] = perSolve / kTodayMsPerSolve;
  State.counters["load"] = load;
}
BENCHMARK(RealShipSolve)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  // This program's own options, taken out before the benchmark library reads the rest.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const char* results = "--real_ship_results=";
    const char* zones = "--real_ship_zones=";
    const char* span = "--real_ship_span=";
    if (std::strcmp(argv[i], "--real_ship_cases=all") == 0)
      gAllShipCases = true;
    else if (std::strncmp(argv[i], zones, std::strlen(zones)) == 0)
      gShipZones = std::max(1, std::atoi(argv[i] + std::strlen(zones)));
    else if (std::strncmp(argv[i], span, std::strlen(span)) == 0)
      gShipSpan = std::max(1, std::atoi(argv[i] + std::strlen(span)));
    else if (std::strncmp(argv[i], results, std::strlen(results)) == 0)
      gShipResults = argv[i] + std::strlen(results);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
