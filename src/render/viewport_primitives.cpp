// The drawing operations that model objects call inside OnRedraw: lines, arrows,
// triangles, translucent polygons, screen boxes, axes with grids and the curvature
// legend.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/color_rules.h"
#include "geometry/coordinates.h"
#include "geometry/curvature_legend.h"
#include "geometry/formatting.h"
#include "geometry/point_sets.h"
#include "platform/colors.h"
#include "render/lines.h"
#include "render/rasteriser.h"
#include "render/viewport.h"

namespace navo {

namespace {

// More grid lines than this along one axis are thinned by factors of ten.
constexpr int32_t kMostGridLines = 1000;

// Weight 0 keeps Old and 1 gives New; 0.25 of 200 over 100 gives 125.
uint8_t Blend(uint8_t Old, uint8_t New, double Weight) {
  return static_cast<uint8_t>(std::clamp(std::nearbyint(Weight * New + (1.0 - Weight) * Old), 0.0, 255.0));
}

}  // namespace

void TNavoViewport::DrawLine(const T3DCoordinate& Point1, const T3DCoordinate& Point2, uint8_t R, uint8_t G, uint8_t B) {
  DrawLine(Project(Point1), Project(Point2), R, G, B);
}

void TNavoViewport::DrawLine(const TPoint& P1, const TPoint& P2, uint8_t R, uint8_t G, uint8_t B) {
  if (Printing()) {
    // On paper a line stays a line: the printer's canvas keeps it as a vector.
    TCanvas& canvas = DrawingCanvas();
    canvas.Pen.Color = RGBColor(R, G, B);
    canvas.MoveTo(P1.X, P1.Y);
    canvas.LineTo(P2.X, P2.Y);
    return;
  }
  DrawPixelLine(PixelRows(), P1, P2, R, G, B);
}

// Draws a smoothed line straight into the pixel rows: each step along the longer axis shares the
// colour between two neighbouring pixels according to how near the line passes to each. Without
// pixel rows nothing is drawn.
void TNavoViewport::DrawLine2(const T3DCoordinate& Point1, const T3DCoordinate& Point2, uint8_t R, uint8_t G, uint8_t B) {
  const TNavoPixelRows rows = PixelRows();
  if (rows.Bits == nullptr) return;
  TPoint p1 = Project(Point1), p2 = Project(Point2);
  const auto cover = [&](int64_t x, int64_t y, double weight) {
    // The loops below may name cells beside the picture, such as the second neighbour past the
    // last row, and rely on this test to drop them.
    if (x < 0 || y < 0 || x >= rows.Width || y >= rows.Height) return;
    uint32_t& pixel = rows.Row(static_cast<int32_t>(y))[x];
    pixel = PackPixel(Blend(PixelRed(pixel), R, weight), Blend(PixelGreen(pixel), G, weight),
                      Blend(PixelBlue(pixel), B, weight));
  };
  // This branch also takes the line whose ends coincide, for which the slope below would divide
  // zero by zero.
  if (p1.Y == p2.Y || p1.X == p2.X) {
    // Straight lines fill the pixels between both ends, clipped to the picture.
    const bool horizontal = p1.Y == p2.Y;
    const int64_t from = horizontal ? std::min(p1.X, p2.X) : std::min(p1.Y, p2.Y);
    const int64_t to = horizontal ? std::max(p1.X, p2.X) : std::max(p1.Y, p2.Y);
    const int64_t limit = horizontal ? rows.Width - 1 : rows.Height - 1;
    for (int64_t i = std::max<int64_t>(from, 0); i <= std::min(to, limit); ++i)
      horizontal ? cover(i, p1.Y, 1.0) : cover(p1.X, i, 1.0);
    return;
  }
  // Stepping along the longer axis keeps the slope within -1 to 1, so the line has no gaps. The
  // differences are taken in 64 bits because projected points may lie far apart.
  const bool alongX = std::abs(int64_t{p2.X} - p1.X) >= std::abs(int64_t{p2.Y} - p1.Y);
  // The loop below only counts upwards, so the end with the smaller major coordinate has to come
  // first.
  if ((alongX && p2.X < p1.X) || (!alongX && p2.Y < p1.Y)) std::swap(p1, p2);
  const double major1 = alongX ? p1.X : p1.Y, major2 = alongX ? p2.X : p2.Y;
  const double minor1 = alongX ? p1.Y : p1.X, minor2 = alongX ? p2.Y : p2.X;
  const double slope = (minor2 - minor1) / (major2 - major1);
  const double limit = alongX ? rows.Width : rows.Height;
  // Only the steps inside the picture along the longer axis.
  const int64_t first = static_cast<int64_t>(std::max(major1, -1.0)), last = static_cast<int64_t>(std::min(major2, limit));
  for (int64_t m = first; m <= last; ++m) {
    // From (0, 0) to (4, 2) the slope is 0.5; at m = 1 the line is at 0.5, so cells 0 and 1 each
    // get half the colour, and at m = 2 cell 1 gets all of it.
    const double p = minor1 + (static_cast<double>(m) - major1) * slope;
    const double whole = std::trunc(p), fraction = p - whole;
    const int64_t cell = static_cast<int64_t>(whole);
    alongX ? cover(m, cell, 1.0 - fraction) : cover(cell, m, 1.0 - fraction);
    alongX ? cover(m, cell + 1, fraction) : cover(cell + 1, m, fraction);
  }
}

// Finds the two rear corners of a head whose tip is P2. It returns false for coinciding points,
// which have no direction, and leaves A and B unset; callers must not use them then.
bool TNavoViewport::ArrowHead(const TPoint& P1, const TPoint& P2, int32_t HeadLength, TPoint& A, TPoint& B) const {
  if (P1 == P2) return false;
  // The head grows with the square root of the zoom, more slowly than the model: a HeadLength of
  // 15 gives 30 pixels at zoom 4.
  const int32_t length = std::max(1, PixelRound(std::sqrt(std::fabs(Zoom())) * HeadLength));
  const double dx = static_cast<double>(P2.X) - P1.X, dy = static_cast<double>(P2.Y) - P1.Y;
  const double size = std::hypot(dx, dy);
  const double ux = dx / size, uy = dy / size, nx = -uy, ny = ux;
  // This is an integer division: a length of 10 gives 3, and lengths below 3 give 0, which folds
  // the head into a line.
  const double side = length / 3;
  // For an arrow from (0, 0) to (100, 0) with length 30 and side 10, the corners are (70, 10) and
  // (70, -10).
  A = {PixelRound(P2.X - length * ux + side * nx), PixelRound(P2.Y - length * uy + side * ny)};
  B = {PixelRound(P2.X - length * ux - side * nx), PixelRound(P2.Y - length * uy - side * ny)};
  return true;
}

void TNavoViewport::DrawArrow(const T3DCoordinate& Point1, const T3DCoordinate& Point2, int32_t HeadLength,
                              bool HeadFill) {
  TCanvas& canvas = DrawingCanvas();
  const TPoint p1 = Project(Point1), p2 = Project(Point2);
  // In shaded views the shaft goes through the depth buffer, with the colour and width of the
  // canvas pen; otherwise the canvas draws it directly.
  if (Shaded()) {
    const TColor pen = ColorToRGB(canvas.Pen.Color);
    DrawLineToZBuffer(canvas.Pen.Width, Point1, Point2, RedOf(pen), GreenOf(pen), BlueOf(pen));
  } else {
    canvas.MoveTo(p1.X, p1.Y);
    canvas.LineTo(p2.X, p2.Y);
  }
  TPoint a, b;
  if (!ArrowHead(p1, p2, HeadLength, a, b)) return;
  if (Shaded()) {
    const TShadePoint tip = ProjectToZBuffer(Point2);
    // Both rear corners start as copies of the tip and change only their screen position, so the
    // whole head lies at the tip's depth.
    TShadePoint left = tip, right = tip;
    left.X = a.X, left.Y = a.Y, right.X = b.X, right.Y = b.Y;
    // A shaded head is filled whatever HeadFill says.
    ShadeTriangle(tip, left, right, 255, 255, 255, 255);
  } else if (HeadFill) {
    DrawTriangle(p2, a, b, 255, 255, 255);
  }
  // Repeating the tip closes the outline. It goes straight to the canvas in both modes, without a
  // depth test.
  const TPoint outline[] = {p2, a, b, p2};
  canvas.Polyline(outline);
}

// Unlike the model-space overload, this one works on the canvas alone and fills the head with
// whatever brush is current, not with white.
void TNavoViewport::DrawArrow(const TPoint& P1, const TPoint& P2, int32_t HeadLength, bool HeadFill) {
  TCanvas& canvas = DrawingCanvas();
  canvas.MoveTo(P1.X, P1.Y);
  canvas.LineTo(P2.X, P2.Y);
  TPoint a, b;
  if (!ArrowHead(P1, P2, HeadLength, a, b)) return;
  const TPoint head[] = {P2, a, b};
  if (HeadFill) {
    canvas.Polygon(head);
  } else {
    const TPoint outline[] = {P2, a, b, P2};
    canvas.Polyline(outline);
  }
}

void TNavoViewport::DrawTriangle(const TPoint& Pt1, const TPoint& Pt2, const TPoint& Pt3, uint8_t R, uint8_t G, uint8_t B) {
  FillTriangle(PixelRows(), Pt1, Pt2, Pt3, R, G, B);
}

void TNavoViewport::DrawTriangle(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3, uint8_t R,
                                 uint8_t G, uint8_t B, uint8_t A) {
  BlendTriangle(PixelRows(), Project(P1), Project(P2), Project(P3), R, G, B, A);
}

// Paints the polygon with the current pen and brush into a small bitmap, then mixes the marked
// pixels into the picture. Pixels painted pure white count as uncovered, so a white pen or brush
// leaves no mark.
void TNavoViewport::DrawTransparentPolygon(std::span<const TPoint> Points, uint8_t Alpha) {
  if (Points.empty() || FDrawingBuffer.Empty()) return;
  int32_t minX = Points[0].X, maxX = minX, minY = Points[0].Y, maxY = minY;
  for (const TPoint& p : Points) {
    minX = std::min(minX, p.X), maxX = std::max(maxX, p.X), minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
  }
  const int32_t w = FDestinationWidth, h = FDestinationHeight;
  if (!(maxX > 0 && maxY > 0 && minX < w && minY < h)) return;
  minX = std::max(minX, 0);
  minY = std::max(minY, 0);
  // The size counts only the part inside the destination: with w = 100 and points from 90 to 120,
  // width is min(100, 31, 10) = 10. A left end of -20 has already been raised to 0 above.
  const int32_t width = std::min({w, maxX - minX + 1, w - minX}), height = std::min({h, maxY - minY + 1, h - minY});
  if (width <= 0 || height <= 0) return;
  // The polygon painted alone on white marks the pixels it covers, in its own colours.
  std::vector<TPoint> moved(Points.begin(), Points.end());
  // The points move by the clipped corner, so pixel (0, 0) of the bitmap matches (minX, minY) in
  // the picture; the loops below depend on that offset.
  for (TPoint& p : moved) p = {p.X - minX, p.Y - minY};
  TBitmap shape(width, height);
  {
    std::unique_ptr<TCanvas> canvas = CreateBitmapCanvas(shape);
    canvas->Pen = DrawingCanvas().Pen;
    canvas->Brush = DrawingCanvas().Brush;
    canvas->Polygon(moved);
  }
  const TNavoPixelRows rows = PixelRows();
  const uint32_t white = PackPixel(255, 255, 255);
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* source = reinterpret_cast<const uint32_t*>(shape.ScanLine(y));
    uint32_t* target = rows.Row(minY + y) + minX;
    for (int32_t x = 0; x < width; ++x) {
      // The top byte is forced on for the comparison, so only red, green and blue decide whether a
      // pixel was painted.
      if ((source[x] | 0xFF000000u) == white) continue;
      const uint32_t s = source[x], t = target[x];
      // The shift divides by 256 while the weights add up to 255, so even an Alpha of 255 loses a
      // little: 200 becomes 199.
      const auto mix = [&](uint32_t a, uint32_t b) { return (a * Alpha + b * (255u - Alpha)) >> 8; };
      target[x] = PackPixel(mix(PixelRed(s), PixelRed(t)), mix(PixelGreen(s), PixelGreen(t)),
                            mix(PixelBlue(s), PixelBlue(t)));
    }
  }
}

