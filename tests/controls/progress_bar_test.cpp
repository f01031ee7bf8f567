// The progress bar's texts and timing, with a clock the test sets.
#include "controls/progress_bar.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "controls/progress_text.h"

namespace navo {
namespace {

TEST(ProgressTimeText, LeadingPartsOnlyWhereNeeded) {
  const std::pair<uint32_t, const char*> cases[] = {
      {0, "0"},        {5, "5"},        {59, "59"},          {65, "1:05"},        {600, "10:00"},
      {3600, "1:00:00"}, {3605, "1:00:05"}, {86399, "23:59:59"}, {86400, "1:00:00:00"}, {90061, "1:01:01:01"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ProgressTimeText(seconds), text) << seconds;
}

TEST(ProgressLabel, PercentageWithOneDecimalAfterTheMessage) {
  EXPECT_EQ(ProgressLabel("", 1.0f), "100.0%");
  EXPECT_EQ(ProgressLabel("Loading", ProgressFraction(45, 0, 100)), "Loading 45.0%");
  EXPECT_EQ(ProgressLabel("", ProgressFraction(1, 0, 3)), "33.3%");
  EXPECT_EQ(ProgressLabel("", ProgressFraction(2, 0, 3)), "66.7%");
  // Sixteenths give exact ties at the second decimal: they round up.
  EXPECT_EQ(ProgressLabel("", ProgressFraction(1, 0, 16)), "6.3%");
  EXPECT_EQ(ProgressLabel("", ProgressFraction(5, 0, 16)), "31.3%");
  EXPECT_EQ(ProgressLabel("Saving", ProgressFraction(13, 0, 16)), "Saving 81.3%");
}

TEST(ProgressTimeLabel, ElapsedAndEstimatedRemaining) {
  EXPECT_EQ(ProgressTimeLabel(0, 0.5f), "");
  EXPECT_EQ(ProgressTimeLabel(5000, 0.0f), "");
  EXPECT_EQ(ProgressTimeLabel(5000, 0.5f), "5   / 5");
  EXPECT_EQ(ProgressTimeLabel(65000, 0.25f), "1:05   / 3:15");
  EXPECT_EQ(ProgressTimeLabel(2500, 0.5f), "2   / 2");  // halves round to even
}

TEST(ProgressSplitX, RoundsTheShareOfTheBar) {
  EXPECT_EQ(ProgressSplitX(1, 101, 50, 0, 100), 51);
  EXPECT_EQ(ProgressSplitX(1, 101, 100, 0, 100), 101);
  EXPECT_EQ(ProgressSplitX(0, 3, 1, 0, 2), 2);  // 1.5 rounds to even
  EXPECT_EQ(ProgressSplitX(0, 1000, 4000000000u, 0, 4000000000u), 1000);  // no overflow
}

class ProgressBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar = std::make_unique<TNavoProgressBar>();
    bar->TickCount = [this] { return now; };
    bar->resize(300, 20);
  }
  std::unique_ptr<TNavoProgressBar> bar;
  uint32_t now = 1000;
};

TEST_F(ProgressBarTest, StartsIdleShowingNoFigure) {
  EXPECT_EQ(bar->Max(), 100u);
  EXPECT_EQ(bar->Position(), 0u);
  EXPECT_EQ(bar->ProgressColor(), RGBColor(12, 42, 76));
  EXPECT_TRUE(bar->font().bold());
  EXPECT_EQ(bar->Label(), "");
  EXPECT_EQ(bar->TimeLabel(), "");
  // Nothing but the plain panel: no bar outline, no dark pixel of a percentage.
  const QImage image = bar->grab().toImage();
  for (int y = 1; y < image.height() - 1; ++y)
    for (int x = 1; x < image.width() - 1; ++x)
      ASSERT_EQ(image.pixelColor(x, y), QColor(240, 240, 240)) << x << ", " << y;
}

TEST_F(ProgressBarTest, PositionIsKeptToMax) {
  bar->SetPosition(250);
  EXPECT_EQ(bar->Position(), 100u);
  EXPECT_EQ(bar->Label(), "100.0%");
  bar->SetMax(40);
  EXPECT_EQ(bar->Position(), 40u);
  bar->SetProgressMessage("Loading");
  bar->SetMax(100);
  bar->SetPosition(45);
  EXPECT_EQ(bar->Label(), "Loading 45.0%");
}

TEST_F(ProgressBarTest, TimeIsCountedFromTheSecondStep) {
  bar->SetPosition(0);
  now += 3000;
  bar->SetPosition(1);  // the time before the first step is not counted
  EXPECT_EQ(bar->Elapsed(), 0u);
  EXPECT_EQ(bar->TimeLabel(), "");
  now += 5000;
  bar->SetPosition(2);
  EXPECT_EQ(bar->Elapsed(), 5000u);
  // 2 % done in 5 s leaves 245 s.
  EXPECT_EQ(bar->TimeLabel(), "5   / 4:05");
  now += 7000;
  bar->SetPosition(2);  // the same position again changes nothing...
  EXPECT_EQ(bar->Elapsed(), 5000u);
  now += 1000;
  bar->SetPosition(4);  // ...so the next step counts the whole time since the last change
  EXPECT_EQ(bar->Elapsed(), 13000u);
  bar->SetPosition(0);
  EXPECT_EQ(bar->Elapsed(), 0u);
  now += 1000;
  bar->SetPosition(0);  // 0 resets every time
  EXPECT_EQ(bar->Elapsed(), 0u);
}

TEST_F(ProgressBarTest, TheTickCountMayWrapAround) {
  now = 0xFFFFF000u;
  bar->SetPosition(0);
  bar->SetPosition(1);
  now += 0x2000u;  // wraps
  bar->SetPosition(2);
  EXPECT_EQ(bar->Elapsed(), 0x2000u);
}

TEST_F(ProgressBarTest, MessagesOnlyBetweenRuns) {
  bar->ShowMessage("Ready");
  EXPECT_EQ(bar->MessageText(), "Ready");  // idle from the start
  bar->SetPosition(50);
  bar->ShowMessage("Busy");
  EXPECT_EQ(bar->MessageText(), "Ready");  // not remembered while a run is under way
  bar->SetPosition(0);
  bar->ShowMessage("Done");
  EXPECT_EQ(bar->MessageText(), "Done");
}

TEST_F(ProgressBarTest, GrabShowsTheDonePartInColourAndTheRestWhite) {
  bar->SetProgressColor(RGBColor(0, 149, 0));
  bar->SetPosition(50);
  const QImage image = bar->grab().toImage();
  // Inside the black outline: the done part starts in the progress colour; the rest is white.
  EXPECT_EQ(image.pixelColor(5, 1), QColor(0, 0, 0));
  // The first row of the gradient lies under the outline; the next is 1/18 of the way down.
  EXPECT_EQ(image.pixelColor(5, 2), QColor(0, 148, 0));
  EXPECT_EQ(image.pixelColor(290, 2), QColor(255, 255, 255));
  EXPECT_LT(image.pixelColor(5, 18).green(), 149);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(240, 240, 240));  // the panel around the bar
}

