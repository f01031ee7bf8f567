// The load-case editor and the tank editor read whole at the sizes they open at on
// screens of 1280 x 800 and 1600 x 1000 pixels and at those screens' full size: every
// tool bar button shown, no grid header or value cut short, the progress bar without a
// figure while nothing runs; and the labels of items close together in the load case's
// view placed apart. Pictures of each size are saved for looking at.
#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "controls/progress_bar.h"
#include "dialogs/loading/load_cases_dialog.h"
#include "dialogs/loading/tank_edit_dialog.h"
#include "dialogs_loading/barge_fixture.h"
#include "geometry/test_viewport.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "platform/recording_canvas.h"
#include "platform/ui.h"
#include "support/grid_input.h"
#include "support/readable_window.h"

namespace navo {
namespace {

using Strings = std::vector<std::string>;

// The editor opens at three quarters of the screen, at least 1100 x 700; a user may
// give it the whole screen.
constexpr std::pair<int, int> kEditorSizes[] = {{1100, 700}, {1200, 750}, {1280, 800}, {1600, 1000}};

// Fixed items a metre apart: their labels in the view would fall on one another.
void AddCloseItems(test::TLoadingBarge& B, TNavoLoadCase& Case) {
  for (int i = 0; i < 4; ++i) {
    TNavoLoadCaseItem* item = B.Fixed(Case, 27.345f * static_cast<float>(i + 1), {48.0f + static_cast<float>(i), 0, 6});
    item->SetDescription("Deck cargo " + std::to_string(i + 1));
  }
}

TEST(ReadableLoadingWindows, TheLoadCaseEditorShowsEveryButtonAndWholeTextsAtItsSizes) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  b.AddCriteria(0.15f);
  TNavoLoadCasesDialog d;
  d.Prepare(b.Ship);
  d.Action("NewLoadcase")->trigger();
  TNavoLoadCase* lc = d.ActiveLoadcase();
  d.Action("AddUnusedTanks")->trigger();
  b.Fixed(*lc, 5000, {50, 0, 6})->SetDescription("Deadweight of the cargo in the holds");
  AddCloseItems(b, *lc);
  lc->SetDefaultCriteria(0);
  d.UpdateActiveLoadcase();
  test::TypeInto(*d.Grid, 4, d.RowOf(lc->GetItem(1)), "50");
  test::ShowAtSize(d, 1100, 700);
  EXPECT_EQ(d.ProgressBar->Label(), "");  // idle: no figure before the solve
  d.Action("SolveLoadCase")->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(lc->Solved());
  EXPECT_EQ(d.ProgressBar->Label(), "");  // nor after it
  for (const auto& [width, height] : kEditorSizes) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    test::ShowAtSize(d, width, height);
    EXPECT_EQ(test::ButtonsNotShown(d), Strings{});
    EXPECT_EQ(test::CutGridTexts(d), Strings{});
    test::SavePicture(d, "load_case_editor");
  }
  d.Finish();
}

// The text rectangles of a recording canvas's text calls, by its fixed metric.
std::vector<TRect> TextRects(const TRecordingCanvas& Canvas) {
  std::vector<TRect> rects;
  for (const TCanvasRecord& r : Canvas.RecordsOf(TCanvasCall::TextOut)) {
    const int32_t h = r.Font.Height(), w = std::max(1, h / 2) * static_cast<int32_t>(r.Text.size());
    rects.push_back({r.Points[0].X, r.Points[0].Y, r.Points[0].X + w, r.Points[0].Y + h});
  }
  return rects;
}

TEST(ReadableLoadingWindows, LabelsOfItemsCloseTogetherArePlacedApart) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  TNavoLoadCase* lc = b.Ship.LoadCases().NewLoadCase();
  AddCloseItems(b, *lc);
  TNavoTestViewport viewport(400, 200);
  viewport.View = fvProfile;
  viewport.Scale = 3.0f;
  viewport.ModelMin = {0, -10, 0};
  viewport.ModelMax = {100, 10, 10};
  lc->Draw(viewport);
  const std::vector<TRect> rects = TextRects(viewport.Canvas());
  // The four items, and the light-ship item a new load case starts with.
  ASSERT_GE(rects.size(), 4u);
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const TRect &a = rects[i], &c = rects[j];
      const bool apart = a.Right <= c.Left || c.Right <= a.Left || a.Bottom <= c.Top || c.Bottom <= a.Top;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
}

TEST(ReadableLoadingWindows, TheTankEditorShowsEveryButtonAtItsSizes) {
  ScopedHeadlessUi ui;
  test::TLoadingBarge b;
  TNavoTankEditDialog d;
  d.Prepare(b.Ship);
  // Opened at its own size on either screen; the whole of each screen.
  for (const auto& [width, height] : {std::pair{1100, 680}, std::pair{1280, 800}, std::pair{1600, 1000}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    test::ShowAtSize(d, width, height);
    EXPECT_EQ(test::ButtonsNotShown(d), Strings{});
    EXPECT_EQ(test::CutGridTexts(d), Strings{});
    test::SavePicture(d, "tank_editor");
  }
  d.hide();
}

}  // namespace
}  // namespace navo
