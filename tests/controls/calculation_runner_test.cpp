// The calculation runner as a user meets it: while a run lasts only Abort (or Esc) acts,
// closing is refused and a second start is refused; an abort between steps ends the run
// and everything is enabled again as it was.
#include "controls/calculation_runner.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

#include "controls/progress_bar.h"

namespace navo {
namespace {

struct RunnerWindow {
  RunnerWindow() : ok(&dialog), cancel(&dialog), start(&dialog), abort(&dialog), runner(&dialog, &abort) {
    runner.Lock(&ok);
    runner.Lock(&cancel);
    runner.Lock(&start);
    runner.SetProgressBar(&bar);
    cancel.setEnabled(false);  // a state the run must put back as it found it
  }
  QDialog dialog;
  QPushButton ok, cancel;
  QAction start, abort;
  TNavoProgressBar bar;
  TNavoCalculationRunner runner;
};

TEST(CalculationRunner, OnlyAbortActsWhileRunningAndTheAbortLandsBetweenSteps) {
  RunnerWindow w;
  w.dialog.show();
  EXPECT_FALSE(w.abort.isEnabled());
  int steps = 0;
  bool insideChecked = false;
  const bool finished = w.runner.Run(10, [&] {
    // What the user sees at the first pending-event pass: then they press Abort.
    QTimer::singleShot(0, [&] {
      EXPECT_FALSE(w.ok.isEnabled());
      EXPECT_FALSE(w.cancel.isEnabled());
      EXPECT_FALSE(w.start.isEnabled());
      EXPECT_TRUE(w.abort.isEnabled());
      // A second start nests no run; closing the window is refused.
      EXPECT_FALSE(w.runner.Run(1, [] { ADD_FAILURE() << "nested run"; }));
      QCloseEvent close;
      QCoreApplication::sendEvent(&w.dialog, &close);
      EXPECT_FALSE(close.isAccepted());
      EXPECT_TRUE(w.dialog.isVisible());
      insideChecked = true;
      w.abort.trigger();
    });
    while (steps < 10 && w.runner.Step()) ++steps;
  });
  EXPECT_TRUE(insideChecked);
  EXPECT_FALSE(finished);
  EXPECT_TRUE(w.runner.Aborted());
  EXPECT_EQ(steps, 0);  // the abort came at the first step's event pass
  EXPECT_TRUE(w.ok.isEnabled());
  EXPECT_FALSE(w.cancel.isEnabled());
  EXPECT_TRUE(w.start.isEnabled());
  EXPECT_FALSE(w.abort.isEnabled());
  EXPECT_EQ(w.bar.Position(), 0u);
}

TEST(CalculationRunner, EscAbortsAndARunToItsEndReportsSuccess) {
  RunnerWindow w;
  w.dialog.show();
  int steps = 0;
  EXPECT_FALSE(w.runner.Run(5, [&] {
    QTimer::singleShot(0, [&] { QTest::keyClick(&w.dialog, Qt::Key_Escape); });
    while (w.runner.Step()) ++steps;
  }));
  EXPECT_TRUE(w.dialog.isVisible());  // Esc aborted the run, it did not close the dialog
  EXPECT_EQ(steps, 0);

  uint32_t highest = 0;
  EXPECT_TRUE(w.runner.Run(5, [&] {
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(w.runner.Step());
      highest = w.bar.Position();
    }
  }));
  EXPECT_EQ(highest, 5u);
  EXPECT_EQ(w.bar.Max(), 5u);
}

TEST(CalculationRunner, AFailingCalculationStillRestoresTheWindow) {
  RunnerWindow w;
  EXPECT_THROW(w.runner.Run(3, [] { throw std::runtime_error("engine refused"); }), std::runtime_error);
  EXPECT_FALSE(w.runner.Running());
  EXPECT_TRUE(w.ok.isEnabled());
  EXPECT_FALSE(w.abort.isEnabled());
  EXPECT_TRUE(w.runner.Run(1, [] {}));
}

}  // namespace
}  // namespace navo
