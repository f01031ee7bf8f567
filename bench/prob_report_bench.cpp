// The probabilistic reports of the zoned barge with 45 zones of 2.2 m: the total report
// over about 2,000 cases (both sides, spans up to several zones, every case marked
// solved), and the summary per damage zone of the port side with its three triangles.
#include <benchmark/benchmark.h>

#include "damage/probabilistic/prob_reports.h"
#include "damage_probabilistic/zoned_barge.h"
#include "platform/ui.h"

namespace {

using namespace navo;

struct TBarge {
  probtest::TZonedBarge B{45};
  TBarge() {
    B.Prob.Preferences().MaxDamagedZones = 6;
    B.Prob.BuildDamageCases();
    for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
      for (const auto& c : B.Prob.Cases(side))
        for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
          c->InitializeSolutions(d, 0);
          c->GetSolution(d, 0)->SetSolved(true);
          c->GetSolution(d, 0)->SetSFactor(c->FirstZone() % 3 == 0 ? 0.5f : 1.0f);
        }
  }
  double Cases() const {
    return static_cast<double>(B.Prob.Cases(hhPort).size() + B.Prob.Cases(hhStarboard).size());
  }
};

void Report_Total(benchmark::State& State) {
  ScopedHeadlessUi ui;
  TBarge barge;
  TNavoProbDamageReports reports(barge.B.Prob, nullptr);
  size_t lines = 0;
  for (auto _ : State) {
    TNavoDamageReport report;
    reports.Report_Total(report);
    lines = report.Lines.size();
  }
  State.counters["cases"] = barge.Cases();
  State.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(Report_Total)->Unit(benchmark::kMillisecond);

void Report_SummaryZones(benchmark::State& State) {
  ScopedHeadlessUi ui;
  TBarge barge;
  TNavoProbDamageReports reports(barge.B.Prob, nullptr);
  for (auto _ : State) {
    TNavoDamageReport report;
    reports.Report_SummaryZones(hhPort, report);
  }
  State.counters["cases"] = barge.Cases();
}
BENCHMARK(Report_SummaryZones)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
