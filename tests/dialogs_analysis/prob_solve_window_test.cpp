// The probabilistic solve under the progress window offscreen: the run works on its own
// threads while the window's timer steps it, the bar advances with the cases finished,
// and a real press on Cancel stops the run with the finished cases kept.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <QTest>

#include <vector>

#include "controls/progress_bar.h"
#include "damage/probabilistic/prob_solve_run.h"
#include "damage_probabilistic/zoned_barge.h"
#include "dialogs/analysis/damage_progress_window.h"

namespace navo::test {
namespace {

TEST(ProbSolveWindow, TheBarAdvancesOnTheTimerAndCancelStopsTheRun) {
  probtest::TZonedBarge b;
  b.Prob.Preferences().MaxDamagedZones = 1;
  ASSERT_TRUE(b.Prob.BuildDamageCases().Generated());
  TNavoProbSolveRun run(b.Prob, hhPort, dsSummer, {2, false});
  ASSERT_TRUE(run.Start());
  TNavoPolledRun polled;
  polled.Step = [&run] { return run.Poll(); };
  polled.Position = [&run] { return run.Position(); };
  polled.Cancel = [&run] { run.Cancel(); };
  polled.Maximum = run.Maximum();
  TNavoDamageProgressWindow window(nullptr, "Probabilistic damage stability");
  // The user watches the bar and presses Cancel once it has moved twice.
  std::vector<uint32_t> seen;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    const uint32_t at = window.Bar()->Position();
    if (seen.empty() || seen.back() != at) seen.push_back(at);
    if (seen.size() == 3 && window.CancelButton()->isEnabled())
      QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
  });
  watcher.start(10);
  window.RunPolled(polled);
  watcher.stop();
  EXPECT_EQ(window.Bar()->Max(), 40u);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_TRUE(window.CancelPressed());
  EXPECT_TRUE(run.Finished());
  EXPECT_EQ(run.Outcome().Status, TNavoProbSolveOutcome::psAborted);
  int32_t solved = 0;
  for (const auto& c : b.Prob.Cases(hhPort)) solved += c->GetSolution(fdSummer, 0)->Solved() ? 1 : 0;
  EXPECT_EQ(solved, run.Outcome().Solved);
  EXPECT_GT(solved, 0);
  EXPECT_LT(solved, 40);
}

}  // namespace
}  // namespace navo::test
