// Hydrostatics on a level-3 subdivision hull of about 40,000 facets: a Wigley-form net of
// 25 × 12 control faces on one side and a deck of 25, symmetric.
//
// Table: 50 drafts with every particular, the sectional-area curve of 21 stations and the
// waterplane, on 1, 2, 4 and 8 threads (one hydrostatics object per thread); wall-clock
// time, counter "speed_up" against one thread.
//
// GZ curve: 30 heel angles from 0 to 87°, each balanced free to trim for the displacement
// at the design draft with KG 0.6 D, on 1, 2, 4 and 8 threads likewise. GZCurveStatistics
// (one thread): volume evaluations per Balance, the worst relative displacement error and
// the worst longitudinal lever residual.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry_subdivision/subdivision_nets.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/hydrostatic_series.h"

namespace {

using namespace navo;

constexpr float kL = 100, kB = 16, kT = 6, kD = 10;

struct TBenchHull {
  TNavoSubdivisionSurface Surface;
  TNavoHydrostaticHull Hull;
  TNavoHydrostaticSettings Settings;
  size_t Facets = 0;
};

// A Wigley-form control net: 25 columns along x, 12 rows from the keel to the deck, and
// the deck.
TBenchHull& Hull() {
  static std::unique_ptr<TBenchHull> hull = [] {
    auto h = std::make_unique<TBenchHull>();
    testnets::TNet net;
    const int nx = 25, nz = 12;
    for (int j = 0; j <= nz; ++j)
      for (int i = 0; i <= nx; ++i) {
        const float x = kL * i / nx, z = kD * j / nz;
        const float xi = 2 * x / kL - 1, zeta = std::min(0.0f, z / kT - 1);
        net.Points.push_back({x, kB / 2 * (1 - xi * xi) * (1 - zeta * zeta), z});
      }
    for (int j = 0; j < nz; ++j)
      for (int i = 0; i < nx; ++i) {
        const int a = j * (nx + 1) + i;
        net.Faces.push_back({a, a + nx + 1, a + nx + 2, a + 1});
      }
    // A flat deck from the side to the centre line closes the hull above the water.
    const int centre = static_cast<int>(net.Points.size());
    for (int i = 0; i <= nx; ++i) net.Points.push_back({kL * i / nx, 0.0f, kD});
    for (int i = 0; i < nx; ++i) {
      const int side = nz * (nx + 1) + i;
      net.Faces.push_back({side, centre + i, centre + i + 1, side + 1});
    }
    testnets::Build(h->Surface, net);
    h->Surface.GetLayer(0)->SetSymmetric(true);
    h->Surface.SetDesiredSubdivisionLevel(3);
    h->Surface.Rebuild();
    h->Hull = HydrostaticHullFromSurface(h->Surface);
    for (const auto& f : h->Hull.Layers[0].Faces) h->Facets += 2 * f.Children.size();
    h->Settings.ProjectLength = kL;
    h->Settings.ProjectBeam = kB;
    h->Settings.ProjectMainframeLocation = kL / 2;
    for (int i = 0; i <= 20; ++i) h->Settings.Stations.push_back(kL * i / 20);
    return h;
  }();
  return *hull;
}

// Seconds of one run on one thread, the reference of the speed-ups (the 1-thread
// argument runs first).
double& OneThreadSeconds(const char* Name) {
  static double table = 0.0, curve = 0.0;
  return Name[0] == 'T' ? table : curve;
}

// Wall-clock seconds of Run per iteration, and the speed-up against one thread.
template <class Fn>
void Timed(benchmark::State& State, const char* Name, Fn Run) {
  double seconds = 0.0;
  for (auto _ : State) {
    const auto start = std::chrono::steady_clock::now();
    Run();
    const auto stop = std::chrono::steady_clock::now();
    seconds += std::chrono::duration<double>(stop - start).count();
    State.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  seconds /= static_cast<double>(State.iterations());
  const unsigned threads = static_cast<unsigned>(State.range(0));
  if (threads == 1) OneThreadSeconds(Name) = seconds;
  State.counters["threads"] = threads;
  if (OneThreadSeconds(Name) > 0.0) State.counters["speed_up"] = OneThreadSeconds(Name) / seconds;
}

void Table(benchmark::State& State) {
  TBenchHull& h = Hull();
  std::vector<float> drafts;
  for (int i = 1; i <= 50; ++i) drafts.push_back(kD * 0.9f * i / 50);
  TNavoHydrostaticPosition position;
  position.Calculations = TNavoHydrostaticsCalculate::Of({hcAll, hcSAC});
  const unsigned threads = static_cast<unsigned>(State.range(0));
  Timed(State, "Table", [&] {
    const auto rows = CalculateHydrostaticTable(h.Hull, h.Settings, drafts, position, threads);
    benchmark::DoNotOptimize(rows.back().Data.Displacement);
  });
  State.counters["facets"] = static_cast<double>(h.Facets);
}

void GZCurve(benchmark::State& State) {
  TBenchHull& h = Hull();
  TNavoHydrostaticCalc upright(h.Hull, h.Settings);
  upright.SetDraft(kT);
  upright.Calculate();
  std::vector<float> angles;
  for (int k = 0; k < 30; ++k) angles.push_back(3.0f * k);
  TNavoStabilityCurveShip ship;
  ship.Displacement = upright.Data().Displacement;
  ship.CG = {kL / 2, 0, 0.6f * kD};
  const unsigned threads = static_cast<unsigned>(State.range(0));
  const TNavoHydrostaticPosition start;
  double failures = 0;
  Timed(State, "GZCurve", [&] {
    const auto points = CalculateStabilityCurve(h.Hull, h.Settings, angles, ship, start, threads);
    for (const auto& p : points) failures += p.Balanced ? 0 : 1;
    benchmark::DoNotOptimize(points.back().Output.GZ);
  });
  State.counters["failed_balances"] = failures / static_cast<double>(State.iterations());
}

// The seconds per draft and the balance statistics of one thread, as before the tables
// went parallel.
void GZCurveStatistics(benchmark::State& State) {
  TBenchHull& h = Hull();
  TNavoHydrostaticCalc upright(h.Hull, h.Settings);
  upright.SetDraft(kT);
  upright.Calculate();
  const float displacement = upright.Data().Displacement;
  double evaluations = 0, balances = 0, worstError = 0, worstLever = 0;
  for (auto _ : State) {
    for (int k = 0; k < 30; ++k) {
      TNavoHydrostaticCalc calc(h.Hull, h.Settings);
      calc.SetHeelingAngle(3.0f * k);
      TNavoHydrostaticsHeel heelTo = hhAuto;
      TNavoCrosscurvesData out;
      calc.Balance(displacement, {kL / 2, 0, 0.6f * kD}, true, true, heelTo, out);
      evaluations += static_cast<double>(calc.VolumeEvaluations());
      balances += 1;
      worstError = std::max(worstError, calc.LastDisplacementError());
      worstLever = std::max(worstLever, calc.LastLeverResidual());
    }
  }
  State.counters["evaluations_per_balance"] = evaluations / balances;
  State.counters["worst_displacement_error"] = worstError;
  State.counters["worst_lever_residual"] = worstLever;
}

BENCHMARK(Table)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime()->Arg(1)->Arg(2)->Arg(4)->Arg(8);
BENCHMARK(GZCurve)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime()->Arg(1)->Arg(2)->Arg(4)->Arg(8);
BENCHMARK(GZCurveStatistics)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
