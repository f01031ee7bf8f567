// Curves: plane crossings of a long spline, and chaining many pieces into curves.
//
// IntersectPlane: a spline of 1,000 points cut by 1,000 planes. The counter "vs_scipy"
// is the time scipy takes for the same crossings (the roots of the cubic spline of the
// plane distance, CubicSpline(...).roots(), timed inside Python) divided by ours.
//
// Chaining: 10,000 pieces, shuffled and some reversed, from one curve and from 50 curves,
// joined through the end-point grid and by the full scan that restarts after each join.
// The counter "scan_vs_index" is the scan's time divided by the grid's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/faster_list.h"
#include "geometry/curves/chaining.h"
#include "geometry/curves/spline.h"
#include "support/scratch_folder.h"

namespace {

using navo::T3DCoordinate;
using navo::T3DPlane;
using navo::TNavoSpline;

constexpr int kSplinePoints = 1000;
constexpr int kPlanes = 1000;
constexpr int kPieces = 10000;

// A wavy curve of 1,000 points along X.
std::unique_ptr<TNavoSpline> LongSpline() {
  auto spline = std::make_unique<TNavoSpline>();
  for (int i = 0; i < kSplinePoints; ++i) {
    const float x = 0.1f * i;
    spline->Add({x, 3.0f * std::sin(0.05f * i), 2.0f * std::cos(0.031f * i)});
  }
  spline->Rebuild();
  return spline;
}

std::vector<T3DPlane> Planes() {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<T3DPlane> planes;
  for (int i = 0; i < kPlanes; ++i) {
    // Mostly across the curve (stations), tilted at random.
    const float a = 1.0f, b = 0.3f * unit(random), c = 0.3f * unit(random);
    planes.push_back({a, b, c, -(0.1f * kSplinePoints / 2.0f + 45.0f * unit(random))});
  }
  return planes;
}

// Seconds scipy needs for the same crossings, or a negative value when it cannot run.
double ScipySeconds(TNavoSpline& Spline, const std::vector<T3DPlane>& Planes, int& Crossings) {
  // A folder of this run's own, removed on return: runs side by side never share files.
  const navo::test::ScratchFolder folder("navo_curves_bench");
  const auto input = folder.Path() / "input.txt";
  const auto script = folder.Path() / "crossings.py";
  {
    std::ofstream out(input);
    out.precision(9);
    for (int i = 0; i < Spline.NumberOfPoints(); ++i) {
      const T3DCoordinate P = Spline.Points(i);
      out << Spline.Parameter(i) << " " << P.X << " " << P.Y << " " << P.Z << "\n";
    }
    out << "planes\n";
    for (const T3DPlane& p : Planes) out << p.a << " " << p.b << " " << p.c << " " << p.d << "\n";
  }
  {
    std::ofstream out(script);
    out << "import sys, time\n"
           "import numpy as np\n"
           "from scipy.interpolate import CubicSpline\n"
           "lines = open(sys.argv[1]).read().split('\\n')\n"
           "k = lines.index('planes')\n"
           "pts = np.array([list(map(float, l.split())) for l in lines[:k]])\n"
           "planes = [list(map(float, l.split())) for l in lines[k + 1:] if l.strip()]\n"
           "t, xyz = pts[:, 0], pts[:, 1:]\n"
           "start = time.perf_counter()\n"
           "n = 0\n"
           "for a, b, c, d in planes:\n"
           "    s = CubicSpline(t, xyz @ np.array([a, b, c]) + d, bc_type='natural')\n"
           "    n += len(s.roots(extrapolate=False))\n"
           "print(time.perf_counter() - start, n)\n";
  }
  const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + input.string() + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  double seconds = -1.0;
  Crossings = 0;
  if (pipe != nullptr) {
    if (std::fscanf(pipe, "%lf %d", &seconds, &Crossings) != 2) seconds = -1.0;
    ::pclose(pipe);
  }
  return seconds;
}

void BM_IntersectPlane(benchmark::State& state) {
  auto spline = LongSpline();
  spline->SetFragments(10000);  // about ten samples per span
  const std::vector<T3DPlane> planes = Planes();
  int64_t crossings = 0;
  const auto start = std::chrono::steady_clock::now();
  int64_t rounds = 0;
  for (auto _ : state) {
    crossings = 0;
    for (const T3DPlane& plane : planes) {
      navo::TNavoIntersectionData output;
      spline->IntersectPlane(plane, output);
      crossings += output.NumberOfIntersections;
    }
    ++rounds;
  }
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
  state.counters["crossings"] = double(crossings);
  int scipyCrossings = 0;
  const double scipy = ScipySeconds(*spline, planes, scipyCrossings);
  if (scipy > 0.0) {
    state.counters["vs_scipy"] = scipy / ours;
    state.counters["scipy_crossings"] = scipyCrossings;
  }
}
BENCHMARK(BM_IntersectPlane)->Unit(benchmark::kMillisecond);

// 10,000 pieces of Curves curves, shuffled, some reversed, in List (owned by the caller).
void MakePieces(int Curves, navo::TFasterList& List) {
  std::mt19937 random(9);
  std::uniform_real_distribution<float> drift(-0.5f, 0.5f);
  std::vector<TNavoSpline*> pieces;
  const int perCurve = kPieces / Curves;
  for (int c = 0; c < Curves; ++c) {
    T3DCoordinate P{0.0f, 50.0f * c, 0.0f};
    for (int k = 0; k < perCurve; ++k) {
      auto piece = std::make_unique<TNavoSpline>();
      for (int i = 0; i < 4; ++i) {
        piece->Add(P);
        if (i < 3) P = {P.X + 0.2f, P.Y + drift(random), P.Z + drift(random)};
      }
      pieces.push_back(piece.release());
    }
  }
  std::shuffle(pieces.begin(), pieces.end(), random);
  std::bernoulli_distribution reverse(0.5);
  for (TNavoSpline* piece : pieces) {
    if (reverse(random)) piece->InvertDirection();
    List.Add(piece);
  }
}

void ReleaseAll(navo::TFasterList& List) {
  for (void* item : List) std::unique_ptr<TNavoSpline> owned(static_cast<TNavoSpline*>(item));
  List.Clear();
}

double ChainSeconds(int Curves, navo::TNavoChainSearch Search, int& Result) {
  navo::TFasterList list;
  MakePieces(Curves, list);
  const auto start = std::chrono::steady_clock::now();
  navo::JoinSplines(false, list, 1e-6f, Search);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Result = list.Count();
  ReleaseAll(list);
  return seconds;
}

void BM_JoinSplines(benchmark::State& state) {
  const int curves = int(state.range(0));
  const auto search = navo::TNavoChainSearch::EndPointIndex;
  int result = 0;
  for (auto _ : state) {
    state.PauseTiming();
    navo::TFasterList list;
    MakePieces(curves, list);
    state.ResumeTiming();
    navo::JoinSplines(false, list, 1e-6f, search);
    state.PauseTiming();
    result = list.Count();
    ReleaseAll(list);
    state.ResumeTiming();
  }
  state.counters["curves"] = result;
  // The scan once, for the ratio and its own time.
  int scanned = 0;
  const double index = ChainSeconds(curves, search, result);
  const double scan = ChainSeconds(curves, navo::TNavoChainSearch::Scan, scanned);
  state.counters["scan_s"] = scan;
  state.counters["scan_vs_index"] = scan / index;
  state.counters["same_count"] = scanned == result ? 1 : 0;
}
BENCHMARK(BM_JoinSplines)
    ->ArgNames({"curves"})
    ->Arg(1)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
