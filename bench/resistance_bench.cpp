// The resistance window's graph: one redraw with all five methods ticked over 200
// speeds (0.1 to 20 kn by 0.1 kn) of the published example hull, as every edit in the
// window redraws it, on a graph of 800 x 500 pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>

#include <memory>

#include "commands/edit.h"
#include "controls/check_list_box.h"
#include "dialogs/analysis/resistance_dialog.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "stability/resistance/resistance_module.h"
#include "support/box_hull.h"
#include "support/resistance_ships.h"
#include "support/scripted_edit_dialogs.h"

namespace {

using namespace navo;

// Times the redraw alone: the application, ship, module input and dialog are set up once before
// the loop, and only DrawGraph runs inside it. The QApplication is made on the first call and kept
// for the process, since widgets need one to exist before them.
QApplication& ResistanceApplication() {
  // QApplication holds argc by reference and uses argv for as long as it lives, so these are
  // static, not locals.
  static int argc = 1;
  static char name[] = "resistance_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> application = [] {
    // Qt reads this variable while QApplication is constructed, so it must be set first; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *application;
}

void ResistanceGraphFiveMethods200Speeds(benchmark::State& State) {
  ResistanceApplication();
  ScopedHeadlessUi ui;
  TNavoShip ship;
  test::BuildCreasedBoxBarge(ship, 100, 20, 10);
  ship.ProjectSettings().SetProjectDraft(4);
  ship.ProjectSettings().FMainparticularsHasBeenset = true;
  TNavoScriptedEditDialogs dialogs;
  TNavoEdit::OfShip(ship).SetDialogs(&dialogs);
  TNavoResistanceModule& module = ship.ResistanceComponent();
  module.InputData() = test::HoltropMennenExample();
  module.InputData().FExtractFromHull = false;
  module.SetSpeedStart(0.1f);
  module.SetSpeedEnd(20.0f);
  module.SetSpeedStep(0.1f);
  TNavoResistanceDialog dialog;
  dialog.Prepare(ship);
  for (int32_t i = 0; i < 5; ++i) dialog.ListBox->SetChecked(i, true);
  dialog.Image1->setFixedSize(800, 500);
  // Five ticked boxes give one bit each: 1 + 2 + 4 + 8 + 16 = 31.
  if (dialog.SelectedMethods() != 31) State.SkipWithError("not all five methods ticked");
  for (auto _ : State) dialog.DrawGraph();
  // Reports the real speed count, as a float step of 0.1 is inexact.
  State.counters["speeds"] = static_cast<double>(module.Speeds().size());
}
BENCHMARK(ResistanceGraphFiveMethods200Speeds)->Unit(benchmark::kMillisecond);

}  // namespace
