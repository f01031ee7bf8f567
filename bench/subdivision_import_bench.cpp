// Building a control net from many coordinates: every point goes through the surface's
// point lookup (AddControlPoint), which finds a point already there or adds a new one.
//   BM_VRMLImport/N   LoadVRMLFile of one face set of N points (a square grid, one
//                     quadrilateral per cell) from a reader that hands the set over;
//   BM_ImportGrid/N   ImportGrid of an N × N grid;
//   BM_AddControlFaces/N   AddControlFace from the four coordinates of each cell of an
//                     N × N grid.
// Counters: "points" made, "us_per_point" the time per point, which stays flat as N
// grows while the lookup stays valid between additions (it grew with N while every
// addition made the lookup be built again).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/subdivision/vrml_nodes.h"
#include "support/scratch_folder.h"

namespace {

using navo::T3DCoordinate;

T3DCoordinate GridPoint(int I, int J) {
  return {static_cast<float>(I) * 0.1f, static_cast<float>(J) * 0.1f,
          static_cast<float>(0.5 * std::sin(I * 0.05) * std::cos(J * 0.04))};
}

// One face set: a Side × Side grid of points, one quadrilateral per cell. Made once per
// size, outside the timed import, as a reader would have parsed it.
struct TGridSet {
  navo::TVRMLCoordinate3 Node;
  navo::TVRMLIndexedFaceSet Set;
};

TGridSet& GridSet(int Side) {
  static TGridSet grid;
  if (grid.Node.Count() != Side * Side) {
    grid = TGridSet{};
    for (int j = 0; j < Side; ++j)
      for (int i = 0; i < Side; ++i) grid.Node.Points.push_back(GridPoint(i, j));
    for (int j = 0; j + 1 < Side; ++j) {
      for (int i = 0; i + 1 < Side; ++i) {
        const int a = j * Side + i;
        grid.Set.Faces.push_back({a, a + 1, a + Side + 1, a + Side});
      }
    }
  }
  grid.Set.Coordinates = &grid.Node;
  return grid;
}

// A reader that hands over the grid's face set.
class TGridVRML : public navo::TVRMLList {
 public:
  explicit TGridVRML(TGridSet& Grid) : FGrid(Grid) {}
  void LoadFromFile(const std::string&) override {}
  std::unique_ptr<navo::TFasterList> ExtractFaceSetData() override {
    auto list = std::make_unique<navo::TFasterList>();
    list->Add(&FGrid.Set);
    return list;
  }

 private:
  TGridSet& FGrid;
};

// The import asks for a file that exists; the reader ignores it. It lies in a folder of
// this run's own, removed at the end of the run.
const std::string& AnyFile() {
  static const navo::test::ScratchFolder folder("navo_import_bench");
  static const std::string path = [] {
    const std::string p = folder.File("grid.wrl");
    std::ofstream(p) << "#VRML V1.0 ascii\n";
    return p;
  }();
  return path;
}

// Times the job once per iteration and reports the points made and the time per point.
template <class Job>
void Run(benchmark::State& state, Job&& Make) {
  int points = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    points = Make();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(points);
  }
  state.counters["points"] = points;
  state.counters["us_per_point"] = 1e6 * seconds / (static_cast<double>(points) * state.iterations());
}

void BM_VRMLImport(benchmark::State& state) {
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
  TGridSet& grid = GridSet(side);
  navo::SetVRMLReaderFactory([&grid] { return std::make_unique<TGridVRML>(grid); });
  Run(state, [] {
    navo::TNavoSubdivisionSurface surface;
    surface.LoadVRMLFile(AnyFile());
    return surface.NumberOfControlPoints();
  });
  navo::SetVRMLReaderFactory({});
}
BENCHMARK(BM_VRMLImport)->Arg(10000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportGrid(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  navo::TNavoCoordinateGrid grid(side);
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) grid[j].push_back(GridPoint(i, j));
  Run(state, [&] {
    navo::TNavoSubdivisionSurface surface;
    surface.ImportGrid(grid, side, side, surface.ActiveLayer(), false, false, false);
    return surface.NumberOfControlPoints();
  });
}
BENCHMARK(BM_ImportGrid)->Arg(50)->Arg(100)->Arg(548)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AddControlFaces(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  Run(state, [side] {
    navo::TNavoSubdivisionSurface surface;
    for (int j = 0; j + 1 < side; ++j) {
      for (int i = 0; i + 1 < side; ++i) {
        surface.AddControlFace({GridPoint(i, j), GridPoint(i + 1, j), GridPoint(i + 1, j + 1), GridPoint(i, j + 1)},
                               4);
      }
    }
    return surface.NumberOfControlPoints();
  });
}
BENCHMARK(BM_AddControlFaces)->Arg(100)->Arg(548)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
