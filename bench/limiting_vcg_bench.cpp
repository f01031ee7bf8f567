// The limiting VCG of 20 drafts × 5 trims × 13 heel angles on the creased box and on the
// test hull closed by its deck (open, its sheer dips and makes water from 15° on), on one
// thread and on every processor. Before timing, both thread counts
// are run once and must give the same numbers to the bit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "stability/area_criteria.h"
#include "stability/criterion_section.h"
#include "stability/engine_stability_hydrostatics.h"
#include "stability/gm_criteria.h"
#include "stability/limiting_vcg.h"
#include "support/box_hull.h"
#include "support/test_hull.h"

namespace {

using namespace navo;

struct TCase {
  TNavoShip Ship;
  std::unique_ptr<TNavoEngineStabilityHydrostatics> Engine;
  TNavoCriterionSection Section{nullptr};
  TNavoLimitingVCGRequest Request;

  explicit TCase(bool Box) {
    if (Box) test::BuildCreasedBoxBarge(Ship, 100, 10, 10);
    else {
      test::BuildTestHull(Ship);
      test::AddTestHullDeck(Ship);
    }
    Engine = std::make_unique<TNavoEngineStabilityHydrostatics>(Ship);
    auto gm = std::make_unique<TNavoValueOfGMtAt>(nullptr);
    gm->SetRequiredGM(0.15f);
    Section.Add(std::move(gm));
    auto area = std::make_unique<TNavoAreaUnderGZCurve>(nullptr);
    area->LowerIntegrationAngle().UserDefinedValue = 0;
    area->UpperIntegrationAngle().UserDefinedValue = 30;
    area->SetRequiredAreaLowerAngle(0.055f);
    Section.Add(std::move(area));
    Request.Navoship = &Ship;
    Request.Hydrostatics = Engine.get();
    Request.Section = &Section;
    const float deepest = Box ? 8.0f : 3.0f, shallowest = Box ? 2.0f : 1.5f;
    for (int i = 0; i < 20; ++i) Request.Drafts.push_back(shallowest + (deepest - shallowest) * static_cast<float>(i) / 19);
    Request.Trims = {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f};
    for (int a = 0; a <= 60; a += 5) Request.Angles.push_back(static_cast<float>(a));
  }

  TVCGCalculation Run(unsigned Threads) {
    Request.Threads = Threads;
    TVCGCalculation results;
    CalculateLimitingVCG(Request, results, [](uint32_t) { return true; });
    return results;
  }
};

TCase& Case(bool Box) {
  static TCase box(true), hull(false);
  TCase& c = Box ? box : hull;
  static bool checked[2] = {false, false};
  if (!checked[Box ? 0 : 1]) {
    checked[Box ? 0 : 1] = true;
    const TVCGCalculation one = c.Run(1), all = c.Run(0);
    bool same = one.size() == all.size();
    for (size_t i = 0; same && i < one.size(); ++i) same = one[i].MaxVCGData == all[i].MaxVCGData;
    if (!same) {
      std::fprintf(stderr, "limiting VCG differs between 1 thread and every processor\n");
      std::abort();
    }
  }
  return c;
}

void BM_LimitingVCG(benchmark::State& State) {
  TCase& c = Case(State.range(0) == 0);
  TVCGCalculation results;
  for (auto _ : State) {
    results = c.Run(static_cast<unsigned>(State.range(1)));
    benchmark::DoNotOptimize(results);
  }
  // Drafts the hull floats at, of the 20 × 5 asked: a fast run that solved nothing is no figure.
  int solved = 0;
  for (const TMaxVCGData& trim : results)
    for (const std::vector<float>& draft : trim.MaxVCGData) solved += draft.empty() ? 0 : 1;
  State.counters["solved"] = solved;
}
// Box or hull; one thread or every processor.
BENCHMARK(BM_LimitingVCG)->ArgNames({"hull", "threads"})->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