void TNavoViewport::DrawTransparentPolygon(const TRect& Rect, uint8_t Alpha) {
  // The corners go round the rectangle in order; swapping two of them would make the polygon cross
  // itself.
  const TPoint corners[] = {{Rect.Left, Rect.Top}, {Rect.Left, Rect.Bottom}, {Rect.Right, Rect.Bottom}, {Rect.Right, Rect.Top}};
  DrawTransparentPolygon(corners, Alpha);
}

// Projects every corner of the model box, since in a turned view it is not known beforehand which
// one lies outermost. The dimensions returned are model units, not pixels.
TRect TNavoViewport::BoundingBox(const T3DCoordinate& Min, const T3DCoordinate& Max, float& XDim, float& YDim) {
  TNavoCoordinateArray corners;
  BoxCorners(Min, Max, corners);
  // The rectangle starts inside out, so the first corner sets all four sides.
  TRect rect{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const T3DCoordinate& corner : corners) {
    const TPoint p = Project(corner);
    rect = {std::min(rect.Left, p.X), std::min(rect.Top, p.Y), std::max(rect.Right, p.X), std::max(rect.Bottom, p.Y)};
  }
  // The extra pixel on each side is part of the result: PrintWireframe takes two off the spans
  // again and has to change along with this line.
  rect = {rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1};
  switch (ViewType()) {
    case fvBodyplan: XDim = Max.Y - Min.Y, YDim = Max.Z - Min.Z; break;
    case fvProfile: XDim = Max.X - Min.X, YDim = Max.Z - Min.Z; break;
    case fvPlan: XDim = Max.X - Min.X, YDim = Max.Y - Min.Y; break;
    // In perspective neither screen direction follows a model axis, so both dimensions are zero.
    case fvPerspective: XDim = YDim = 0.0f; break;
  }
  return rect;
}

