// How large a picture's text prints. A report places each picture at the size its image
// tag names, in screen pixels of 96 an inch, and shrinks it to the width of the page's
// text area; a text a picture draws some pixels high prints at that many pixels times
// the picture's reduction. A picture drawn for a report sizes its texts by this, so that
// none prints below the report's own smallest type.
#pragma once

#include <cstdint>

#include "report/html_layout.h"

namespace navo {

// The points one pixel of a picture BitmapWidth pixels wide prints at, placed at
// PlacedWidth × PlacedHeight screen pixels on Page's text area.
double ReportPicturePointsPerPixel(int32_t BitmapWidth, int32_t PlacedWidth, int32_t PlacedHeight,
                                   const THTMLPageSetup& Page = {});

// The least height in pixels of a text in that picture that prints at Points; 0 for a
// picture with no size.
int32_t ReportPictureTextHeight(int32_t BitmapWidth, int32_t PlacedWidth, int32_t PlacedHeight, int32_t Points,
                                const THTMLPageSetup& Page = {});

}  // namespace navo
