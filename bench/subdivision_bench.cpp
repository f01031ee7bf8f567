// Refinement of a control net of 5,041 quadrilaterals (a wavy 71 × 71 grid) to levels 3
// and 4: our surface's rebuild against OpenSubdiv's topology refinement plus
// PrimvarRefiner interpolation of the positions, both from the control net each time.
// Counters: "osd_ms" is OpenSubdiv's time for the same job measured in the same run,
// "ratio" our time divided by it (below 2 meets the goal), "osd_heap_MB" the heap
// OpenSubdiv holds once refined (mallinfo2; our elements come from pools that it does
// not see), "maxrss_MB" the process's peak resident size so far (run one benchmark
// alone with --benchmark_filter for a figure of its own), "ours_maxrss_MB" the same
// taken after our rebuilds and before OpenSubdiv's runs add their own peak to it.
// Our rebuild keeps its element pools and working tables from one run to the next;
// OpenSubdiv's allocations come from the C library afresh, and how much of its time goes
// to faulting in new pages depends on the heap's state. To compare the work alone, let
// the C library keep freed memory for both:
//   GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=1073741824
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <opensubdiv/far/primvarRefiner.h>
#include <opensubdiv/far/topologyDescriptor.h>
#include <opensubdiv/far/topologyRefinerFactory.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/subdivision/subdivision_surface.h"

namespace {

using namespace OpenSubdiv;
constexpr int kCells = 71;

struct TNet {
  std::vector<navo::T3DCoordinate> Points;
  std::vector<int> Counts, Indices;
};

const TNet& Net() {
  static const TNet net = [] {
    TNet n;
    for (int j = 0; j <= kCells; ++j) {
      for (int i = 0; i <= kCells; ++i) {
        n.Points.push_back({static_cast<float>(i), static_cast<float>(j),
                            static_cast<float>(3 * std::sin(i * 0.2) * std::cos(j * 0.15))});
      }
    }
    for (int j = 0; j < kCells; ++j) {
      for (int i = 0; i < kCells; ++i) {
        const int a = j * (kCells + 1) + i;
        n.Counts.push_back(4);
        n.Indices.insert(n.Indices.end(), {a, a + 1, a + kCells + 2, a + kCells + 1});
      }
    }
    return n;
  }();
  return net;
}

std::unique_ptr<navo::TNavoSubdivisionSurface> OurSurface() {
  auto s = std::make_unique<navo::TNavoSubdivisionSurface>();
  std::vector<navo::TNavoSubdivisionControlPoint*> points;
  for (const auto& p : Net().Points) {
    points.push_back(s->AddControlPoint());
    points.back()->SetCoordinateDirect(p);
  }
  for (size_t f = 0; f < Net().Counts.size(); ++f) {
    std::vector<navo::TNavoSubdivisionControlPoint*> corners;
    for (int k = 0; k < 4; ++k) corners.push_back(points[Net().Indices[4 * f + k]]);
    s->AddControlFace(corners, true, nullptr);
  }
  s->SetSubdivisionMode(navo::fmCatmullClark);
  s->ProjectToLimitSurface = false;
  return s;
}

struct TOsdVertex {
  float X, Y, Z;
  void Clear(void* = nullptr) { X = Y = Z = 0; }
  void AddWithWeight(const TOsdVertex& V, float W) {
    X += W * V.X;
    Y += W * V.Y;
    Z += W * V.Z;
  }
};

struct TOsdResult {
  std::unique_ptr<Far::TopologyRefiner> Refiner;
  std::vector<TOsdVertex> Vertices;
};

TOsdResult OsdRefine(int Level) {
  Far::TopologyDescriptor desc;
  desc.numVertices = static_cast<int>(Net().Points.size());
  desc.numFaces = static_cast<int>(Net().Counts.size());
  desc.numVertsPerFace = Net().Counts.data();
  desc.vertIndicesPerFace = Net().Indices.data();
  Sdc::Options options;
  options.SetVtxBoundaryInterpolation(Sdc::Options::VTX_BOUNDARY_EDGE_AND_CORNER);
  TOsdResult r;
  r.Refiner.reset(Far::TopologyRefinerFactory<Far::TopologyDescriptor>::Create(
      desc, Far::TopologyRefinerFactory<Far::TopologyDescriptor>::Options(Sdc::SCHEME_CATMARK, options)));
  r.Refiner->RefineUniform(Far::TopologyRefiner::UniformOptions(Level));
  r.Vertices.resize(r.Refiner->GetNumVerticesTotal());
  for (size_t i = 0; i < Net().Points.size(); ++i) {
    r.Vertices[i] = TOsdVertex{Net().Points[i].X, Net().Points[i].Y, Net().Points[i].Z};
  }
  Far::PrimvarRefiner primvar(*r.Refiner);
  TOsdVertex* src = r.Vertices.data();
  for (int level = 1; level <= Level; ++level) {
    TOsdVertex* dst = src + r.Refiner->GetLevel(level - 1).GetNumVertices();
    primvar.Interpolate(level, src, dst);
    src = dst;
  }
  return r;
}

double HeapMB() { return mallinfo2().uordblks / 1048576.0; }

double MaxRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void BM_SubdivisionRebuild(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  auto surface = OurSurface();
  surface->SetDesiredSubdivisionLevel(level);
  for (auto _ : state) {
    surface->SetBuild(false);
    surface->Rebuild();
    benchmark::DoNotOptimize(surface->NumberOfFaces());
  }
  const double ourMaxRss = MaxRssMB();
  surface->SetBuild(false);
  const double before = HeapMB();
  // OpenSubdiv's time for the same job, in this run.
  const int runs = static_cast<int>(std::max<int64_t>(1, state.iterations()));
  double osdHeap = 0.0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    TOsdResult r = OsdRefine(level);
    benchmark::DoNotOptimize(r.Vertices.back());
    if (i == 0) osdHeap = HeapMB() - before;
  }
  const double osdMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / runs;
  // Our time per iteration, measured the same way.
  const auto ourStart = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) {
    surface->SetBuild(false);
    surface->Rebuild();
  }
  const double ourMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ourStart).count() / runs;
  state.counters["faces"] = surface->NumberOfFaces();
  state.counters["osd_ms"] = osdMs;
  state.counters["ours_ms"] = ourMs;
  state.counters["ratio"] = ourMs / osdMs;
  state.counters["osd_heap_MB"] = osdHeap;
  state.counters["maxrss_MB"] = MaxRssMB();
  state.counters["ours_maxrss_MB"] = ourMaxRss;
}
BENCHMARK(BM_SubdivisionRebuild)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenSubdivRefine(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TOsdResult r = OsdRefine(level);
    benchmark::DoNotOptimize(r.Vertices.back());
  }
  state.counters["maxrss_MB"] = MaxRssMB();
}
BENCHMARK(BM_OpenSubdivRefine)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