TRect TNavoViewport::BoundingBox(const T3DCoordinate& Min, const T3DCoordinate& Max) {
  float x, y;
  return BoundingBox(Min, Max, x, y);
}

void TNavoViewport::DrawBoundingBox(const TRect& Rect, bool Handles, const T3DCoordinate& AttachPoint,
                                    const std::string& XDim, const std::string& YDim, float Angle) {
  TCanvas& canvas = DrawingCanvas();
  canvas.Pen.Color = clBlack;
  canvas.Pen.Style = psDashDot;
  canvas.Pen.Width = 1;
  canvas.Brush.SetStyle(bsClear);
  canvas.Rectangle(Rect);
  if (!XDim.empty() || !YDim.empty()) {
    canvas.Font.Color = clRed;
    canvas.Font.SetSize(7);
    canvas.Brush.SetStyle(bsClear);
    // The old clip area is kept because each text narrows it, and it is put back afterwards so
    // that the handles are not cut off.
    const TRect clip = canvas.ClipRect();
    const auto clipped = [&](TRect area) {
      // Within the area and within what was clipped before.
      area = {std::max(area.Left, clip.Left), std::max(area.Top, clip.Top), std::min(area.Right, clip.Right),
              std::min(area.Bottom, clip.Bottom)};
      canvas.SetClipRect(area);
    };
    if (!XDim.empty()) {
      const TSize size = canvas.TextExtent(XDim);
      // The texts above and below may use the band between the box's left and right sides; a
      // longer one is cut there. With sides at 100 and 200, a text 40 wide starts at 150 - 20 =
      // 130.
      clipped({Rect.Left, Rect.Top - size.cy - 3, Rect.Right, Rect.Bottom + size.cy + 3});
      const int32_t x = (Rect.Left + Rect.Right) / 2 - size.cx / 2;
      canvas.TextOut(x, Rect.Top - size.cy - 2, XDim);
      canvas.TextOut(x, Rect.Bottom + 2, XDim);
    }
    if (!YDim.empty()) {
      const TSize size = canvas.TextExtent(YDim);
      clipped({Rect.Left - size.cx - 2, Rect.Top, Rect.Right + size.cx + 2, Rect.Bottom});
      const int32_t y = (Rect.Top + Rect.Bottom) / 2 - size.cy / 2;
      canvas.TextOut(Rect.Left - size.cx - 2, y, YDim);
      canvas.TextOut(Rect.Right + 1, y, YDim);
    }
    canvas.SetClipRect(clip);
  }
  if (!Handles) return;
  canvas.Pen.Color = clBlack;
  canvas.Pen.Style = psSolid;
  canvas.Pen.Width = 1;
  canvas.Brush.SetColor(clRed);
  canvas.Brush.SetStyle(bsSolid);
  const auto handle = [&](int32_t x, int32_t y) { canvas.Rectangle(x - 3, y - 3, x + 3, y + 3); };
  const int32_t midX = (Rect.Left + Rect.Right) / 2, midY = (Rect.Top + Rect.Bottom) / 2;
  const TPoint handles[] = {{Rect.Left, Rect.Top},     {midX, Rect.Top},     {Rect.Right, Rect.Top},
                            {Rect.Right, midY},        {Rect.Right, Rect.Bottom}, {midX, Rect.Bottom},
                            {Rect.Left, Rect.Bottom},  {Rect.Left, midY}};
  for (const TPoint& p : handles) handle(p.X, p.Y);
  const TPoint p = Project(AttachPoint);
  // The arm of the turning handle is a quarter of the shorter side, but at least 15 pixels: a box
  // of 200 by 100 gives 25, one of 40 by 40 gives 15.
  const int32_t r = std::max(std::min(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top) / 4, 15);
  const double radians = Angle * 3.14159265358979323846 / 180.0;
  // Screen Y grows downwards, so a positive Angle turns the arm clockwise as seen.
  const TPoint end{p.X + PixelRound(std::cos(radians) * r), p.Y + PixelRound(std::sin(radians) * r)};
  canvas.MoveTo(p.X, p.Y);
  canvas.LineTo(end.X, end.Y);
  canvas.Ellipse(p.X - 5, p.Y - 5, p.X + 5, p.Y + 5);
  handle(end.X, end.Y);
}

