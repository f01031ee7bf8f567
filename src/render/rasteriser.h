// Scan conversion of one triangle into the picture rows, with or without the depth
// buffer. Rows run from the top corner's row up to but not including the bottom
// corner's; columns from the left edge's column up to but not including the right
// edge's, edges walked in fixed point with 8 fraction bits. Triangles that share an
// edge therefore cover each pixel exactly once.
#pragma once

#include <cstdint>

#include "platform/screen_types.h"
#include "render/pixel_rows.h"
#include "render/render_types.h"

namespace navo {

class TNavoViewportZBuffer;
class TNavoAlphaBuffer;
class TNavoEnvironmentMap;

// Where depth-tested drawing goes. The three share one size.
struct TNavoRasterTarget {
  TNavoPixelRows Pixels;
  TNavoViewportZBuffer* ZBuffer = nullptr;
  TNavoAlphaBuffer* AlphaBuffer = nullptr;
};

// One colour. A pixel is drawn when its depth exceeds the stored one by more than
// kDepthTolerance; Alpha 255 writes colour and depth, any other Alpha hands the fragment
// to the alpha buffer and leaves the depth as it is.
void RasteriseTriangle(const TNavoRasterTarget& Target, const TShadePoint& Pt1, const TShadePoint& Pt2,
                       const TShadePoint& Pt3, uint8_t R, uint8_t G, uint8_t B, uint8_t Alpha);
// The corners' colours (R, G, B with 8 fraction bits) interpolated across the triangle.
void RasteriseColouredTriangle(const TNavoRasterTarget& Target, const TShadePoint& Pt1, const TShadePoint& Pt2,
                               const TShadePoint& Pt3, uint8_t Alpha);
// Zebra stripes: the corners' U (an unsigned stripe parameter) and colours are
// interpolated; a pixel shows its colour where U div 81920000 is odd, else black.
void RasteriseZebraTriangle(const TNavoRasterTarget& Target, const TShadePoint& Pt1, const TShadePoint& Pt2,
                            const TShadePoint& Pt3, uint8_t Alpha);
// Environment-mapped: the corners' U and V hold fixed-point map coordinates (row and
// column, EnvironmentMapCoordinates); they are interpolated with the depth and each
// pixel takes the map's bilinear sample there.
void RasteriseEnvironmentTriangle(const TNavoRasterTarget& Target, const TShadePoint& Pt1, const TShadePoint& Pt2,
                                  const TShadePoint& Pt3, const TNavoEnvironmentMap& Map, uint8_t Alpha);

// Without depth: an opaque triangle, and one blended with opacity Alpha of 255.
void FillTriangle(const TNavoPixelRows& Pixels, const TPoint& Pt1, const TPoint& Pt2, const TPoint& Pt3,
                  uint8_t R, uint8_t G, uint8_t B);
void BlendTriangle(const TNavoPixelRows& Pixels, const TPoint& Pt1, const TPoint& Pt2, const TPoint& Pt3,
                   uint8_t R, uint8_t G, uint8_t B, uint8_t Alpha);

}  // namespace navo
