/*
 * Fits a placed picture into the page's text area to find how many points one of its pixels prints
 * at, and inverts that figure to get the pixel height a text needs for a wanted point size.
 */
#include "report/report_picture.h"

#include <algorithm>
#include <cmath>

namespace navo {

double ReportPicturePointsPerPixel(int32_t BitmapWidth, int32_t PlacedWidth, int32_t PlacedHeight,
                                   const THTMLPageSetup& Page) {
  if (BitmapWidth <= 0 || PlacedWidth <= 0 || PlacedHeight <= 0 || Page.HorResolution <= 0) return 0.0;
  // The layout's text area: the page less 9 % of its width at each side and 4.5 % of its
  // height at top and bottom.
  const double areaWidth = Page.Width - 2.0 * std::nearbyint(Page.Width * 0.09);
  const double areaHeight = Page.Height - 2.0 * std::nearbyint(0.09 * 0.5 * Page.Height);
  const double printScale = static_cast<double>(Page.HorResolution) / std::max(1, Page.ScreenPixelsPerInch);
  double width = PlacedWidth * printScale, height = PlacedHeight * printScale;
  if (width > areaWidth) {
    height *= areaWidth / width;
    width = areaWidth;
  }
  // The height already shrank with the width above, so this cut comes on top of that one.
  if (height > areaHeight) width *= areaHeight / height;
  return width / BitmapWidth * 72.0 / Page.HorResolution;
}

int32_t ReportPictureTextHeight(int32_t BitmapWidth, int32_t PlacedWidth, int32_t PlacedHeight, int32_t Points,
                                const THTMLPageSetup& Page) {
  const double perPixel = ReportPicturePointsPerPixel(BitmapWidth, PlacedWidth, PlacedHeight, Page);
  if (!(perPixel > 0.0) || Points <= 0) return 0;
  // Rounded up so that the text reaches Points; the tiny subtraction keeps a quotient of
  // 16.0000000001 from becoming 17.
  return static_cast<int32_t>(std::ceil(Points / perPixel - 1e-9));
}

}  // namespace navo