// Gives the positions of the grid lines along one axis, either from the owner's handler or,
// without one, as multiples of a power of ten between Min and Max.
TFloatArray TNavoViewport::AxisValues(int32_t Axis, float Min, float Max) {
  const TOnRequestValues* handlers[] = {&OnRequestXAxisValues, &OnRequestYAxisValues, &OnRequestZAxisValues};
  TFloatArray values;
  if (*handlers[Axis]) {
    int32_t count = 0;
    (*handlers[Axis])(*this, values, count);
    // The count can only shorten the list: 5 with three values stored gives 3, and a negative
    // count gives none.
    values.resize(static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(values.size()))));
    return values;
  }
  // An infinite limit would keep the loop below from ending, so such a box gets no lines.
  if (!std::isfinite(Min) || !std::isfinite(Max) || Max < Min) return values;
  // The step grows tenfold until at most kMostGridLines intervals remain: a range of 25000 goes
  // through 1 and 10 and stops at 100, with 250 intervals.
  double step = 1.0;
  while ((static_cast<double>(Max) - Min) / step > kMostGridLines) step *= 10.0;
  // Each value is computed from its index, so rounding errors do not add up. A range from -2.5 to
  // 3.2 with step 1 gives -2 to 3.
  for (double k = std::ceil(Min / step); k <= std::floor(Max / step); k += 1.0) values.push_back(static_cast<float>(k * step));
  return values;
}