TEST_F(ProgressBarTest, EmptyRangeDrawsTheMessageNeverABar) {
  bar->SetMax(0);
  bar->SetPosition(0);
  bar->ShowMessage("Waiting");
  const QImage image = bar->grab().toImage();
  EXPECT_EQ(image.pixelColor(290, 10), QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(1, 10), QColor(0, 0, 0));  // the outline
  bar->ShowMessage("");
  const QImage empty = bar->grab().toImage();
  EXPECT_EQ(empty.pixelColor(150, 10), QColor(240, 240, 240));
  EXPECT_EQ(empty.pixelColor(1, 10), QColor(0, 0, 0));
}

TEST_F(ProgressBarTest, AnEmptyMessageIsAnOutlinedBoxWhereThePlainPanelHasNone) {
  bar->SetPosition(0);
  const QImage panel = bar->grab().toImage();
  EXPECT_EQ(panel.pixelColor(1, 10), QColor(240, 240, 240));
  EXPECT_EQ(panel.pixelColor(150, 1), QColor(240, 240, 240));
  bar->ShowMessage("");
  EXPECT_TRUE(bar->MessageShown());
  // A run in between: when it ends, the remembered (empty) message is drawn again.
  bar->SetPosition(30);
  bar->SetPosition(0);
  const QImage box = bar->grab().toImage();
  EXPECT_EQ(box.pixelColor(1, 10), QColor(0, 0, 0));
  EXPECT_EQ(box.pixelColor(150, 1), QColor(0, 0, 0));
  EXPECT_EQ(box.pixelColor(150, 10), QColor(240, 240, 240));
}

}  // namespace
}  // namespace navo
