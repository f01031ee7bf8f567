// The screen box of an object in a 2D arrangement view and the handles around it that
// interactive editing moves, turns and sizes the object with.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/coordinates.h"
#include "tanks/sections/arrangement_view.h"

namespace navo {

namespace {

// A handle is hit within this many pixels of it, in X and in Y alike.
constexpr int32_t kHandleReach = 3;

bool NearHandle(int32_t X, int32_t Y, const TPoint& Handle) {
  return std::abs(X - Handle.X) <= kHandleReach && std::abs(Y - Handle.Y) <= kHandleReach;
}

}  // namespace

TRect TNavo2DArrangementView::ScreenRect(TNavoViewportInterface& Viewport, const T3DCoordinate& Min,
                                         const T3DCoordinate& Max) const {
  TRect rect{};
  for (int32_t corner = 0; corner < 8; ++corner) {
    const T3DCoordinate p{(corner & 1) ? Max.X : Min.X, (corner & 2) ? Max.Y : Min.Y, (corner & 4) ? Max.Z : Min.Z};
    const TPoint s = Viewport.Project(Project(p, false));
    if (corner == 0) {
      rect = {s.X, s.Y, s.X, s.Y};
      continue;
    }
    rect = {std::min(rect.Left, s.X), std::min(rect.Top, s.Y), std::max(rect.Right, s.X),
            std::max(rect.Bottom, s.Y)};
  }
  return rect;
}

TRect TNavo2DArrangementView::BoundingBox(const T3DCoordinate& Min, const T3DCoordinate& Max,
                                          TNavoViewportInterface& Viewport, float& XDim, float& YDim) const {
  XDim = FViewType == fvBodyplan ? Max.Y - Min.Y : Max.X - Min.X;
  YDim = FViewType == fvPlan ? Max.Y - Min.Y : Max.Z - Min.Z;
  const TRect r = ScreenRect(Viewport, Min, Max);
  return {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
}

TRect TNavo2DArrangementView::BoundingBox(const T3DCoordinate& Min, const T3DCoordinate& Max,
                                          TNavoViewportInterface& Viewport) const {
  float xDim = 0.0f, yDim = 0.0f;
  return BoundingBox(Min, Max, Viewport, xDim, yDim);
}

int32_t TNavo2DArrangementView::RotationHandleRadius(const TRect& Rect) {
  const int32_t width = Rect.Right - Rect.Left;
  return width >= 60 ? width / 4 : 15;
}

TPoint TNavo2DArrangementView::RotationHandle(const TPoint& A, const TRect& Rect, float Angle) {
  const double r = RotationHandleRadius(Rect);
  // An angle that is no number leaves the handle at its rest direction.
  const double a = std::isfinite(Angle) ? Angle * kRadiansPerDegree : 0.0;
  // Screen Y grows downward: a positive angle turns the handle clockwise.
  return {A.X + static_cast<int32_t>(std::nearbyint(r * std::cos(a))),
          A.Y + static_cast<int32_t>(std::nearbyint(r * std::sin(a)))};
}

TNavoHitTestInfo TNavo2DArrangementView::BoundingBoxHitTest(int32_t X, int32_t Y, TNavoViewportInterface& Viewport,
                                                            const TRect& Rect, const T3DCoordinate& AttPt,
                                                            float Angle) const {
  // The box is drawn without the owner's heel and trim; its attach point goes with it.
  const TPoint a = Viewport.Project(Project(AttPt, false));
  const int32_t midX = (Rect.Left + Rect.Right) / 2, midY = (Rect.Top + Rect.Bottom) / 2;
  // The first hit wins: the attach point over the rotation handle over the corners over
  // the edge middles, so a small box can still be moved.
  const struct {
    TPoint Handle;
    TNavoHitTestInfo Info;
  } handles[] = {
      {a, htMove},
      {RotationHandle(a, Rect, Angle), htRotate},
      {{Rect.Left, Rect.Top}, htNW},
      {{Rect.Right, Rect.Bottom}, htSE},
      {{Rect.Left, Rect.Bottom}, htSW},
      {{Rect.Right, Rect.Top}, htNE},
      {{midX, Rect.Top}, htN},
      {{midX, Rect.Bottom}, htS},
      {{Rect.Left, midY}, htW},
      {{Rect.Right, midY}, htE},
  };
  for (const auto& h : handles)
    if (NearHandle(X, Y, h.Handle)) return h.Info;
  return htNone;
}

}  // namespace navo
