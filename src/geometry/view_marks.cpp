#include "geometry/view_marks.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/colors.h"

namespace navo {

namespace {

int32_t RoundToPixels(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp(value, -1e6, 1e6)));
}

}  // namespace

void DrawDashedPolyline(TCanvas& Canvas, std::span<const TPoint> Points, TColor Color, double Scale, double Width) {
  if (Points.empty()) return;
  const int32_t w = RoundToPixels(Width * Scale);
  const int32_t core = w > 2 ? w - 2 : 1;
  // A dash of 0 pixels draws nothing on some devices: keep every dash at least 1 long.
  const int32_t dash = std::max(1, RoundToPixels(5 * Scale));
  const TPen saved = Canvas.Pen;

  TPen pen;
  pen.Color = Color;
  pen.Width = w;
  pen.Style = psSolid;
  Canvas.Pen = pen;
  Canvas.Polyline(Points);

  pen.Width = core;
  pen.EndCap = pecSquare;
  pen.Style = psUserStyle;
  pen.Color = clWhite;
  pen.DashPattern = {dash, RoundToPixels(0 * Scale)};  // no gaps: a continuous white core
  Canvas.Pen = pen;
  Canvas.Polyline(Points);

  pen.Color = Color;
  pen.DashPattern = {dash, dash};
  Canvas.Pen = pen;
  Canvas.Polyline(Points);

  Canvas.Pen = saved;
}

void DrawDashedLine(TCanvas& Canvas, const TPoint& P1, const TPoint& P2, TColor Color, double Scale, double Width) {
  const TPoint points[2] = {P1, P2};
  DrawDashedPolyline(Canvas, points, Color, Scale, Width);
}

int32_t SymbolRadius(TNavoViewportInterface& Viewport, int32_t Size) {
  const double zoom = Viewport.Zoom();
  const double zoomRoot = zoom > 0 && std::isfinite(zoom) ? std::sqrt(zoom) : 0.0;
  int32_t r = std::max(1, RoundToPixels(zoomRoot * (static_cast<double>(Size) + 1)));
  if (Viewport.Printing()) r = RoundToPixels(static_cast<double>(r) * Viewport.PrintResolution() / 150);
  return r;
}

void DrawCOGSymbol(TNavoViewportInterface& Viewport, const T3DCoordinate& P, const std::string& Text, TColor Color,
                   int32_t Size) {
  const TPoint text = DrawCOGMark(Viewport, P, Color, Size);
  Viewport.DrawingCanvas().TextOut(text.X, text.Y, Text);
}

void SetMarkFont(TNavoViewportInterface& Viewport, TColor Color) {
  const double zoom = Viewport.Zoom();
  const double zoomRoot = zoom > 0 && std::isfinite(zoom) ? std::sqrt(zoom) : 0.0;
  Viewport.SetFontName("Arial");
  Viewport.SetFontColor(Color);
  Viewport.SetFontSize(std::clamp(RoundToPixels(zoomRoot * 7), 2, 10));
}

TPoint TextBesideBox(const TRect& Drawn, const TSize& Size, const TRect& View, int32_t Gap) {
  // Wide enough for a drawing projected far outside the view.
  struct TPlace {
    int64_t X, Y;
  };
  const int64_t w = Size.cx, h = Size.cy;
  const int64_t middle = Drawn.Left + (int64_t{Drawn.Right} - Drawn.Left - w) / 2;
  const TPlace above{middle, int64_t{Drawn.Top} - Gap - h};
  const TPlace places[] = {above,
                           {int64_t{Drawn.Right} + Gap, Drawn.Top},
                           {int64_t{Drawn.Left} - Gap - w, Drawn.Top},
                           {middle, int64_t{Drawn.Bottom} + Gap}};
  const auto inside = [&](const TPlace& P) {
    return P.X >= View.Left && P.Y >= View.Top && P.X + w <= View.Right && P.Y + h <= View.Bottom;
  };
  for (const TPlace& p : places)
    if (inside(p)) return {static_cast<int32_t>(p.X), static_cast<int32_t>(p.Y)};
  // Into the view from its right and bottom first, so that a text too large for it keeps
  // its start.
  const int64_t x = std::max(std::min(above.X, View.Right - w), int64_t{View.Left});
  const int64_t y = std::max(std::min(above.Y, View.Bottom - h), int64_t{View.Top});
  return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

TPoint DrawCOGMark(TNavoViewportInterface& Viewport, const T3DCoordinate& P, TColor Color, int32_t Size) {
  const TPoint at = Viewport.Project(P);
  SetMarkFont(Viewport, Color);
  Viewport.SetPenWidth(1);

  const int32_t r = SymbolRadius(Viewport, Size);

  TCanvas& canvas = Viewport.DrawingCanvas();
  Viewport.SetPenColor(clGray);
  Viewport.SetBrushColor(clWhite);
  Viewport.SetBrushStyle(bsSolid);
  canvas.Ellipse(at.X - r, at.Y - r, at.X + r, at.Y + r);

  Viewport.SetBrushColor(clBlack);
  // Upper-left quarter: from straight above counter-clockwise to straight left; then
  // the lower-right one from straight below to straight right.
  canvas.Pie(at.X - r, at.Y - r, at.X + r, at.Y + r, at.X - 1, at.Y - r, at.X - r, at.Y - 1);
  canvas.Pie(at.X - r, at.Y - r, at.X + r, at.Y + r, at.X - 1, at.Y + r, at.X + r, at.Y - 1);

  Viewport.SetBrushStyle(bsClear);
  return {at.X + 2 * r, at.Y};
}

}  // namespace navo
