// Mesh: building a closed mesh of 200,000 triangles face by face through the coordinate
// AddFace (every corner goes through the merging search of AddPoint), then its volume.
//
// BuildFaceByFace: the whole build, then one Rebuild (orientation and volume). The goal
// is well under a second; the merging search is indexed by grid cells, where the plain
// search walks every open edge for each corner.
// Volume: MeshProperties (volume, area and both centres) against CGAL's
// Polygon_mesh_processing::volume on the same triangles; the counter "cgal_vs_ours" is
// CGAL's time divided by ours. "rebuild_ms" is a whole Rebuild (closedness, outward
// orientation by flood fill, cached volume).
#include <benchmark/benchmark.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Surface_mesh.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "geometry/mesh/poly_mesh.h"

namespace {

using navo::T3DCoordinate;
using navo::TNavoPolyMesh;

constexpr int kAround = 400;  // 400 × 250 quads, two triangles each: 200,000
constexpr int kAcross = 250;

struct TTorus {
  std::vector<T3DCoordinate> Points;
  std::vector<std::array<int, 3>> Triangles;
};

const TTorus& Torus() {
  static const TTorus torus = [] {
    TTorus t;
    for (int i = 0; i < kAround; ++i)
      for (int j = 0; j < kAcross; ++j) {
        const double u = 2 * M_PI * i / kAround, v = 2 * M_PI * j / kAcross;
        t.Points.push_back({static_cast<float>((3 + std::cos(v)) * std::cos(u)),
                            static_cast<float>((3 + std::cos(v)) * std::sin(u)), static_cast<float>(std::sin(v))});
      }
    const auto at = [](int i, int j) { return (i % kAround) * kAcross + (j % kAcross); };
    for (int i = 0; i < kAround; ++i)
      for (int j = 0; j < kAcross; ++j) {
        t.Triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
        t.Triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
      }
    return t;
  }();
  return torus;
}

void Build(TNavoPolyMesh& Mesh) {
  const TTorus& t = Torus();
  T3DCoordinate corners[3];
  for (const auto& tri : t.Triangles) {
    for (int k = 0; k < 3; ++k) corners[k] = t.Points[tri[k]];
    Mesh.AddFace(corners, 3);
  }
}

void BuildFaceByFace(benchmark::State& State) {
  for (auto _ : State) {
    TNavoPolyMesh mesh;
    Build(mesh);
    benchmark::DoNotOptimize(mesh.MaxVolume());
    if (mesh.NumberOfPoints() != kAround * kAcross || !mesh.Closed()) State.SkipWithError("wrong mesh");
  }
  State.counters["triangles"] = static_cast<double>(Torus().Triangles.size());
}
BENCHMARK(BuildFaceByFace)->Unit(benchmark::kMillisecond)->Iterations(3);

void Volume(benchmark::State& State) {
  TNavoPolyMesh mesh;
  Build(mesh);
  using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
  CGAL::Surface_mesh<Kernel::Point_3> reference;
  std::vector<CGAL::Surface_mesh<Kernel::Point_3>::Vertex_index> vertices;
  for (const T3DCoordinate& p : Torus().Points) vertices.push_back(reference.add_vertex({p.X, p.Y, p.Z}));
  for (const auto& tri : Torus().Triangles) reference.add_face(vertices[tri[0]], vertices[tri[1]], vertices[tri[2]]);
  double ours = 0, theirs = 0, rebuild = 0, cgalVolume = 0, ourVolume = 0;
  for (auto _ : State) {
    auto t0 = std::chrono::steady_clock::now();
    ourVolume = mesh.MeshProperties().Volume;
    auto t1 = std::chrono::steady_clock::now();
    cgalVolume = CGAL::Polygon_mesh_processing::volume(reference);
    auto t2 = std::chrono::steady_clock::now();
    mesh.Rebuild();
    benchmark::DoNotOptimize(mesh.MaxVolume());
    auto t3 = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    theirs += std::chrono::duration<double>(t2 - t1).count();
    rebuild += std::chrono::duration<double>(t3 - t2).count();
  }
  State.counters["cgal_vs_ours"] = theirs / ours;
  State.counters["rebuild_ms"] = 1000 * rebuild / static_cast<double>(State.iterations());
  State.counters["relative_difference"] = std::fabs(ourVolume - cgalVolume) / cgalVolume;
}
BENCHMARK(Volume)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