// One grid in the plane where model axis Plane equals Level: lines along both other
// axes at their values, then the plane filled translucent.
void TNavoViewport::DrawGrid(int32_t Plane, const T3DCoordinate& Min, const T3DCoordinate& Max, float Level,
                             bool ThroughZBuffer) {
  TCanvas& canvas = DrawingCanvas();
  // The remainder picks the two other axes: plane 2 gives 0 and 1.
  const int32_t first = (Plane + 1) % 3, second = (Plane + 2) % 3;
  for (int32_t along : {first, second}) {
    // Each pass places lines at the values of one axis and runs them over the full extent of the
    // other.
    const int32_t across = along == first ? second : first;
    const float span = Component(Max, along) - Component(Min, along);
    for (float value : AxisValues(along, Component(Min, along), Component(Max, along))) {
      T3DCoordinate a, b;
      Component(a, Plane) = Level, Component(b, Plane) = Level;
      Component(a, along) = value, Component(b, along) = value;
      Component(a, across) = Component(Min, across), Component(b, across) = Component(Max, across);
      // The projected ends are needed in both modes, because the axis text is placed at them even
      // when the line goes through the depth buffer.
      const TPoint p1 = Project(a), p2 = Project(b);
      if (ThroughZBuffer) {
        DrawLineToZBuffer(1, a, b, 80, 80, 80, int32_t{1});
      } else {
        canvas.Pen.Color = RGBColor(80, 80, 80);
        canvas.Pen.Style = psSolid;
        canvas.Pen.Width = 1;
        canvas.MoveTo(p1.X, p1.Y);
        canvas.LineTo(p2.X, p2.Y);
      }
      if (FShowAxisText) {
        std::string text;
        FormatValue(DecimalsForValue(span), text, value);
        canvas.TextOut(p1.X, p1.Y, text);
        canvas.TextOut(p2.X, p2.Y, text);
      }
    }
  }
  static constexpr uint8_t kPlaneColours[3][3] = {{0, 128, 255}, {43, 213, 81}, {215, 105, 0}};
  const uint8_t* colour = kPlaneColours[Plane];
  T3DCoordinate corners[4];
  // The corners run round the rectangle: (min, min), (max, min), (max, max), (min, max). Triangles
  // 0-1-2 and 0-2-3 then cover it once; an overlap would show as a darker or stronger patch in the
  // translucent fill.
  for (int i = 0; i < 4; ++i) {
    Component(corners[i], Plane) = Level;
    Component(corners[i], first) = Component(i == 0 || i == 3 ? Min : Max, first);
    Component(corners[i], second) = Component(i < 2 ? Min : Max, second);
  }
  for (auto [i, j, k] : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
    if (ThroughZBuffer) {
      ShadeTriangle(corners[i], corners[j], corners[k], colour[0], colour[1], colour[2], int32_t{1}, 80, true);
    } else {
      DrawTriangle(corners[i], corners[j], corners[k], colour[0], colour[1], colour[2], 80);
    }
  }
}

