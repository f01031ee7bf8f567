// The modeller's windows: from creating the main window to the first painted frame of
// its four hull windows on a hull, from opening a model file of 5,000 control faces
// to its four windows painted, from opening the developed-plates window on 20 plates
// to its first painted frame, and from opening the project settings of a model with 200
// tanks to theirs. Each is run alone five times; the least of the five is the figure to
// quote, as the machine's other work only ever adds to a run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/modelling/developed_plates_window.h"
#include "dialogs/modelling/main_form.h"
#include "dialogs/modelling/modeller_start.h"
#include "dialogs/modelling/project_settings_dialog.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/ship_edit.h"
#include "ship/tank_list.h"
#include "support/developed_strakes.h"
#include "support/scratch_folder.h"
#include "support/scripted_edit_dialogs.h"
#include "tanks/tank_fixtures.h"

namespace {

using namespace navo;

QApplication& Application() {
  static int argc = 1;
  static char name[] = "modeller_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    InitializeModeller();
    return app;
  }();
  return *application;
}

double Least(const std::vector<double>& Runs) { return *std::min_element(Runs.begin(), Runs.end()); }

// Five single runs, reported as their least.
void LeastOfFiveRuns(benchmark::internal::Benchmark* Run) {
  Run->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ComputeStatistics("min", Least)->ReportAggregatesOnly(true);
}

// A net of Cols x Rows faces over a gently curved sheet.
void BuildGrid(TNavoShip& Ship, int32_t Cols, int32_t Rows) {
  TNavoSubdivisionSurface& s = Ship.Surface();
  std::vector<TNavoSubdivisionControlPoint*> points;
  for (int32_t i = 0; i <= Cols; ++i)
    for (int32_t r = 0; r <= Rows; ++r) {
      TNavoSubdivisionControlPoint* p = s.AddControlPoint();
      const float x = 0.5f * i, z = 0.2f * r;
      p->SetCoordinateDirect(T3DCoordinate{x, 3.0f + 0.01f * x * (Cols * 0.5f - x) * 0.1f - 0.05f * z * z, z});
      points.push_back(p);
    }
  const auto at = [&](int32_t I, int32_t R) { return points[static_cast<size_t>(I * (Rows + 1) + R)]; };
  for (int32_t i = 0; i < Cols; ++i)
    for (int32_t r = 0; r < Rows; ++r)
      s.AddControlFace({at(i, r), at(i + 1, r), at(i + 1, r + 1), at(i, r + 1)}, false, nullptr);
  s.Initialize(1, 1, 1);
  Ship.SetBuild(false);
}

void BM_StartToFirstPaintedFrame(benchmark::State& State) {
  Application();
  ScopedHeadlessUi ui;
  for (auto _ : State) {
    auto form = std::make_unique<TMainForm>();
    form->resize(1280, 800);
    form->show();
    form->StartNewModel();
    benchmark::DoNotOptimize(form->grab());
    State.PauseTiming();
    form->NavoShip().SetFileChanged(false);
    form.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstPaintedFrame)->Apply(LeastOfFiveRuns);

void BM_OpenToPainted5000Faces(benchmark::State& State) {
  Application();
  ScopedHeadlessUi ui;
  const test::ScratchFolder folder("navo_bench");
  const std::string file = folder.File("5000_faces.nbm");
  {
    TNavoShip ship;
    BuildGrid(ship, 100, 50);
    if (!ship.Edit().File_Save(file)) {
      State.SkipWithError("cannot write the model");
      return;
    }
  }
  for (auto _ : State) {
    State.PauseTiming();
    auto form = std::make_unique<TMainForm>();
    form->resize(1280, 800);
    form->show();
    State.ResumeTiming();
    form->OpenModel(file);
    benchmark::DoNotOptimize(form->grab());
    State.PauseTiming();
    form->NavoShip().SetFileChanged(false);
    form.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_OpenToPainted5000Faces)->Apply(LeastOfFiveRuns);

void BM_PlatesWindowWith20Plates(benchmark::State& State) {
  Application();
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TNavoScriptedEditDialogs dialogs;
  test::TDevelopedStrakes strakes(20);
  for (auto _ : State) {
    TNavoExpanedplatesDialog window;
    window.resize(1000, 640);
    window.Prepare(ship, strakes.Plates, dialogs);
    window.show();
    benchmark::DoNotOptimize(window.grab());
  }
}
BENCHMARK(BM_PlatesWindowWith20Plates)->Apply(LeastOfFiveRuns);

// The project settings of a model with 200 tanks, from creating the dialog to its first
// painted frame.
void BM_ProjectSettingsWith200Tanks(benchmark::State& State) {
  Application();
  ScopedHeadlessUi ui;
  TNavoShip ship;
  for (int32_t i = 0; i < 200; ++i) {
    TNavoTank& tank = *ship.TankList().AddNewTank();
    const std::string x0 = std::to_string(i * 0.5), x1 = std::to_string(i * 0.5 + 0.5);
    tanktest::AddPlainBox(tank, x0.c_str(), x1.c_str(), "0", "2", "0", "2", csPort, 0.95f);
    tank.SetDescription("Tank " + std::to_string(i + 1));
  }
  for (auto _ : State) {
    TNavoProjectSettingsDialog dialog;
    dialog.Prepare(ship, 0);
    dialog.show();
    benchmark::DoNotOptimize(dialog.grab());
  }
}
BENCHMARK(BM_ProjectSettingsWith200Tanks)->Apply(LeastOfFiveRuns);

}  // namespace
