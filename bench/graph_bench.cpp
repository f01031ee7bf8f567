// Label placement and graph drawing on hostile sizes: 20,000
// labels on a 1300 × 950 frame and a million points, on the recording canvas.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "graph/graph.h"
#include "graph/text_optimizer.h"
#include "platform/recording_canvas.h"

namespace navo {
namespace {

void PlaceLabels(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TRecordingCanvas canvas(1300, 950);
    canvas.Font.SetHeight(10);
    TNavoTextOptimizer placer(canvas);
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i)
      placer.AddText(static_cast<int32_t>(random() % 1300), static_cast<int32_t>(random() % 950), {0, 0}, true,
                     "label " + std::to_string(i));
    placer.Optimize({20, 5, 1295, 930});
    benchmark::DoNotOptimize(placer.Label(0).Translation);
  }
  state.SetComplexityN(count);
}
BENCHMARK(PlaceLabels)->Arg(500)->Arg(5000)->Arg(20000)->Complexity();

void RedrawMillionPoints(benchmark::State& state) {
  TNavoGraph graph;
  TNavoGraphSeries* spline = graph.AddNewSeries();
  TNavoGraphSeries* line = graph.AddNewSeries();
  line->SetSeriesType(stLine);
  for (int i = 0; i < 1000000; ++i) {
    spline->Add(i * 1e-3f, std::sin(i * 1e-3f));
    line->Add(i * 1e-3f, std::cos(i * 1e-3f));
  }
  for (auto _ : state) {
    spline->SetBuild(false);
    graph.Redraw();
  }
}
BENCHMARK(RedrawMillionPoints)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace navo