void TNavoViewport::DrawAxis() {
  TCanvas& canvas = DrawingCanvas();
  if (FShowAxisText) {
    canvas.Font = FAxisFont;
    // The text grows with the zoom between 1 and 11: zoom 1 gives 6, and zoom 2 would give 12 but
    // stops at 11.
    canvas.Font.SetSize(std::clamp(PixelRound(Zoom() * 6.0), 1, 11));
    canvas.Brush.SetStyle(bsClear);
  }
  T3DCoordinate min = Min3D(), max = Max3D();
  const TNavoViewType view = ViewType();
  // Which planes a view shows: X = const in body plan, Y in profile, Z in plan; all three
  // in perspective.
  const bool shows[3] = {view == fvBodyplan || view == fvPerspective, view == fvProfile || view == fvPerspective,
                         view == fvPlan || view == fvPerspective};
  if (FAxisType == caDefault) {
    // The box is stretched to include zero on each axis, so the planes through the origin and the
    // arrows below always meet inside it.
    min = {std::min(min.X, 0.0f), std::min(min.Y, 0.0f), std::min(min.Z, 0.0f)};
    max = {std::max(max.X, 0.0f), std::max(max.Y, 0.0f), std::max(max.Z, 0.0f)};
    for (int32_t plane : {2, 0, 1})
      if (shows[plane]) DrawGrid(plane, min, max, 0.0f, Shaded());
  } else {
    // The eye is turned back into model coordinates because the side centres it is compared with
    // are not rotated.
    const T3DCoordinate eye = RotatedPointBack(CameraLocation());
    for (int32_t plane : {2, 0, 1}) {
      if (!shows[plane]) continue;
      for (int side = 0; side < 2; ++side) {
        const float level = Component(side == 0 ? min : max, plane);
        T3DCoordinate centre = {(min.X + max.X) / 2, (min.Y + max.Y) / 2, (min.Z + max.Z) / 2};
        Component(centre, plane) = level;
        T3DCoordinate outward;
        Component(outward, plane) = side == 0 ? -1.0f : 1.0f;
        // The sign of the product decides whether a side of the box gets its grid, by where it
        // faces relative to the eye; a side seen exactly edge-on gets none.
        if (DotProduct(outward, NormalizeVector(VectorDifference(centre, eye))) > 0.0f)
          DrawGrid(plane, min, max, level, false);
      }
    }
  }
  canvas.Brush.SetStyle(bsClear);
  canvas.Pen.Color = clBlack;
  canvas.Pen.Width = 2;
  canvas.Pen.Style = psSolid;
  // The font changes only after the grids, whose numbers are written in the axis font set above.
  canvas.Font.SetHeight(std::max(1, PixelRound(Zoom() * 15.0)));
  canvas.Font.Style = fsBold;
  const char* labels[] = {"X+", "Y+", "Z+"};
  for (int32_t axis = 0; axis < 3; ++axis) {
    T3DCoordinate from, to;
    // Just one component comes from the box; the others keep the initial values of T3DCoordinate.
    Component(from, axis) = Component(min, axis);
    Component(to, axis) = Component(max, axis);
    DrawArrow(from, to, 15, true);
    const TPoint tip = Project(to);
    canvas.TextOut(tip.X + 4, tip.Y + 4, labels[axis]);
  }
}

void TNavoViewport::DrawCurvatureLegend(float MinCurvature, float MaxCurvature, TColor FontColor) {
  if (FViewportMode != vmShadeGauss && FViewportMode != vmMeanCurvature) return;
  // The negated comparison also turns away a range that is not a number, besides an empty or
  // reversed one.
  if (!(MaxCurvature - MinCurvature > 1e-5f)) return;
  // The namespace has to be written out, since inside the class the bare name finds this method
  // instead of the free function.
  navo::DrawCurvatureLegend(DrawingCanvas(), Height(), FColor, MinCurvature, MaxCurvature, FontColor);
}

}  // namespace navo
