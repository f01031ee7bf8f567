// The screen box of a 3D box in a 2D arrangement view, with its dimensions along the
// view's axes, and the hit test of its handles: attach point, rotation handle, corners
// and edge middles, in that order, each within 3 pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "geometry/coordinates.h"
#include "support/test_viewport.h"
#include "tanks/sections/arrangement.h"
#include "tanks/sections/arrangement_view.h"

namespace navo {
namespace {

// A plan viewport of the drawing plane, 10 pixels per unit, the plane's origin at the
// centre of 200 × 200 pixels.
constexpr int32_t kCentre = 100;
constexpr float kPixels = 10.0f;

void ShowDrawingPlane(TNavoTestViewport& Viewport) {
  Viewport.View = fvPlan;
  Viewport.Scale = kPixels;
}

// The pixel of a drawing-plane point.
TPoint Pixel(float H, float V) {
  return {kCentre + static_cast<int32_t>(std::nearbyint(kPixels * H)),
          kCentre - static_cast<int32_t>(std::nearbyint(kPixels * V))};
}

TEST(ArrangementViewHandles, BoundingBoxSpansTheProjectedCornersAndOnePixelMore) {
  TNavo2DArrangement arrangement;
  TNavoTestViewport viewport;
  ShowDrawingPlane(viewport);
  const T3DCoordinate attach{-5.0f, 2.0f, 0.0f}, min{1.0f, -2.0f, 3.0f}, max{4.0f, 6.0f, 8.0f};
  // Each type's horizontal and vertical model axes (0 = X, 1 = Y, 2 = Z).
  const struct {
    TNavoViewType Type;
    int32_t H, V;
  } rows[] = {{fvBodyplan, 1, 2}, {fvProfile, 0, 2}, {fvPlan, 0, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.Type));
    TNavo2DArrangementView view(&arrangement, row.Type);
    view.SetAttachPoint(attach);
    const TPoint lo = Pixel(attach.X + Component(min, row.H), attach.Y + Component(min, row.V));
    const TPoint hi = Pixel(attach.X + Component(max, row.H), attach.Y + Component(max, row.V));
    const TRect expected{lo.X - 1, hi.Y - 1, hi.X + 1, lo.Y + 1};
    float xDim = 0.0f, yDim = 0.0f;
    EXPECT_EQ(view.BoundingBox(min, max, viewport, xDim, yDim), expected);
    EXPECT_EQ(view.BoundingBox(min, max, viewport), expected);
    EXPECT_FLOAT_EQ(xDim, Component(max, row.H) - Component(min, row.H));
    EXPECT_FLOAT_EQ(yDim, Component(max, row.V) - Component(min, row.V));
    // The box grows by a pixel beyond the rectangle of the corners alone.
    EXPECT_EQ(view.ScreenRect(viewport, min, max), (TRect{lo.X, hi.Y, hi.X, lo.Y}));
  }
}

TEST(ArrangementViewHandles, EachHandleIsHitWithinThreePixels) {
  TNavo2DArrangement arrangement;
  TNavoTestViewport viewport;
  ShowDrawingPlane(viewport);
  TNavo2DArrangementView view(&arrangement, fvProfile);
  const T3DCoordinate attach{1.0f, -1.0f, 0.0f};
  view.SetAttachPoint(attach);
  // The profile shows X across and Z up; the attach point's Y plays no part.
  const T3DCoordinate at{-0.5f, 7.0f, 4.0f};
  const TPoint a = Pixel(attach.X + at.X, attach.Y + at.Z);

  const auto handleEnd = [&](const TRect& Rect, float Angle) {
    const int32_t width = Rect.Right - Rect.Left;
    const double r = width >= 60 ? width / 4 : 15;
    const double radians = Angle * std::numbers::pi / 180.0;
    return TPoint{a.X + static_cast<int32_t>(std::nearbyint(r * std::cos(radians))),
                  a.Y + static_cast<int32_t>(std::nearbyint(r * std::sin(radians)))};
  };
  // A wide box (radius a quarter of its 80 pixels) and a narrow one (radius 15), with
  // every two handles at least 8 pixels apart so that their reaches do not meet.
  for (const TRect rect : {TRect{40, 50, 120, 90}, TRect{80, 40, 130, 100}}) {
    for (const float angle : {160.0f, 110.0f}) {
      SCOPED_TRACE(std::to_string(rect.Left) + " at " + std::to_string(angle));
      const int32_t mx = (rect.Left + rect.Right) / 2, my = (rect.Top + rect.Bottom) / 2;
      const struct {
        TPoint Handle;
        TNavoHitTestInfo Info;
      } handles[] = {
          {a, htMove},
          {handleEnd(rect, angle), htRotate},
          {{rect.Left, rect.Top}, htNW},
          {{rect.Right, rect.Bottom}, htSE},
          {{rect.Left, rect.Bottom}, htSW},
          {{rect.Right, rect.Top}, htNE},
          {{mx, rect.Top}, htN},
          {{mx, rect.Bottom}, htS},
          {{rect.Left, my}, htW},
          {{rect.Right, my}, htE},
      };
      for (const auto& h : handles) {
        SCOPED_TRACE(static_cast<int>(h.Info));
        for (const TPoint d : {TPoint{0, 0}, TPoint{3, -3}, TPoint{-3, 3}})
          EXPECT_EQ(view.BoundingBoxHitTest(h.Handle.X + d.X, h.Handle.Y + d.Y, viewport, rect, at, angle), h.Info);
        for (const TPoint d : {TPoint{4, 0}, TPoint{0, -4}, TPoint{-4, 4}})
          EXPECT_EQ(view.BoundingBoxHitTest(h.Handle.X + d.X, h.Handle.Y + d.Y, viewport, rect, at, angle), htNone);
      }
    }
  }
}

TEST(ArrangementViewHandles, TheAttachPointWinsOverACornerItShares) {
  TNavo2DArrangement arrangement;
  TNavoTestViewport viewport;
  ShowDrawingPlane(viewport);
  TNavo2DArrangementView view(&arrangement, fvPlan);
  // The attach point two pixels inside the top-left corner: both are within reach of the
  // corner, and the attach point is tested first.
  const T3DCoordinate at{-5.8f, 4.8f, 0.0f};
  const TPoint a = Pixel(at.X, at.Y);
  const TRect rect{a.X - 2, a.Y - 2, a.X + 100, a.Y + 60};
  EXPECT_EQ(view.BoundingBoxHitTest(rect.Left, rect.Top, viewport, rect, at, 0.0f), htMove);
  EXPECT_EQ(view.BoundingBoxHitTest(rect.Left - 2, rect.Top, viewport, rect, at, 0.0f), htNW);
}

TEST(ArrangementViewHandles, AnAngleThatIsNoNumberLeavesTheRotationHandleAtRest) {
  TNavo2DArrangement arrangement;
  TNavoTestViewport viewport;
  ShowDrawingPlane(viewport);
  TNavo2DArrangementView view(&arrangement, fvPlan);
  const TRect rect{40, 50, 120, 90};
  const TPoint a = Pixel(0.0f, 0.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(view.BoundingBoxHitTest(a.X + 20, a.Y, viewport, rect, {}, nan), htRotate);
  EXPECT_EQ(TNavo2DArrangementView::RotationHandle(a, rect, nan), TNavo2DArrangementView::RotationHandle(a, rect, 0));
}

}  // namespace
}  // namespace navo
