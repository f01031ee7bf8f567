// What the report preview window decides without looking at a widget: its zoom steps,
// the items of its page menu, which step a stored zoom names, which actions are
// enabled, and where a stored window placement puts it on the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen_types.h"
#include "report/report_document.h"

namespace navo {

enum TNavoReportZoomType : int32_t { ztUser, ztActual, ztFitWidth, ztFitWindow };

struct TNavoZoomLevel {
  float ZoomLevel = 100.0f;  // percent
  TNavoReportZoomType ZoomType = ztUser;
  friend bool operator==(const TNavoZoomLevel&, const TNavoZoomLevel&) = default;
};

// The fixed steps and, with a page, the two fitting ones (percent), sorted by level;
// equal levels keep their order.
std::vector<TNavoZoomLevel> BuildZoomSteps(std::optional<float> FitWidth, std::optional<float> FitWindow);
// The step a remembered one is found as again: the first of the same type (for user
// steps also of the same level); none when there is none.
std::optional<size_t> FindZoomStep(const std::vector<TNavoZoomLevel>& Steps, const TNavoZoomLevel& Wanted);
// The step stored preview data names: for user and actual size the last step of that
// type within 0.1 of its level, for the fitting steps the last of that type.
std::optional<size_t> StoredZoomStep(const std::vector<TNavoZoomLevel>& Steps, int32_t ZoomType, float ZoomLevel);

// The page numbers the page menu offers for PageCount pages.
std::vector<int32_t> PageMenuPages(int32_t PageCount);

struct TNavoPreviewActions {
  bool First = false, Previous = false, Next = false, Last = false, PageSelect = false;
  bool ZoomOut = false, ZoomIn = false, ZoomFixed = false;
  bool Print = false, Setup = false, Save = false;
};
TNavoPreviewActions PreviewActions(int32_t PageCount, int32_t CurrentPage, size_t StepCount,
                                   std::optional<size_t> CurrentStep, bool HasPrinter);

// The window's rectangle on Screen from the stored shares of the screen's height (Top,
// Height) and width (Left, Width), as the preferences keep them; shares that are not
// numbers, or that would put the window off the screen, are brought back onto it. None
// when the stored size is too small to use (the window then picks a default).
std::optional<TRect> StoredPlacement(float Top, float Left, float Width, float Height, const TRect& Screen);

// The window's rectangle on Screen when none is stored: 98 % of the screen's height and as
// wide as the page needs to be read at its actual size (PageWidth pixels at 100 %) beside
// Chrome (the bookmark tree, frames and scroll bar), within the screen and no narrower
// than MinimumWidth; centred.
TRect DefaultPlacement(const TRect& Screen, int32_t PageWidth, int32_t Chrome, int32_t MinimumWidth);

}  // namespace navo
