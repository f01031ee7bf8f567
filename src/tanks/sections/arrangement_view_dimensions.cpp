// The dimensions drawn around a selected object in a 2D arrangement view: its screen box
// with the extents written between arrows, the handles that size and turn it, and a
// vertical dimension from a reference level to the object.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/formatting.h"
#include "model/model_owner.h"
#include "model/project_settings.h"
#include "platform/colors.h"
#include "tanks/sections/arrangement.h"
#include "tanks/sections/arrangement_view.h"

namespace navo {

namespace {

int32_t Pixel(double Value) { return static_cast<int32_t>(std::nearbyint(Value)); }

// A line from P1 to P2 with a filled head of HeadLength pixels at P2 (pen and brush as
// set); nothing of a head for a line of no length.
void DimensionArrow(TCanvas& Canvas, const TPoint& P1, const TPoint& P2, int32_t HeadLength) {
  const TPoint line[] = {P1, P2};
  Canvas.Polyline(line);
  const double dx = static_cast<double>(P2.X) - P1.X, dy = static_cast<double>(P2.Y) - P1.Y;
  const double size = std::hypot(dx, dy);
  // Without this a zero length would divide by zero below. It also occurs for a box one pixel
  // wide: with edges at 10 and 11 the integer middle is 10, so the left arrow has no length.
  if (size == 0.0) return;
  // The head's base lies HeadLength back along the line and reaches a third of that to each side.
  // From (0, 0) to (20, 0) with a length of 6 the corners are (20, 0), (14, 2) and (14, -2).
  const double ux = dx / size, uy = dy / size, side = HeadLength / 3.0;
  const TPoint head[] = {P2,
                         {Pixel(P2.X - HeadLength * ux - side * uy), Pixel(P2.Y - HeadLength * uy + side * ux)},
                         {Pixel(P2.X - HeadLength * ux + side * uy), Pixel(P2.Y - HeadLength * uy - side * ux)}};
  Canvas.Polygon(head);
}

void Segment(TCanvas& Canvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  const TPoint line[] = {{X1, Y1}, {X2, Y2}};
  Canvas.Polyline(line);
}

// A 7 × 7 handle square centred on (X, Y).
void HandleSquare(TCanvas& Canvas, int32_t X, int32_t Y) { Canvas.Rectangle(X - 3, Y - 3, X + 4, Y + 4); }

constexpr int32_t kBoxArrowHead = 6;
constexpr int32_t kDimensionArrowHead = 3;
// Odd, so that one point falls exactly at half the angle, where the angle text is anchored.
constexpr int32_t kArcPoints = 41;
// Turned text: escapement in tenths of a degree.
constexpr int32_t kUpright = 900;

}  // namespace

double TNavo2DArrangementView::HalfTurnAngle(double Degrees) {
  if (!std::isfinite(Degrees)) return 0.0;
  // fmod keeps the sign of the angle: (−360, 360), then one step into (−180, 180].
  double a = std::fmod(Degrees, 360.0);
  // 270 becomes -90, while 180 stays as it is.
  if (a > 180.0) a -= 360.0;
  // -270 becomes 90, and -180 becomes 180, so a half turn has one form whichever way it was made.
  if (a <= -180.0) a += 360.0;
  return a;
}

void TNavo2DArrangementView::SetDimensionFont(TNavoViewportInterface& Viewport) const {
  // A view without an owner, or whose arrangement has none, takes a project length of 1, and the
  // limits of 2 and 10 still bound the height.
  const TNavoModelOwner* owner = FOwner != nullptr ? FOwner->Owner() : nullptr;
  const float length = owner != nullptr ? owner->ProjectSettings().ProjectLength() : 1.0f;
  Viewport.SetRealFontHeight(length * 0.0075f, 2, 10);
  Viewport.SetFontColor(clRed);
}

void TNavo2DArrangementView::DrawBoundingBox(const TRect& Rect, TNavoViewportInterface& Viewport, bool Handles,
                                             const T3DCoordinate& AttPt, const std::string& XDim,
                                             const std::string& YDim, float Angle) const {
  TCanvas& canvas = Viewport.DrawingCanvas();
  Viewport.SetPenColor(clBlack);
  Viewport.SetPenStyle(psDashDot);
  Viewport.SetPenWidth(1);
  Viewport.SetBrushStyle(bsClear);
  canvas.Rectangle(Rect);
  const int32_t midX = (Rect.Left + Rect.Right) / 2, midY = (Rect.Top + Rect.Bottom) / 2;
  if (!XDim.empty() || !YDim.empty()) {
    // The font has to be set before the TextExtent calls, since all offsets below derive from the
    // measured text.
    SetDimensionFont(Viewport);
    Viewport.SetPenStyle(psSolid);
    // Both arrows start at the middle so that their heads point outward at the box's edges. The
    // brush is solid only for the heads and clear again for the texts.
    const auto arrows = [&](const TPoint& Middle, const TPoint& End1, const TPoint& End2) {
      Viewport.SetBrushColor(clBlack);
      Viewport.SetBrushStyle(bsSolid);
      DimensionArrow(canvas, Middle, End1, kBoxArrowHead);
      DimensionArrow(canvas, Middle, End2, kBoxArrowHead);
      Viewport.SetBrushStyle(bsClear);
    };
    if (!XDim.empty()) {
      const TSize size = canvas.TextExtent(XDim);
      // With a text height of 12 the dimension line lies 12 pixels off the box, the extension
      // lines run 18 pixels, past it, and the upper text starts 26 pixels above the box, ending 2
      // pixels short of the line.
      const int32_t h = size.cy, reach = Pixel(1.5 * h);
      for (const int32_t y : {Rect.Top - h, Rect.Bottom + h}) arrows({midX, y}, {Rect.Left, y}, {Rect.Right, y});
      for (const int32_t x : {Rect.Left, Rect.Right}) {
        Segment(canvas, x, Rect.Top, x, Rect.Top - reach);
        Segment(canvas, x, Rect.Bottom, x, Rect.Bottom + reach);
      }
      canvas.TextOut(midX - size.cx / 2, Rect.Top - 2 * h - 2, XDim);
      canvas.TextOut(midX - size.cx / 2, Rect.Bottom + h + 2, XDim);
    }
    if (!YDim.empty()) {
      const TSize size = canvas.TextExtent(YDim);
      const int32_t h = size.cy, reach = Pixel(1.5 * h);
      for (const int32_t x : {Rect.Left - h, Rect.Right + h}) arrows({x, midY}, {x, Rect.Top}, {x, Rect.Bottom});
      for (const int32_t y : {Rect.Top, Rect.Bottom}) {
        Segment(canvas, Rect.Left, y, Rect.Left - reach, y);
        Segment(canvas, Rect.Right, y, Rect.Right + reach, y);
      }
      // Turned up, the text's top faces left: its box lies right of its anchor.
      canvas.Font.Orientation = kUpright;
      // The turned text runs upward from its anchor, so half its width is added to centre it: 40
      // pixels wide at midY 100, it runs from 120 up to 80.
      canvas.TextOut(Rect.Left - 2 * h - 2, midY + size.cx / 2, YDim);
      canvas.TextOut(Rect.Right + h + 2, midY + size.cx / 2, YDim);
      // Back to level, or later texts on this canvas would be turned too.
      canvas.Font.Orientation = 0;
    }
  }
  if (!Handles) return;
  Viewport.SetPenColor(clBlack);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetBrushColor(clRed);
  Viewport.SetBrushStyle(bsSolid);
  // These are the places BoundingBoxHitTest compares the cursor with, and a square's 3 pixels to
  // each side match its reach; change both together.
  for (const TPoint& p : {TPoint{Rect.Left, Rect.Top}, TPoint{midX, Rect.Top}, TPoint{Rect.Right, Rect.Top},
                          TPoint{Rect.Right, midY}, TPoint{Rect.Right, Rect.Bottom}, TPoint{midX, Rect.Bottom},
                          TPoint{Rect.Left, Rect.Bottom}, TPoint{Rect.Left, midY}})
    HandleSquare(canvas, p.X, p.Y);
  const TPoint a = Viewport.Project(Project(AttPt, false));
  const TPoint end = RotationHandle(a, Rect, Angle);
  const int32_t r = RotationHandleRadius(Rect);
  Segment(canvas, a.X, a.Y, end.X, end.Y);
  canvas.Ellipse(a.X - 5, a.Y - 5, a.X + 5, a.Y + 5);
  HandleSquare(canvas, end.X, end.Y);
  // Written as a negation so that an angle that is no number also returns here, as do turns of one
  // degree or less.
  if (!(std::fabs(Angle) > 1.0f)) return;
  // An angle of many turns draws one arc of less than half a turn.
  const double angle = HalfTurnAngle(Angle);
  // The rest direction, from which the arc opens.
  Segment(canvas, a.X, a.Y, a.X + r, a.Y);
  std::vector<TPoint> arc;
  arc.reserve(kArcPoints);
  for (int32_t k = 0; k < kArcPoints; ++k) {
    // 41 points make 40 equal steps: for 90 degrees each is 2.25, and point 20 lies at 45.
    const double t = angle * k / (kArcPoints - 1) * kRadiansPerDegree;
    arc.push_back({a.X + Pixel(0.8 * r * std::cos(t)), a.Y + Pixel(0.8 * r * std::sin(t))});
  }
  Viewport.SetBrushStyle(bsClear);
  canvas.Polyline(arc);
  std::string text;
  // Screen angles grow clockwise, so the sign is flipped to show anticlockwise turns as positive:
  // 30 is written as -30.
  FormatValue(1, text, -angle);
  SetDimensionFont(Viewport);
  const TPoint& middle = arc[kArcPoints / 2];
  canvas.TextOut(middle.X, middle.Y, text + "\xC2\xB0");
}

void TNavo2DArrangementView::DrawVerticalDimension(const T3DCoordinate& P1, const T3DCoordinate& P2,
                                                   TNavoViewportInterface& Viewport,
                                                   const std::string& DimText) const {
  TCanvas& canvas = Viewport.DrawingCanvas();
  const TPoint a = Viewport.Project(Project(P1, false)), b = Viewport.Project(Project(P2, false));
  const TPoint middle{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
  Viewport.SetPenColor(clBlack);
  Viewport.SetPenStyle(psSolid);
  Viewport.SetPenWidth(1);
  Viewport.SetBrushColor(clWhite);
  Viewport.SetBrushStyle(bsSolid);
  DimensionArrow(canvas, middle, a, kDimensionArrowHead);
  DimensionArrow(canvas, middle, b, kDimensionArrowHead);
  if (DimText.empty()) return;
  SetDimensionFont(Viewport);
  Viewport.SetBrushStyle(bsClear);
  const TSize size = canvas.TextExtent(DimText);
  const double length = std::hypot(static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y);
  // A text 40 pixels wide fits a 60 pixel line and is turned, centred along it; on a 30 pixel line
  // it stays level. Coinciding points give length 0 and so a level text.
  if (size.cx < length) {
    canvas.Font.Orientation = kUpright;
    canvas.TextOut(middle.X + 2, middle.Y + size.cx / 2, DimText);
    canvas.Font.Orientation = 0;
  } else {
    canvas.TextOut(middle.X + size.cy, middle.Y - size.cy / 2, DimText);
  }
}

}  // namespace navo
