// Stability criteria: the fixed-count GZ-curve routines and the limiting-VCG search.
//
// Area, maximum and crossings: one spline through a 0-80° table every 5°; each routine
// costs a fixed number of spline evaluations (1501 for areas and maxima, 101 for
// crossings). The limiting-VCG search of a set of three criteria repeats whole
// evaluations up to 101 times per criterion; it is what the damage-stability workers pay
// per condition. No independent implementation exists to compare with.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "stability/criterion_section.h"
#include "stability/gz_curve.h"

namespace {

using namespace navo;

constexpr double kRad = 0.017453292519943295;

TNavoCriteriaInput Table() {
  TNavoCriteriaInput in;
  for (int a = 0; a <= 80; a += 5) {
    const double p = a * kRad;
    TNavoCriteriaRecord r;
    r.Angle = static_cast<float>(a);
    r.KNSinPhi = static_cast<float>(std::sin(p) * (5.0 + 2.0 * std::tan(p) * std::tan(p) / (1 + std::tan(p) * std::tan(p))));
    r.GZ = static_cast<float>(r.KNSinPhi - 4.2 * std::sin(p));
    in.Data.push_back(r);
  }
  in.NoAngles = static_cast<int32_t>(in.Data.size());
  in.KM = 5.0f;
  return in;
}

void BM_GZArea(benchmark::State& state) {
  TNavoCriteriaInput in = Table();
  auto spline = BuildGZCurve(in);
  for (auto _ : state) benchmark::DoNotOptimize(IntegrateGZCurve(*spline, 0.0f, 1.0f));
}
BENCHMARK(BM_GZArea);

void BM_MaxGZ(benchmark::State& state) {
  TNavoCriteriaInput in = Table();
  auto spline = BuildGZCurve(in);
  float max = 0.0f, angle = 0.0f;
  for (auto _ : state) {
    FindMaxGZ(*spline, max, angle, 0.0f, 1.0f);
    benchmark::DoNotOptimize(max);
  }
}
BENCHMARK(BM_MaxGZ);

void BM_Crossings(benchmark::State& state) {
  TNavoCriteriaInput in = Table();
  auto spline = BuildGZCurve(in);
  int32_t count = 0;
  TNavo2DCoordinateArray points;
  for (auto _ : state) {
    HeelingArmIntersections(*spline, count, points, 0.0f, 1.0f, 0.2f, 1.0f, 0.0f, 0.0f);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_Crossings);

// Complies while GM reaches 0.15.
class GMAtLeast : public TNavoCriterionbase {
 public:
  GMAtLeast() : TNavoCriterionbase(nullptr) {}
  std::unique_ptr<TNavoCriterionbase> Copy() const override { return std::make_unique<GMAtLeast>(); }
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph*) override {
    FComplies = CompareValues(ctGreaterOrEqual, Inputdata.GMt, 0.15f, kValueTolerance);
  }
};

// Complies while the area up to 30° reaches 0.055.
class AreaTo30 : public TNavoCriterionbase {
 public:
  AreaTo30() : TNavoCriterionbase(nullptr) {}
  std::unique_ptr<TNavoCriterionbase> Copy() const override { return std::make_unique<AreaTo30>(); }
  void Calculate(TNavoCriteriaInput& Inputdata, TNavoGraph*) override {
    float t0 = 0.0f, t1 = 0.0f;
    const float area =
        GZCurveRange(*Inputdata.GZCurve, 0.0f, 30.0f, t0, t1) ? IntegrateGZCurve(*Inputdata.GZCurve, t0, t1) : 0.0f;
    FComplies = CompareValues(ctGreaterOrEqual, area, 0.055f, kAreaTolerance);
  }
};

void BM_LimitingVCG(benchmark::State& state) {
  TNavoCriteriaInput in = Table();
  TNavoCriterionSection section(nullptr);
  section.Add(std::make_unique<GMAtLeast>());
  section.Add(std::make_unique<AreaTo30>());
  section.Add(std::make_unique<AreaTo30>());
  for (auto _ : state) benchmark::DoNotOptimize(section.CalculateMaxVCG(in));
}
BENCHMARK(BM_LimitingVCG);

}  // namespace

BENCHMARK_MAIN();
