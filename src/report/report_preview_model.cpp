/*
 * Computes the preview's choices from the arguments alone, with no state kept between calls. The
 * zoom functions share one list: BuildZoomSteps makes it, FindZoomStep and StoredZoomStep return
 * an index into it, and PreviewActions takes such an index with the list's length. An index holds
 * only for the list it was found in, since a fitting step shifts the ones sorted after it.
 */
#include "report/report_preview_model.h"

#include <algorithm>
#include <cmath>

namespace navo {

std::vector<TNavoZoomLevel> BuildZoomSteps(std::optional<float> FitWidth, std::optional<float> FitWindow) {
  std::vector<TNavoZoomLevel> steps{{12.5f, ztUser}, {25, ztUser},  {50, ztUser},  {100, ztActual},
                                    {125, ztUser},   {150, ztUser}, {200, ztUser}, {300, ztUser},
                                    {400, ztUser},   {600, ztUser}, {800, ztUser}};
  if (FitWidth && std::isfinite(*FitWidth) && *FitWidth > 0) steps.push_back({*FitWidth, ztFitWidth});
  if (FitWindow && std::isfinite(*FitWindow) && *FitWindow > 0) steps.push_back({*FitWindow, ztFitWindow});
  // A fitting step of exactly 100 lands after the actual-size step, because it was appended later
  // and the sort is stable.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const TNavoZoomLevel& a, const TNavoZoomLevel& b) { return a.ZoomLevel < b.ZoomLevel; });
  return steps;
}

std::optional<size_t> FindZoomStep(const std::vector<TNavoZoomLevel>& Steps, const TNavoZoomLevel& Wanted) {
  for (size_t i = 0; i < Steps.size(); ++i) {
    if (Steps[i].ZoomType != Wanted.ZoomType) continue;
    // Only user steps compare levels; a fitting step's percentage may differ in a rebuilt list, so
    // its type alone has to match.
    if (Wanted.ZoomType == ztUser && std::fabs(Steps[i].ZoomLevel - Wanted.ZoomLevel) > 0.0001f) continue;
    return i;
  }
  return std::nullopt;
}

std::optional<size_t> StoredZoomStep(const std::vector<TNavoZoomLevel>& Steps, int32_t ZoomType, float ZoomLevel) {
  if (ZoomType < ztUser || ZoomType > ztFitWindow) return std::nullopt;
  std::optional<size_t> found;
  for (size_t i = 0; i < Steps.size(); ++i) {
    if (Steps[i].ZoomType != ZoomType) continue;
    const bool fitting = ZoomType == ztFitWidth || ZoomType == ztFitWindow;
    if (fitting || std::fabs(Steps[i].ZoomLevel - ZoomLevel) <= 0.1f) found = i;
  }
  return found;
}

std::vector<int32_t> PageMenuPages(int32_t PageCount) {
  static constexpr int32_t kSteps[] = {1, 2, 5, 10, 15, 20, 25, 50, 100, 200, 250, 500, 1000, 2000};
  int32_t step = 1;
  // The largest step that still gives ten entries or more wins: 120 pages give 12 at step 10 but 8
  // at 15, so the menu runs 10, 20 and on to 120. Below 20 pages the step stays 1.
  for (int32_t s : kSteps)
    if (PageCount / s >= 10) step = s;
  std::vector<int32_t> pages;
  for (int32_t k = step; k <= PageCount; k += step) pages.push_back(k);
  return pages;
}

TNavoPreviewActions PreviewActions(int32_t PageCount, int32_t CurrentPage, size_t StepCount,
                                   std::optional<size_t> CurrentStep, bool HasPrinter) {
  TNavoPreviewActions a;
  const bool pages = PageCount > 0;
  a.First = a.Previous = pages && CurrentPage > 0;
  a.Next = a.Last = pages && CurrentPage >= 0 && CurrentPage < PageCount - 1;
  a.PageSelect = PageCount > 1;
  a.ZoomOut = pages && CurrentStep && *CurrentStep > 0;
  // Adding on the left avoids StepCount - 1, which would wrap round for an empty list.
  a.ZoomIn = pages && CurrentStep && *CurrentStep + 1 < StepCount;
  a.ZoomFixed = pages;
  a.Save = pages;
  a.Print = a.Setup = pages && HasPrinter;
  return a;
}

std::optional<TRect> StoredPlacement(float Top, float Left, float Width, float Height, const TRect& Screen) {
  const double width = Screen.Right - Screen.Left;
  const double height = Screen.Bottom - Screen.Top;
  auto share = [](float value, float fallback) {
    return std::isfinite(value) ? std::clamp(static_cast<double>(value), 0.0, 1.0) : static_cast<double>(fallback);
  };
  const int32_t w = static_cast<int32_t>(std::lrint(width * share(Width, 0)));
  const int32_t h = static_cast<int32_t>(std::lrint(height * share(Height, 0)));
  // A stored size that is not a finite number became 0 above and ends here.
  if (w < 10 || h < 10) return std::nullopt;
  int32_t left = Screen.Left + static_cast<int32_t>(std::lrint(width * share(Left, 0)));
  int32_t top = Screen.Top + static_cast<int32_t>(std::lrint(height * share(Top, 0)));
  // The width is at most the screen's, so the clamp's bounds stay in order. On a screen 1000 wide
  // starting at 0, Left 0.8 and Width 0.5 give 800, pulled back to 500.
  left = std::clamp(left, Screen.Left, Screen.Right - w);
  top = std::clamp(top, Screen.Top, Screen.Bottom - h);
  return TRect{left, top, left + w, top + h};
}

TRect DefaultPlacement(const TRect& Screen, int32_t PageWidth, int32_t Chrome, int32_t MinimumWidth) {
  const int32_t screenWidth = Screen.Right - Screen.Left, screenHeight = Screen.Bottom - Screen.Top;
  const int32_t height = static_cast<int32_t>(screenHeight * 0.98);
  // The screen's width is applied last and so wins over MinimumWidth.
  const int32_t width = std::min(screenWidth, std::max({MinimumWidth, PageWidth + Chrome, 1}));
  const int32_t left = Screen.Left + (screenWidth - width) / 2, top = Screen.Top + (screenHeight - height) / 2;
  return {left, top, left + width, top + height};
}

}  // namespace navo
