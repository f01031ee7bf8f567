// The probabilistic solve command under the real progress window offscreen: the run works
// on its own threads while the window's timer steps it, the bar advances with the cases
// finished, and a real press on Cancel stops the run with the finished cases kept.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "commands/edit.h"
#include "commands/damage/prob_damage_commands.h"
#include "controls/progress_bar.h"
#include "damage_probabilistic/zoned_barge.h"
#include "dialogs/damage/damage_progress_window.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "support/scripted_edit_dialogs.h"

namespace navo::test {
namespace {

// The modeller's progress window, kept in sight of the test that plays the user.
class TSolveWindowDialogs : public TNavoScriptedEditDialogs {
 public:
  std::unique_ptr<TNavoDamageProgress> DamageProgress(const std::string& Caption) override {
    auto window = std::make_unique<TNavoDamageProgressWindow>(nullptr, Caption);
    Window = window.get();
    return window;
  }
  TNavoDamageProgressWindow* Window = nullptr;
};

TEST(ProbSolveWindow, TheBarAdvancesOnTheTimerAndCancelStopsTheRun) {
  ScopedHeadlessUi ui;
  TNavoShip ship;
  TSolveWindowDialogs dialogs;
  TNavoEdit& edit = TNavoEdit::OfShip(ship);
  edit.SetDialogs(&dialogs);
  std::vector<TNavoTank*> tanks;
  probtest::BuildZonedBarge(ship, 4, tanks);
  probtest::SetZonedBargeSettings(ship.ProbabilisticDamageStability());
  TNavoShipProbDamageStability& prob = ship.ProbabilisticDamageStability();
  prob.Preferences().MaxDamagedZones = 1;
  prob.Preferences().UseHyperThreading = false;  // one worker: the slowest run to watch
  ASSERT_TRUE(prob.BuildDamageCases().Generated());

  // The user watches the bar and presses Cancel once it has moved.
  std::vector<uint32_t> seen;
  bool pressed = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (dialogs.Window == nullptr || pressed) return;
    const uint32_t at = dialogs.Window->Bar()->Position();
    if (seen.empty() || seen.back() != at) seen.push_back(at);
    if (seen.size() == 2) {
      pressed = true;
      QTest::mouseClick(dialogs.Window->CancelButton(), Qt::LeftButton);
    }
  });
  watcher.start(10);
  bool completed = true;
  ui->Shown.clear();
  // All three drafts: the run is long enough that the press always comes before its end.
  EXPECT_TRUE(ProbDamage_Solve(edit, hhPort, dsAllDrafts, &completed));
  watcher.stop();
  EXPECT_TRUE(pressed);
  EXPECT_FALSE(completed);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  ASSERT_EQ(ui->ShownTexts().size(), 1u);
  EXPECT_EQ(ui->ShownTexts()[0].rfind("Calculation aborted", 0), 0u) << ui->ShownTexts()[0];
  int32_t solved = 0, cases = 0;
  for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer})
    for (const auto& c : prob.Cases(hhPort)) {
      const TNavoProbDamageCaseSolution* s = c->GetSolution(d, 0);
      solved += s != nullptr && s->Solved() ? 1 : 0;
      ++cases;
    }
  EXPECT_GT(solved, 0);
  EXPECT_LT(solved, cases);
  EXPECT_EQ(ship.UndoCount(), 1);
}

}  // namespace
}  // namespace navo::test
