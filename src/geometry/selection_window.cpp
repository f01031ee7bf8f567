/*
 * Decides whether a model segment counts as picked by a screen rectangle. The basic test projects
 * both ends and then works purely in screen coordinates. The plane variant puts a step before it:
 * a segment that crosses the plane is cut there, and the part at negative distance is mirrored
 * before it is projected and tested.
 */
#include "geometry/selection_window.h"

#include "geometry/intersections.h"

namespace navo {

namespace {

bool HalfInWindow(const T3DCoordinate& P, const T3DCoordinate& Crossing, bool mirror,
                  TNavoViewportInterface& Viewport, const TRect& Rect, bool AllowPartial) {
  if (!mirror) return SegmentInSelectionWindow(P, Crossing, Viewport, Rect, AllowPartial);
  return SegmentInSelectionWindow(Mirrored(P), Mirrored(Crossing), Viewport, Rect, AllowPartial);
}

}  // namespace

bool SegmentInSelectionWindow(const T3DCoordinate& P1, const T3DCoordinate& P2, TNavoViewportInterface& Viewport,
                              const TRect& Rect, bool AllowPartial) {
  const TPoint s1 = Viewport.Project(P1);
  const TPoint s2 = Viewport.Project(P2);
  const bool inside = PointInRectangle(s1, Rect) && PointInRectangle(s2, Rect);
  if (inside || !AllowPartial) return inside;
  // A segment with one end inside crosses a side, as does one that passes right through, so the
  // four sides cover both cases.
  const TPoint topLeft{Rect.Left, Rect.Top}, bottomLeft{Rect.Left, Rect.Bottom};
  const TPoint bottomRight{Rect.Right, Rect.Bottom}, topRight{Rect.Right, Rect.Top};
  return SegmentsIntersectScreen(s1, s2, topLeft, bottomLeft) ||
         SegmentsIntersectScreen(s1, s2, bottomLeft, bottomRight) ||
         SegmentsIntersectScreen(s1, s2, bottomRight, topRight) ||
         SegmentsIntersectScreen(s1, s2, topLeft, topRight);
}

bool SegmentInSelectionWindowPlane(const T3DCoordinate& P1, const T3DCoordinate& P2,
                                   TNavoViewportInterface& Viewport, const TRect& Rect, const T3DPlane& Plane,
                                   bool AllowPartial) {
  const float s1 = PlaneDistance(P1, Plane);
  const float s2 = PlaneDistance(P2, Plane);
  // An end exactly on the plane is no crossing, so such a segment is tested whole.
  const bool opposite = (s1 < 0.0f && s2 > 0.0f) || (s1 > 0.0f && s2 < 0.0f);
  if (!opposite) {
    if (s1 <= 0.0f && s2 <= 0.0f) {
      return SegmentInSelectionWindow(Mirrored(P1), Mirrored(P2), Viewport, Rect, AllowPartial);
    }
    return SegmentInSelectionWindow(P1, P2, Viewport, Rect, AllowPartial);
  }
  // Distances of -1 and 3 give t = 0.25. The signs differ here, so the divisor cannot be zero.
  const float t = static_cast<float>(-static_cast<long double>(s1) / (static_cast<long double>(s2) - s1));
  const T3DCoordinate crossing = InterpolatePoint(P1, P2, t);
  // One half is enough, even without AllowPartial.
  if (HalfInWindow(P1, crossing, s1 < 0.0f, Viewport, Rect, AllowPartial)) return true;
  return HalfInWindow(P2, crossing, s2 < 0.0f, Viewport, Rect, AllowPartial);
}

}  // namespace navo
