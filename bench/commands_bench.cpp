// Whole-model commands on large nets: the model check of a closed net of about 100,000
// faces with every tenth face turned against its neighbours, the model record every save
// and undo step writes of that net, and one iteration of Lackenby's transformation (82
// station cuts) on a barge of 5,000 faces, and the tank geometry comparison of 50 tanks
// against that barge.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/edit/hullform_transformation.h"
#include "commands/model_check.h"
#include "commands/tanks/tank_commands.h"
#include "foundation/file_buffer.h"
#include "ship/ship.h"
#include "ship/tank_list.h"
#include "tanks/tank_fixtures.h"

namespace {

using namespace navo;

// A closed tube of N × M quadrilaterals around the x axis, capped by two N-gons.
void BuildTube(TNavoShip& Ship, int32_t N, int32_t M) {
  TNavoSubdivisionSurface& s = Ship.Surface();
  std::vector<TNavoSubdivisionControlPoint*> p;
  for (int32_t j = 0; j <= M; ++j)
    for (int32_t i = 0; i < N; ++i) {
      const double a = 2 * M_PI * i / N;
      p.push_back(s.AddControlPoint(T3DCoordinate{static_cast<float>(j), static_cast<float>(5 * std::cos(a)),
                                                  static_cast<float>(5 + 5 * std::sin(a))}));
    }
  const auto at = [&](int32_t I, int32_t J) { return p[J * N + (I % N)]; };
  for (int32_t j = 0; j < M; ++j)
    for (int32_t i = 0; i < N; ++i) s.AddControlFace({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, true);
  std::vector<TNavoSubdivisionControlPoint*> aft, fore;
  for (int32_t i = 0; i < N; ++i) {
    aft.push_back(at(N - i, 0));
    fore.push_back(at(i, M));
  }
  s.AddControlFace(aft, true);
  s.AddControlFace(fore, true);
  s.Initialize(1, 1, 1);
}

void BM_ModelCheck100000Faces(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    TNavoShip ship;
    TNavoEdit& edit = TNavoEdit::OfShip(ship);
    ship.Preferences().FAutoBackup = false;
    BuildTube(ship, 200, 500);
    for (int32_t i = 0; i < ship.Surface().NumberOfControlFaces(); i += 10) ship.Surface().GetControlFace(i)->FlipNormal();
    State.ResumeTiming();
    benchmark::DoNotOptimize(Model_Check(edit, false));
  }
}
BENCHMARK(BM_ModelCheck100000Faces)->Unit(benchmark::kMillisecond);

// The record of the whole model, as a save or an undo snapshot writes it.
void BM_ModelRecord100000Faces(benchmark::State& State) {
  TNavoShip ship;
  TNavoEdit::OfShip(ship);
  BuildTube(ship, 200, 500);
  State.counters["faces"] = ship.Surface().NumberOfControlFaces();
  for (auto _ : State) {
    TNavoFileBuffer record;
    ship.SaveBinary(record);
    benchmark::DoNotOptimize(record.Count());
  }
}
BENCHMARK(BM_ModelRecord100000Faces)->Unit(benchmark::kMillisecond);

// A wall-sided barge of 501 stations and 10 faces per station interval, parabolic in plan.
void BuildBarge(TNavoShip& Ship) {
  TNavoSubdivisionSurface& s = Ship.Surface();
  constexpr int32_t kStations = 501, kRows = 10;
  std::vector<std::vector<TNavoSubdivisionControlPoint*>> rows(kStations);
  for (int32_t i = 0; i < kStations; ++i) {
    const float x = 100.0f * i / (kStations - 1);
    const float t = (x - 50) / 50;
    const float b = std::max(0.05f, 10 * (1 - t * t));
    for (int32_t r = 0; r <= kRows; ++r) {
      const float f = static_cast<float>(r) / kRows;
      const T3DCoordinate p = f <= 0.5f ? T3DCoordinate{x, 2 * f * b, 0} : T3DCoordinate{x, b, (2 * f - 1) * 10};
      rows[i].push_back(s.AddControlPoint(p));
    }
  }
  for (int32_t i = 0; i + 1 < kStations; ++i)
    for (int32_t r = 0; r < kRows; ++r)
      s.AddControlFace({rows[i][r], rows[i + 1][r], rows[i + 1][r + 1], rows[i][r + 1]}, true);
  s.Initialize(1, 1, 1);
  // Half a hull: its mirror closes it for the hydrostatics, which measure the volume.
  s.GetLayer(0)->SetSymmetric(true);
  s.GetLayer(0)->SetUseInHydrostatics(true);
  TNavoProjectSettings& settings = Ship.ProjectSettings();
  settings.SetProjectLength(100);
  settings.SetProjectBeam(20);
  settings.SetProjectDraft(5);
}

void BM_LackenbyIteration5000Faces(benchmark::State& State) {
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  BuildBarge(ship);
  Model_Check(edit, false);  // the normals outward
  TNavoHullformTransformation transformation(ship);
  const auto current = transformation.Evaluate();
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (const auto& p : ship.Surface().ControlPoints()) points.push_back(p.get());
  State.counters["faces"] = ship.Surface().NumberOfControlFaces();
  for (auto _ : State) {
    // One iteration that moves the points: the cuts, the integration and the move.
    benchmark::DoNotOptimize(transformation.TransformLackenby(points, current.Volume * 1.001f, current.LCB, 1));
  }
}
BENCHMARK(BM_LackenbyIteration5000Faces)->Unit(benchmark::kMillisecond);

// Fifty tanks of 2 m across the barge, each a port and a starboard box: the hull's and
// the tanks' sectional areas sampled and integrated slice by slice.
void BM_TankComparison50Tanks5000Faces(benchmark::State& State) {
  TNavoShip ship;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  BuildBarge(ship);
  for (int32_t i = 0; i < 50; ++i) {
    TNavoTank* tank = ship.TankList().AddNewTank();
    const std::string aft = std::to_string(2 * i), forward = std::to_string(2 * i + 2);
    for (const TNavoCompartmentSide side : {csPort, csStarboard})
      tanktest::AddPlainBox(*tank, aft.c_str(), forward.c_str(), "0", "8", "0", "8", side, 1.0f);
  }
  size_t slices = 0, samples = 0;
  for (auto _ : State) {
    const TNavoTankComparison comparison = edit.Tanks().Tank_CompareSlices();
    slices = comparison.Slices.size();
    samples = comparison.Samples.size();
    benchmark::DoNotOptimize(comparison.Slices.data());
  }
  State.counters["faces"] = ship.Surface().NumberOfControlFaces();
  State.counters["slices"] = static_cast<double>(slices);
  State.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_TankComparison50Tanks5000Faces)->Unit(benchmark::kMillisecond);

}  // namespace
