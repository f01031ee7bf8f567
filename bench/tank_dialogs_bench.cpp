// The tank windows' heavy inputs: 10,000 critical points pasted as a table into the
// critical-points window and paged through to the last row, and the sounding table of a
// tank 20 m deep at an interval of 0.01 m (2,000 levels) written as its report. Each is
// run alone five times; the least of the five is the figure to quote.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/string_grid.h"
#include "dialogs/loading/critical_points_dialog.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "tanks/tank_fixtures.h"
#include "tanks/tank_tables.h"

namespace {

using namespace navo;

QApplication& Application() {
  static int argc = 1;
  static char name[] = "tank_dialogs_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *application;
}

double Least(const std::vector<double>& Runs) { return *std::min_element(Runs.begin(), Runs.end()); }

void LeastOfFiveRuns(benchmark::internal::Benchmark* Run) {
  Run->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ComputeStatistics("min", Least)->ReportAggregatesOnly(true);
}

// Rows of "x<TAB>y<TAB>z" as a spreadsheet copies them.
std::string PointTable(int32_t Rows) {
  std::string text;
  for (int32_t r = 0; r < Rows; ++r)
    text += std::to_string(r * 0.01) + "\t" + std::to_string(1 + r % 7) + "\t" + std::to_string(8 + r % 3) + "\n";
  return text;
}

void BM_PasteAndPage10000CriticalPoints(benchmark::State& State) {
  Application();
  ScopedHeadlessUi ui;
  const std::string table = PointTable(10000);
  for (auto _ : State) {
    TNavoShip ship;
    ui->SetClipboardText(table);
    TNavoCriticalPointsDialog dialog;
    dialog.Prepare(ship);
    dialog.show();
    QApplication::processEvents();
    dialog.PasteFromExcelExecute();
    // Page down to the last row, each page painted.
    QScrollBar* bar = dialog.PointGrid->verticalScrollBar();
    while (bar->value() < bar->maximum()) {
      bar->setValue(bar->value() + std::max(bar->pageStep(), 1));
      dialog.PointGrid->viewport()->repaint();
    }
    if (ship.NumberOfCriticalPoints() != 10000) State.SkipWithError("the table was not pasted");
  }
}
BENCHMARK(BM_PasteAndPage10000CriticalPoints)->Apply(LeastOfFiveRuns);

void BM_SoundingTable20MetresAt1Centimetre(benchmark::State& State) {
  TNavoTank tank(nullptr, nullptr);
  tanktest::AddPlainBox(tank, "0", "10", "0", "8", "0", "20", csPort, 0.98f);
  tank.SoundingPipe().Points = {{{5, 1, 0}, false}, {{5, 1, 20}, false}};
  TNavoTankTableSettings settings;
  settings.Hydrostatics.ProjectLength = 100;
  size_t lines = 0;
  for (auto _ : State) {
    THTMLStringArray report;
    CalculateSoundingTable(tank, settings, report, 0.01f, 0, 0, false);
    lines = report.size();
    benchmark::DoNotOptimize(report.data());
  }
  State.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_SoundingTable20MetresAt1Centimetre)->Apply(LeastOfFiveRuns);

}  // namespace
