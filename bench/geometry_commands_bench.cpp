// The geometry commands on large nets, each as a user runs it (one undo step included):
//   BM_FairPoints        one fairing run over a 51 × 101 net (5,000 faces), whole-net mode;
//   BM_MirrorFaces       mirroring those 5,000 faces in the centre plane with "Connect";
//   BM_PointsFromMarkers 10,000 marker points against 10,000 control points, and
//   BM_PointsAllPairs    the same duplicate test done over all pairs, the reference the
//                        spatial hash is compared with (counter "pairs" of distance tests).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "model/marker.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace {

using navo::T3DCoordinate;

T3DCoordinate HullPoint(int I, int J) {
  const double angle = M_PI / 2 * J / 50.0;
  return {static_cast<float>(I * 0.2), static_cast<float>(3 * std::sin(angle) * (1 + 0.01 * std::sin(I * 0.3))),
          static_cast<float>(-3 * std::cos(angle))};
}

// A ship whose surface is a Rows × Cols net of one layer.
struct TNetModel {
  TNetModel(int Rows, int Cols) : edit(navo::TNavoEdit::OfShip(ship)) {
    navo::TNavoSubdivisionSurface& surface = ship.Surface();
    std::vector<std::vector<navo::TNavoSubdivisionControlPoint*>> grid(Rows);
    for (int i = 0; i < Rows; ++i)
      for (int j = 0; j < Cols; ++j) grid[i].push_back(surface.AddControlPoint(HullPoint(i, j)));
    for (int i = 1; i < Rows; ++i)
      for (int j = 1; j < Cols; ++j)
        surface.AddControlFace({grid[i - 1][j - 1], grid[i - 1][j], grid[i][j], grid[i][j - 1]}, true,
                               surface.ActiveLayer());
    surface.Initialize(1, 1, 1);
  }
  navo::ScopedHeadlessUi ui;
  navo::TNavoShip ship;
  navo::TNavoEdit& edit;
};

void BM_FairPoints(benchmark::State& State) {
  TNetModel model(101, 51);
  for (auto _ : State) model.edit.Modelling().Point_Fair();
  State.counters["faces"] = model.ship.Surface().NumberOfControlFaces();
}
BENCHMARK(BM_FairPoints)->Unit(benchmark::kMillisecond);

// A mirroring script for the commands: the plane y = 0, connected.
class TMirrorAnswers : public navo::TNavoEditDialogs {
 public:
  bool MirrorPlane(navo::T3DPlane& Plane, bool& Connect) override {
    Plane = navo::T3DPlane{0, 1, 0, 0};
    Connect = true;
    return true;
  }
};

void BM_MirrorFaces(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    auto model = std::make_unique<TNetModel>(101, 51);
    TMirrorAnswers answers;
    model->edit.SetDialogs(&answers);
    navo::TNavoSubdivisionSurface& surface = model->ship.Surface();
    for (int i = 0; i < surface.NumberOfControlFaces(); ++i) surface.GetControlFace(i)->SetSelected(true);
    State.ResumeTiming();
    model->edit.Modelling().Face_MirrorPlane();
    State.PauseTiming();
    model.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_MirrorFaces)->Unit(benchmark::kMillisecond);

void BM_PointsFromMarkers(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    auto model = std::make_unique<TNetModel>(100, 100);
    navo::TNavoMarker* marker = model->ship.NewMarker();
    for (int i = 0; i < 10000; ++i) marker->Curve().Add(T3DCoordinate{HullPoint(i / 100, i % 100).X + 0.05f, 5, 0});
    marker->SetSelected(true);
    State.ResumeTiming();
    model->edit.Modelling().Point_ExtractFromMarkers();
    State.PauseTiming();
    model.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_PointsFromMarkers)->Unit(benchmark::kMillisecond);

void BM_PointsAllPairs(benchmark::State& State) {
  std::vector<T3DCoordinate> existing, candidates;
  for (int i = 0; i < 10000; ++i) {
    existing.push_back(HullPoint(i / 100, i % 100));
    candidates.push_back(T3DCoordinate{existing.back().X + 0.05f, 5, 0});
  }
  for (auto _ : State) {
    std::vector<T3DCoordinate> taken = existing;
    for (const T3DCoordinate& p : candidates) {
      bool near = false;
      for (const T3DCoordinate& q : taken)
        if (navo::PointDistance(p, q) < 1e-4f) {
          near = true;
          break;
        }
      if (!near) taken.push_back(p);
    }
    benchmark::DoNotOptimize(taken.size());
  }
  State.counters["pairs"] = 10000.0 * 15000.0;
}
BENCHMARK(BM_PointsAllPairs)->Unit(benchmark::kMillisecond);

}  // namespace
