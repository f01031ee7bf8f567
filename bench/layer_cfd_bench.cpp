// The layer and CFD-mesh tools on large nets:
//   BM_AutoGroup   grouping a 50,000-face net creased into strips (the flood keeps its
//                  own stack, so a net of any size leaves the call stack alone);
//   BM_CFDRebuild  a 500 × 500 station mesh of a 5,000-face hull.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "commands/edit.h"
#include "commands/edit/modelling_commands.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "model/cfd_mesh.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace {

using navo::T3DCoordinate;

// A ship whose surface is a Rows × Cols net, the half of a round hull, every 50th row creased.
struct TLayerNet {
  TLayerNet(int Rows, int Cols) : edit(navo::TNavoEdit::OfShip(ship)) {
    navo::TNavoSubdivisionSurface& surface = ship.Surface();
    std::vector<std::vector<navo::TNavoSubdivisionControlPoint*>> grid(Rows);
    for (int i = 0; i < Rows; ++i)
      for (int j = 0; j < Cols; ++j) {
        const double angle = M_PI / 2 * j / (Cols - 1);
        grid[i].push_back(surface.AddControlPoint(T3DCoordinate{
            static_cast<float>(i * 0.1), static_cast<float>(3 * std::sin(angle)), static_cast<float>(-3 * std::cos(angle))}));
      }
    for (int i = 1; i < Rows; ++i)
      for (int j = 1; j < Cols; ++j)
        surface.AddControlFace({grid[i - 1][j - 1], grid[i - 1][j], grid[i][j], grid[i][j - 1]}, true,
                               surface.ActiveLayer());
    surface.Initialize(1, 1, 1);
    for (int i = 50; i < Rows - 1; i += 50)
      for (int j = 1; j < Cols; ++j) surface.EdgeExists(grid[i][j - 1], grid[i][j])->SetCrease(true);
  }
  navo::ScopedHeadlessUi ui;
  navo::TNavoShip ship;
  navo::TNavoEdit& edit;
};

void BM_AutoGroup(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    TLayerNet net(501, 101);
    State.ResumeTiming();
    net.edit.Modelling().Layer_AutoGroup();
    State.counters["layers"] = net.ship.Surface().NumberOfLayers();
    State.counters["faces"] = net.ship.Surface().NumberOfControlFaces();
  }
}
BENCHMARK(BM_AutoGroup)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CFDRebuild(benchmark::State& State) {
  TLayerNet net(101, 51);
  navo::TNavoCFDMesh* mesh = net.edit.Modelling().CFDMesh_New();
  mesh->SetMethod(navo::mmStations);
  mesh->SetAftLocation(0.5f);
  mesh->SetForwardLocation(9.5f);
  mesh->SetColCount(500);
  mesh->SetRowCount(500);
  for (auto _ : State) benchmark::DoNotOptimize(mesh->Rebuild());
  State.counters["panels"] = mesh->Surface().NumberOfFaces();
  State.counters["hull faces"] = net.ship.Surface().NumberOfControlFaces();
}
BENCHMARK(BM_CFDRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
