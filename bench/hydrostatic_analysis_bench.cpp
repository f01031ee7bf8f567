// The hydrostatic analysis windows' calculations on the creased box barge L 100 x B 20 x
// D 10: the upright table of 1000 draughts, the cross curves of 10 displacements at 19
// angles, one inclined update (balance at 10° and the hydrostatics at it) and the 76
// positions of the wave animation.
#include <benchmark/benchmark.h>

#include <vector>

#include "ship/hydrostatics/cross_curves.h"
#include "ship/hydrostatics/inclined_hydrostatics.h"
#include "commands/analysis/upright_hydrostatics_report.h"
#include "ship/hydrostatics/wave_animation.h"
#include "ship/ship.h"
#include "support/box_hull.h"

namespace {

using namespace navo;

void Barge(TNavoShip& Ship) {
  test::BuildCreasedBoxBarge(Ship, 100, 20, 10);
  Ship.ProjectSettings().SetProjectDraft(4);
  Ship.ProjectSettings().SetProjectWaterRelativeDensity(1.025f);
  Ship.ProjectSettings().FMainparticularsHasBeenset = true;
}

void BM_UprightTable1000Draughts(benchmark::State& State) {
  TNavoShip ship;
  Barge(ship);
  std::vector<float> drafts;
  for (int i = 0; i < 1000; ++i) drafts.push_back(0.01f + 0.0099f * static_cast<float>(i));
  for (auto _ : State) {
    TNavoUprightHydrostatics result;
    CalculateUprightHydrostatics(ship, drafts, 0.0f, result);
    benchmark::DoNotOptimize(result.Rows.data());
  }
}
BENCHMARK(BM_UprightTable1000Draughts)->Unit(benchmark::kMillisecond);

void BM_CrossCurves10By19(benchmark::State& State) {
  TNavoShip ship;
  Barge(ship);
  TNavoCrossCurvesRequest request;
  for (int i = 1; i <= 10; ++i) request.Displacements.push_back(1000.0f * static_cast<float>(i));
  for (int i = 0; i < 19; ++i) request.Angles.push_back(5.0f * static_cast<float>(i));
  request.Trims = {0};
  for (auto _ : State) {
    std::vector<TNavoCrossCurvesTrim> result;
    CalculateCrossCurves(ship, request, result);
    benchmark::DoNotOptimize(result.data());
  }
}
BENCHMARK(BM_CrossCurves10By19)->Unit(benchmark::kMillisecond);

void BM_InclinedUpdate(benchmark::State& State) {
  TNavoShip ship;
  Barge(ship);
  TNavoInclinedHydrostatics inclined(ship);
  for (auto _ : State) benchmark::DoNotOptimize(inclined.Update(10, 8200, 0));
}
BENCHMARK(BM_InclinedUpdate)->Unit(benchmark::kMillisecond);

void BM_WaveAnimation76Positions(benchmark::State& State) {
  TNavoShip ship;
  Barge(ship);
  TNavoWaveAnimationInput input;
  input.Displacement = 8200;
  input.WaveLength = 100;
  input.WaveHeight = 2;
  input.LCG = 50;
  input.VCG = 2;
  for (auto _ : State) {
    std::vector<TAnimateRecord> records;
    CalculateWaveAnimation(ship, input, records);
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(BM_WaveAnimation76Positions)->Unit(benchmark::kMillisecond);

}  // namespace
