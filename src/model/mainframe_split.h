// Curves of the model in a body plan that shows one side: the part of a curve aft of the
// main frame is drawn, and picked, mirrored to the other side of the centre line, so the
// aft sections show left and the forward ones right. Also the temporary mirror image of a
// curve for views that show both sides.
#pragma once

#include <cstdint>
#include <type_traits>

#include "geometry/curves/spline.h"
#include "platform/value_types.h"

namespace navo {

class TNavoViewportInterface;

// Draws Curve split at its crossings with the plane x = Mainframe, each piece on the side
// its middle lies on, in Color and the curve's pen style; with the curve's curvature comb
// when it shows one (scaled by CombScale).
void DrawSplitAtMainframe(TNavoSpline& Curve, TNavoViewportInterface& Viewport, float Mainframe, TColor Color,
                          float CombScale);

// The screen distance from (X, Y) to Curve drawn as DrawSplitAtMainframe draws it;
// 1000000 for a cursor outside the viewport.
int32_t SplitDistanceToCursor(TNavoSpline& Curve, int32_t X, int32_t Y, TNavoViewportInterface& Viewport,
                              float Mainframe);

// Mirrors Curve in y = 0, runs Action and mirrors it back, also when Action throws.
template <class F>
auto WithMirroredCurve(TNavoSpline& Curve, F Action) {
  const auto mirror = [&Curve] {
    for (int32_t i = 0; i < Curve.NumberOfPoints(); ++i) {
      T3DCoordinate p = Curve.Points(i);
      p.Y = -p.Y;
      Curve.SetPoints(i, p);
    }
  };
  mirror();
  try {
    if constexpr (std::is_void_v<decltype(Action())>) {
      Action();
      mirror();
    } else {
      auto result = Action();
      mirror();
      return result;
    }
  } catch (...) {
    mirror();
    throw;
  }
}

}  // namespace navo
