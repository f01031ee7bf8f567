// Integer pixel positions and rectangles on a screen, a window or a bitmap.
#pragma once

#include <cstdint>

namespace navo {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Left and Top lie inside the rectangle, Right and Bottom just outside it.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// Whether P lies in Rect, by the rectangle's rule: Left and Top inside, Right and Bottom
// outside.
inline bool PointInRectangle(const TPoint& P, const TRect& Rect) {
  return P.X >= Rect.Left && P.X < Rect.Right && P.Y >= Rect.Top && P.Y < Rect.Bottom;
}

// Whether two rectangles share a pixel, by the same rule.
inline bool RectanglesOverlap(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// A width and a height in pixels.
struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

}  // namespace navo
