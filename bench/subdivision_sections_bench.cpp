// Plane sections of a refined hull: a half hull of 24 × 8 control faces in a symmetric
// layer, refined to level 3 (12,288 faces), cut by 100 stations with both sides, as the
// hydrostatics and the lines plan do. "curves" counts the splines of one pass, "points"
// their points. The build is made once, outside the timed loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace {

constexpr int kStations = 24;
constexpr int kGirth = 8;
constexpr float kLength = 60.0f;

std::unique_ptr<navo::TNavoSubdivisionSurface> Hull() {
  auto s = std::make_unique<navo::TNavoSubdivisionSurface>();
  std::vector<std::vector<navo::TNavoSubdivisionControlPoint*>> rings;
  for (int i = 0; i <= kStations; ++i) {
    const float x = kLength * i / kStations;
    const float beam = 5.0f * std::sqrt(std::sin(3.14159265f * (0.05f + 0.9f * i / kStations)));
    rings.emplace_back();
    for (int k = 0; k <= kGirth; ++k) {
      const float a = 1.5707963f * k / kGirth;  // keel (Y = 0) to deck edge
      navo::TNavoSubdivisionControlPoint* p = s->AddControlPoint();
      p->SetCoordinateDirect({x, beam * std::sin(a), 4.0f - 4.0f * std::cos(a)});
      rings.back().push_back(p);
    }
  }
  for (int i = 0; i < kStations; ++i) {
    for (int k = 0; k < kGirth; ++k) {
      s->AddControlFace({rings[i][k], rings[i + 1][k], rings[i + 1][k + 1], rings[i][k + 1]}, true, nullptr);
    }
  }
  s->Initialize(1, 1, 1);
  s->SetDesiredSubdivisionLevel(3);
  s->Rebuild();
  return s;
}

void BM_HundredStations(benchmark::State& state) {
  const auto hull = Hull();
  int64_t curves = 0, points = 0;
  for (auto _ : state) {
    curves = points = 0;
    for (int n = 0; n < 100; ++n) {
      const float x = 0.3f + (kLength - 0.6f) * n / 99.0f;
      navo::TFasterList list;
      hull->IntersectPlane(navo::T3DPlane{1, 0, 0, -x}, false, true, list);
      for (int32_t i = 0; i < list.Count(); ++i) {
        std::unique_ptr<navo::TNavoSpline> spline(list.ItemAs<navo::TNavoSpline>(i));
        points += spline->NumberOfPoints();
      }
      curves += list.Count();
    }
  }
  state.counters["faces"] = hull->NumberOfFaces();
  state.counters["curves"] = static_cast<double>(curves);
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_HundredStations)->Unit(benchmark::kMillisecond);

}  // namespace
