// The preview window's decisions: zoom steps, page menu, stored zoom and placement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "report/report_preview_model.h"

namespace navo {
namespace {

TEST(ReportPreviewModel, PageMenuItems) {
  const std::pair<int32_t, std::vector<int32_t>> cases[] = {
      {9, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {25, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
      {100, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {1, {1}},
      {0, {}},
  };
  for (const auto& [pages, items] : cases) EXPECT_EQ(PageMenuPages(pages), items) << pages;
  EXPECT_EQ(PageMenuPages(1000000).size(), 500u);  // steps of 2000
}

TEST(ReportPreviewModel, ZoomStepsAndTheirLimits) {
  const std::vector<TNavoZoomLevel> steps = BuildZoomSteps(130.0f, 60.0f);
  ASSERT_EQ(steps.size(), 13u);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i - 1].ZoomLevel, steps[i].ZoomLevel);
  EXPECT_EQ(steps[3], (TNavoZoomLevel{60.0f, ztFitWindow}));
  EXPECT_EQ(steps[5], (TNavoZoomLevel{125.0f, ztUser}));
  EXPECT_EQ(steps[6], (TNavoZoomLevel{130.0f, ztFitWidth}));
  // At the largest step zooming in is disabled, at the first zooming out.
  const TNavoPreviewActions top = PreviewActions(3, 0, steps.size(), steps.size() - 1, true);
  EXPECT_FALSE(top.ZoomIn);
  EXPECT_TRUE(top.ZoomOut);
  const TNavoPreviewActions bottom = PreviewActions(3, 2, steps.size(), 0, true);
  EXPECT_TRUE(bottom.ZoomIn);
  EXPECT_FALSE(bottom.ZoomOut);
  EXPECT_FALSE(bottom.Next);
  EXPECT_TRUE(bottom.Previous);
  // Without a printer Print and Setup stay off, Save stays on.
  const TNavoPreviewActions noPrinter = PreviewActions(3, 0, steps.size(), 4, false);
  EXPECT_FALSE(noPrinter.Print);
  EXPECT_FALSE(noPrinter.Setup);
  EXPECT_TRUE(noPrinter.Save);
  const TNavoPreviewActions empty = PreviewActions(0, -1, steps.size(), 4, true);
  EXPECT_FALSE(empty.Save || empty.Print || empty.ZoomIn || empty.Next || empty.PageSelect);
  // Without a page there are no fitting steps.
  EXPECT_EQ(BuildZoomSteps(std::nullopt, std::numeric_limits<float>::quiet_NaN()).size(), 11u);
}

TEST(ReportPreviewModel, StoredZoomIsFoundAgain) {
  const std::vector<TNavoZoomLevel> steps = BuildZoomSteps(130.0f, 60.0f);
  // A user or actual step by its level, a fitting step by its type whatever its level.
  EXPECT_EQ(StoredZoomStep(steps, ztUser, 150.05f), std::optional<size_t>(7));
  EXPECT_EQ(StoredZoomStep(steps, ztActual, 100.0f), std::optional<size_t>(4));
  EXPECT_EQ(StoredZoomStep(steps, ztFitWidth, 77.0f), std::optional<size_t>(6));
  EXPECT_EQ(StoredZoomStep(steps, ztFitWindow, 0.0f), std::optional<size_t>(3));
  EXPECT_EQ(StoredZoomStep(steps, ztUser, 151.0f), std::nullopt);
  EXPECT_EQ(StoredZoomStep(steps, 17, 100.0f), std::nullopt);
  const std::vector<TNavoZoomLevel> resized = BuildZoomSteps(90.0f, 40.0f);
  EXPECT_EQ(FindZoomStep(resized, {60.0f, ztFitWindow}), std::optional<size_t>(2));
  EXPECT_EQ(FindZoomStep(resized, {150.0f, ztUser}), std::optional<size_t>(7));
  EXPECT_EQ(FindZoomStep(resized, {151.0f, ztUser}), std::nullopt);
}

TEST(ReportPreviewModel, StoredPlacementStaysOnTheScreen) {
  const TRect screen{0, 0, 1920, 1080};
  struct Case {
    float top, left, width, height;
    std::optional<TRect> placed;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.1f, 0.1f, 0.5f, 0.5f, TRect{192, 108, 1152, 648}},
      {2.0f, 3.0f, 0.5f, 0.5f, TRect{960, 540, 1920, 1080}},  // off the screen
      {nan, -1.0f, 0.5f, 0.5f, TRect{0, 0, 960, 540}},        // negative or NaN
      {0.0f, 0.0f, 0.001f, 0.5f, std::nullopt},               // too small: the default
      {0.0f, 0.0f, nan, 0.5f, std::nullopt},
      {0.0f, 0.0f, 5.0f, 5.0f, TRect{0, 0, 1920, 1080}},
  };
  for (const Case& c : cases) {
    const std::optional<TRect> placed = StoredPlacement(c.top, c.left, c.width, c.height, screen);
    ASSERT_EQ(placed.has_value(), c.placed.has_value());
    if (placed) {
      EXPECT_EQ(*placed, *c.placed);
    }
  }
}

}  // namespace
}  // namespace navo
