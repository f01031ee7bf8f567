/*
 * Draws a curve, or measures the cursor's distance to it, with the parts aft of a given x mirrored
 * in y. Drawing cuts the curve at its crossings with that plane and gives each piece one side,
 * while picking walks the curve in even steps and decides the side point by point. Both take their
 * step count from the curve's Fragments, so that has to be set beforehand.
 */
#include "model/mainframe_split.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/sorting.h"
#include "geometry/viewport_interface.h"

namespace navo {

void DrawSplitAtMainframe(TNavoSpline& Curve, TNavoViewportInterface& Viewport, float Mainframe, TColor Color,
                          float CombScale) {
  TFloatArray parameters = {0.0f, 1.0f};
  TNavoIntersectionData crossings;
  if (Curve.IntersectPlane({1.0f, 0.0f, 0.0f, -Mainframe}, crossings))
    for (int32_t i = 0; i < crossings.NumberOfIntersections; ++i)
      parameters.push_back(crossings.Parameters[static_cast<size_t>(i)]);
  int32_t count = static_cast<int32_t>(parameters.size());
  // Crossings are appended after 0 and 1, so only sorting makes neighbours bound one piece:
  // crossings at 0.7 and 0.3 give 0, 0.3, 0.7, 1 and so three pieces.
  SortValues(parameters, count, true);
  parameters.resize(static_cast<size_t>(count));
  const int32_t fragments = Curve.Fragments();
  const bool comb = Curve.ShowCurvature();
  TCanvas& canvas = Viewport.DrawingCanvas();
  for (size_t k = 0; k + 1 < parameters.size(); ++k) {
    const float t1 = parameters[k], t2 = parameters[k + 1];
    // The inner ends of a piece lie on the plane, where rounding could pick either side, so the
    // midpoint decides for the whole piece.
    const float side = Mainframe > Curve.Value(0.5L * (t1 + t2)).X ? -1.0f : 1.0f;
    // With 250 fragments a piece of length 0.4 gets 100 points, and one of 0.02 gets 10 rather
    // than 5. The minimum also keeps the divisor n - 1 above zero.
    const int32_t n = std::max<int32_t>(10, static_cast<int32_t>(std::nearbyint(fragments * (t2 - t1))));
    std::vector<TPoint> line, outline;
    for (int32_t j = 0; j < n; ++j) {
      const long double t = t1 + (t2 - t1) * static_cast<long double>(j) / (n - 1);
      T3DCoordinate p = Curve.Value(t);
      p.Y *= side;
      const TPoint at = Viewport.Project(p);
      line.push_back(at);
      if (!comb) continue;
      T3DCoordinate position, normal;
      const long double kappa = Curve.Curvature(t, position, normal);
      normal.Y *= side;
      const float f = static_cast<float>(kappa * 2.0L * CombScale);
      const TPoint tip = Viewport.Project(MakePoint(p.X - f * normal.X, p.Y - f * normal.Y, p.Z - f * normal.Z));
      outline.push_back(tip);
      // With n = 10 the teeth stand at j = 0, 3, 7 and 9.
      if (j == 0 || j == n - 1 || (j + 1) % 4 == 0) {
        Viewport.SetPenColor(Curve.CurvatureColor());
        Viewport.SetPenStyle(psSolid);
        Viewport.SetPenWidth(1);
        canvas.MoveTo(at.X, at.Y);
        canvas.LineTo(tip.X, tip.Y);
      }
    }
    if (comb) {
      Viewport.SetPenColor(Curve.CurvatureColor());
      Viewport.SetPenStyle(psSolid);
      Viewport.SetPenWidth(1);
      canvas.Polyline(outline);
    }
    Viewport.SetPenColor(Color);
    Viewport.SetPenStyle(Curve.PenStyle());
    Viewport.SetPenWidth(1);
    canvas.Polyline(line);
  }
}

int32_t SplitDistanceToCursor(TNavoSpline& Curve, int32_t X, int32_t Y, TNavoViewportInterface& Viewport,
                              float Mainframe) {
  int32_t result = 1000000;
  if (X < 0 || Y < 0 || X > Viewport.Width() || Y > Viewport.Height()) return result;
  const int32_t fragments = Curve.Fragments();
  T3DCoordinate previous;
  TPoint previousPixel;
  for (int32_t i = 0; i < fragments; ++i) {
    T3DCoordinate p = Curve.Value(static_cast<long double>(i) / (fragments - 1));
    const bool aft = Mainframe > p.X;
    if (aft) p.Y = -p.Y;
    const TPoint pixel = Viewport.Project(p);
    if (i > 0) {
      const bool bothAft = aft && Mainframe > previous.X;
      const bool bothForward = p.X > Mainframe && previous.X > Mainframe;
      // A segment that passes the plane has only one end mirrored and would jump across the centre
      // line, so it is not measured.
      if (bothAft || bothForward) {
        float t = 0.0f;
        const float distance = CursorDistanceToSegment(previousPixel, pixel, X, Y, t);
        result = std::min(result, static_cast<int32_t>(std::nearbyint(distance)));
      }
    }
    previous = p;
    previousPixel = pixel;
  }
  return result;
}

}  // namespace navo
