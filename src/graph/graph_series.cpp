/*
 * Keeps the data points of one graph series, turns them into a curve and draws that curve with its
 * markers, labels and name on the owner graph's canvas. Changes to the points or the series type
 * discard the derived curve, and Rebuild computes it again when Draw or Value next needs it. From
 * there the path runs from the finite points through Value or the curve points themselves to
 * ScreenPos, which applies the range and scale of the two axes. Names and labels are not painted
 * here but handed to the graph's text optimizer, with lines and splines registered as obstacles.
 * The axes must therefore have their range and scale before anything is drawn.
 */
#include "graph/graph_series.h"

#include <algorithm>
#include <cmath>

#include "graph/fill_polygon.h"
#include "graph/graph.h"
#include "report/html_entities.h"

namespace navo {

namespace {

constexpr TColor kAutomaticColors[] = {0x0000FF, 0xC0B400, 0x00C000, 0xEB2300, 0x000000, 0xC000C0, 0x0080FF};
constexpr TColor kPointLabelColor = 0x005A5A;

// Extents, Rebuild and Draw share this test, so a point with a NaN or infinite coordinate is
// missing from the range, the curve and the markers alike, though it still counts in FNoPoints.
bool Finite(const TNavoSeriesPoint& P) { return std::isfinite(P.X) && std::isfinite(P.Y); }

}  // namespace

TNavoGraphSeries::TNavoGraphSeries(TNavoGraph& Owner)
    : FOwner(Owner), FXAxis(Owner.XAxis(0)), FYAxis(Owner.YAxis(0)) {}

void TNavoGraphSeries::Clear() {
  FName.clear();
  SetCapacity(0);
  FColor = -1;
  FPenWidth = 0;
  FPenStyle = psSolid;
  FSeriesType = stSpline;
  // Markers cycle through the first six enum values by the number of series in the graph: with 8
  // series this gives (8 - 1) % 6 = 1. The max covers a graph whose list is still empty.
  FPointType = static_cast<TNavoPointType>(std::max(FOwner.Count() - 1, 0) % 6);
  FShowPoints = false;
  FVisible = true;
  FSameXYScale = false;
  FPolygonAlpha = 255;
  FPolygonBrushStyle = bsSolid;
  SetBuild(false);
}

// Lowering the capacity below FNoPoints drops the last points. Raising it changes only the
// reported number, because FPoints is kept at exactly FNoPoints elements.
void TNavoGraphSeries::SetCapacity(int32_t Value) {
  Value = std::max(Value, 0);
  FCapacity = Value;
  if (FNoPoints > Value) FNoPoints = Value;
  FPoints.resize(static_cast<size_t>(FNoPoints));
  if (Value == 0) FPoints.shrink_to_fit();
  SetBuild(false);
}

// False throws away everything Rebuild derives, so no stale curve can be drawn. True computes
// nothing; Rebuild fills the vectors first and sets FBuild itself.
void TNavoGraphSeries::SetBuild(bool Value) {
  FBuild = Value;
  if (!Value) {
    FCurve.clear();
    FParameters.clear();
    FDerivatives.clear();
    FStraight.clear();
  }
}

void TNavoGraphSeries::SetSeriesType(TNavoSeriesType Value) {
  if (Value == FSeriesType) return;
  FSeriesType = Value;
  // Parameters and derivatives exist only for a spline, so a curve built for another type can't be
  // reused.
  SetBuild(false);
}

void TNavoGraphSeries::Add(float X, float Y) { Add(X, Y, "", paAuto); }

void TNavoGraphSeries::Add(float X, float Y, const std::string& PointLabel, TNavoPointAlign Align) {
  // The capacity reported grows in fixed steps; the vector behind it grows
  // geometrically, so a million points cost linear time.
  if (FNoPoints >= FCapacity) FCapacity += kCapacityStep;
  FPoints.push_back({X, Y, PointLabel, Align});
  ++FNoPoints;
  // The old curve has to go before the redraw below, which would otherwise draw it without the new
  // point.
  SetBuild(false);
  if (FOwner.DynamicUpdate()) FOwner.Redraw();
}

// Min and Max are widened, not initialised: the caller seeds them, and can pass the same pair
// through several series. Without finite points they stay as they were.
void TNavoGraphSeries::Extents(T2DCoordinate& Min, T2DCoordinate& Max) const {
  for (int32_t i = 0; i < FNoPoints; ++i)
    if (Finite(FPoints[i])) UpdateMinMax({FPoints[i].X, FPoints[i].Y}, Min, Max);
}

TColor TNavoGraphSeries::Color() const {
  if (FColor != -1) return FColor;
  // Counts the series without a stored colour up to and including this one. If the second of four
  // series has its own colour, the fourth gets k = 2, the third automatic colour; an eighth
  // automatic series starts over at the first.
  int32_t k = -1;
  for (int32_t i = 0; i < FOwner.Count(); ++i) {
    const TNavoGraphSeries* series = FOwner.Series(i);
    if (series->FColor == -1) ++k;
    if (series == this) break;
  }
  return kAutomaticColors[std::max(k, 0) % 7];
}

int32_t TNavoGraphSeries::Width() const {
  if (FPenStyle != psSolid) return 1;
  if (FPenWidth != 0) return FPenWidth;
  return Scaled(FOwner.SizeMeasure(), 0.00075);
}

int32_t TNavoGraphSeries::SeriesIndex() const {
  for (int32_t i = 0; i < FOwner.Count(); ++i)
    if (FOwner.Series(i) == this) return i;
  return -1;
}

void TNavoGraphSeries::Rebuild() {
  SetBuild(false);
  // Points that are not numbers have no place on a curve: they are left out.
  FCurve.clear();
  for (int32_t i = 0; i < FNoPoints; ++i)
    if (Finite(FPoints[i])) FCurve.push_back({FPoints[i].X, FPoints[i].Y});
  const size_t n = FCurve.size();
  std::vector<double> chord(n, 0.0);  // accumulated square-root chord lengths
  double total = 0;
  for (size_t i = 1; i < n; ++i) {
    const double dx = static_cast<double>(FCurve[i].X) - FCurve[i - 1].X;
    const double dy = static_cast<double>(FCurve[i].Y) - FCurve[i - 1].Y;
    // The double root makes each step the square root of the distance, which tempers the pull of
    // long gaps on the spline. Distances of 4 and 9 add 2 and 3, so FTotalLength is 5, not 13, and
    // the parameters become 0, 0.4 and 1.
    total += std::sqrt(std::sqrt(dx * dx + dy * dy));
    chord[i] = total;
  }
  FTotalLength = static_cast<float>(total);
  if (FSeriesType == stSpline && n > 1) {
    std::vector<double> t(n);
    // Points that practically coincide have no usable length; they are spaced evenly instead of
    // dividing by a total near zero.
    for (size_t i = 0; i < n; ++i) t[i] = FTotalLength < 1e-5f ? static_cast<double>(i) / (n - 1) : chord[i] / total;
    // Pins the end exactly, so that parameter 1 meets the last point whatever the rounding.
    t[n - 1] = 1;
    FParameters.assign(t.begin(), t.end());
    FDerivatives.assign(n, T2DCoordinate{});
    // X and Y are each solved as a separate natural cubic spline over t, which lets the curve run
    // back in X or close on itself.
    for (int coordinate = 0; coordinate < 2; ++coordinate) {
      auto y = [&](size_t i) { return static_cast<double>(coordinate == 0 ? FCurve[i].X : FCurve[i].Y); };
      std::vector<double> y2(n, 0.0), u(n, 0.0);
      for (size_t i = 1; i + 1 < n; ++i) {
        const double span = t[i + 1] - t[i - 1], before = t[i] - t[i - 1], after = t[i + 1] - t[i];
        // Parameters this close would blow up the quotients below. The skipped point keeps y2 and
        // u at 0 and so ends with a second derivative of zero.
        if (std::fabs(span) < 1e-5 || std::fabs(before) < 1e-5 || std::fabs(after) < 1e-5) continue;
        const double sig = before / span;
        const double p = sig * y2[i - 1] + 2;
        y2[i] = (sig - 1) / p;
        u[i] = (6 * ((y(i + 1) - y(i)) / after - (y(i) - y(i - 1)) / before) / span - sig * u[i - 1]) / p;
      }
      y2[n - 1] = 0;
      // Back substitution from the next to last point down to the first. The zeros at both ends
      // make the spline natural, without curvature there.
      for (size_t i = n - 1; i-- > 0;) y2[i] = y2[i] * y2[i + 1] + u[i];
      for (size_t i = 0; i < n; ++i) {
        float& derivative = coordinate == 0 ? FDerivatives[i].X : FDerivatives[i].Y;
        derivative = static_cast<float>(y2[i]);
      }
    }
    MarkBackwardSegments();
  }
  FBuild = true;
}

T2DCoordinate TNavoGraphSeries::Value(float Parameter) {
  if (!FBuild) Rebuild();
  if (FCurve.empty()) return {};
  // Written so that NaN fails the comparison and becomes 0, like a negative parameter.
  float t = Parameter >= 0 ? Parameter : 0.0f;
  t = std::min(t, 1.0f);
  if (FSeriesType == stSpline) return SplineValue(t);
  if (FSeriesType == stLine) return LineValue(t);
  return {};
}

void TNavoGraphSeries::MarkBackwardSegments() {
  const size_t n = FCurve.size();
  bool rising = true, falling = true;
  for (size_t i = 1; i < n; ++i) {
    rising = rising && FCurve[i].X >= FCurve[i - 1].X;
    falling = falling && FCurve[i].X <= FCurve[i - 1].X;
  }
  // A curve free to run either way in X (a contour) keeps its spline everywhere.
  if (!rising && !falling) return;
  // One entry per point, although entry i stands for the segment from i to i + 1; the last stays
  // false.
  FStraight.assign(n, false);
  const double direction = rising ? 1.0 : -1.0;
  for (size_t i = 0; i + 1 < n; ++i) {
    const double h = static_cast<double>(FParameters[i + 1]) - FParameters[i];
    if (std::fabs(h) < 1e-6) continue;
    // dX/db over the segment (b from 0 to 1, a = 1 - b) is the quadratic
    // dx + h²/6 (-(3a² - 1) d0 + (3b² - 1) d1); it must keep the points' direction at
    // both ends and at its extremum.
    const double dx = static_cast<double>(FCurve[i + 1].X) - FCurve[i].X;
    const double d0 = FDerivatives[i].X, d1 = FDerivatives[i + 1].X, c = h * h / 6;
    // With dx = 1, h = 0.5, d0 = 24 and d1 = 0, c is 0.25 / 6 and slope(0) is 1 - 48c = -1: the
    // spline would start backwards, so a rising segment is marked straight.
    auto slope = [&](double b) { return dx + c * (-(3 * (1 - b) * (1 - b) - 1) * d0 + (3 * b * b - 1) * d1); };
    double lowest = std::min(direction * slope(0), direction * slope(1));
    if (d0 != d1) {
      // Where the derivative of the quadratic is zero; it matters only strictly inside the
      // segment, the ends being tested already.
      const double b = d0 / (d0 - d1);
      if (b > 0 && b < 1) lowest = std::min(lowest, direction * slope(b));
    }
    FStraight[i] = lowest < 0;
  }
}

T2DCoordinate TNavoGraphSeries::SplineValue(float t) const {
  const size_t n = FCurve.size();
  if (n == 1 || FParameters.size() != n) return FCurve.back();
  size_t lo = 0, hi = n - 1;
  // Bisection for the segment holding t. A t equal to an inner parameter falls in the segment that
  // ends there: with 0, 0.4, 1 and t = 0.4 the result is lo = 0, hi = 1.
  while (hi - lo > 1) {
    const size_t mid = (lo + hi) / 2;
    if (t > FParameters[mid]) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  const double h = static_cast<double>(FParameters[hi]) - FParameters[lo];
  // Same limit as in MarkBackwardSegments, which leaves such short segments unmarked; here it
  // prevents the division by h.
  if (std::fabs(h) < 1e-6) return FCurve[hi];
  const double a = (FParameters[hi] - t) / h;
  const double b = (t - FParameters[lo]) / h;
  if (!FStraight.empty() && FStraight[lo])
    return {static_cast<float>(FCurve[lo].X + b * (static_cast<double>(FCurve[hi].X) - FCurve[lo].X)),
            static_cast<float>(FCurve[lo].Y + b * (static_cast<double>(FCurve[hi].Y) - FCurve[lo].Y))};
  auto mix = [&](double ylo, double yhi, double d2lo, double d2hi) {
    return a * ylo + b * yhi + ((a * a * a - a) * d2lo + (b * b * b - b) * d2hi) * h * h / 6;
  };
  double x = mix(FCurve[lo].X, FCurve[hi].X, FDerivatives[lo].X, FDerivatives[hi].X);
  // Points running one way in X: a segment that keeps its direction stays between its
  // ends, also where rounding would carry it a hair beyond them.
  if (!FStraight.empty())
    x = std::clamp(x, static_cast<double>(std::min(FCurve[lo].X, FCurve[hi].X)),
                   static_cast<double>(std::max(FCurve[lo].X, FCurve[hi].X)));
  const double y = mix(FCurve[lo].Y, FCurve[hi].Y, FDerivatives[lo].Y, FDerivatives[hi].Y);
  return {static_cast<float>(x), static_cast<float>(y)};
}

// The parameter runs by point count, not by length: each segment takes an equal share. With 5
// points, t = 0.6 gives 2.4, so lo = 2, hi = 3 and local = (0.6 - 0.5) / 0.25 = 0.4. At t = 1 lo
// is the last point, returned as it is.
T2DCoordinate TNavoGraphSeries::LineValue(float t) const {
  const size_t n = FCurve.size();
  if (n == 1) return FCurve[0];
  const double segments = static_cast<double>(n - 1);
  const size_t lo = static_cast<size_t>(std::max(std::trunc(t * segments), 0.0));
  const size_t hi = std::min(lo + 1, n - 1);
  if (lo == hi) return FCurve[lo];
  const double local = (t - lo / segments) / (hi / segments - lo / segments);
  return {static_cast<float>(FCurve[lo].X + local * (static_cast<double>(FCurve[hi].X) - FCurve[lo].X)),
          static_cast<float>(FCurve[lo].Y + local * (static_cast<double>(FCurve[hi].Y) - FCurve[lo].Y))};
}

TPoint TNavoGraphSeries::ScreenPos(const T2DCoordinate& P) const {
  const TRect& frame = FOwner.Frame();
  // A series bound to no axis sits at the frame's lower-left corner.
  const double x = FXAxis ? RoundToPixel((static_cast<double>(P.X) - FXAxis->Min()) * FXAxis->Scale()) : 0;
  const double y = FYAxis ? RoundToPixel((static_cast<double>(P.Y) - FYAxis->Min()) * FYAxis->Scale()) : 0;
  // Pixel rows grow downwards, so the height above the axis minimum is subtracted from the frame's
  // bottom.
  return {RoundToPixel(frame.Left + x), RoundToPixel(frame.Bottom - y)};
}

// Reads FCurve directly, so Rebuild must have run. A point series, or a spline with one finite
// point, yields an empty list and gets neither a curve nor a name.
std::vector<TPoint> TNavoGraphSeries::ScreenPoints() {
  std::vector<TPoint> screen;
  if (FSeriesType == stLine || FSeriesType == stPolygon) {
    screen.reserve(FCurve.size());
    for (const T2DCoordinate& p : FCurve) screen.push_back(ScreenPos(p));
  } else if (FSeriesType == stSpline && FCurve.size() > 1) {
    screen.reserve(kSplineSamples);
    // Dividing by one less than the sample count makes the last sample exactly 1, the end of the
    // curve.
    for (int32_t i = 0; i < kSplineSamples; ++i)
      screen.push_back(ScreenPos(Value(static_cast<float>(i) / (kSplineSamples - 1))));
  }
  return screen;
}

void TNavoGraphSeries::Draw() {
  if (!FVisible || FXAxis == nullptr || FYAxis == nullptr) return;
  if (!FBuild) Rebuild();
  TCanvas& canvas = FOwner.Canvas();
  const std::vector<TPoint> screen = ScreenPoints();
  const TColor color = Color();
  canvas.Pen.Color = color;
  canvas.Pen.Width = Width();
  canvas.Pen.Style = FPenStyle;
  if (FSeriesType != stPolygon) {
    if (screen.size() > 1) canvas.Polyline(screen);
    // Names and point labels are placed off the curves.
    if (FOwner.TextOptimizer() != nullptr) FOwner.TextOptimizer()->AddObstacle(screen);
  } else if (FPolygonAlpha == 255) {
    canvas.Brush.SetColor(color);
    canvas.Brush.SetStyle(FPolygonBrushStyle);
    if (screen.size() > 1) canvas.Polygon(screen);
  } else {
    FillPolygon24(&FOwner.BufferImage(), canvas.ClipRect(), screen, FPolygonAlpha, FPolygonBrushStyle, color);
  }
  // Resets the pattern so it doesn't carry over to what is drawn next on the shared canvas.
  canvas.Pen.Style = psSolid;
  if (FShowPoints || FSeriesType == stPoint)
    for (int32_t i = 0; i < FNoPoints; ++i)
      if (Finite(FPoints[i])) DrawPoint(FPoints[i]);
  if (FShowName && !FName.empty() && !screen.empty()) AddName(screen);
}

void TNavoGraphSeries::DrawPoint(const TNavoSeriesPoint& Point) {
  TCanvas& canvas = FOwner.Canvas();
  const int64_t S = FOwner.SizeMeasure();
  const TPoint P = ScreenPos({Point.X, Point.Y});
  // Half the marker's size, at least one pixel so that it stays visible on a small graph.
  const int32_t a = std::max(Scaled(S, 0.00225), 1);
  const TColor color = Color();
  // Crosses consist of strokes and take the series colour through the pen; the other shapes are
  // filled with it and outlined in black.
  if (FPointType == ptCross || FPointType == ptDiagCross) {
    canvas.Pen.Color = color;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = Width();
  } else {
    canvas.Brush.SetColor(color);
    canvas.Brush.SetStyle(bsSolid);
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = psSolid;
  }
  switch (FPointType) {
    case ptSquare: canvas.Rectangle(P.X - a, P.Y - a, P.X + a, P.Y + a); break;
    case ptCircle: canvas.Ellipse(P.X - a, P.Y - a, P.X + a, P.Y + a); break;
    case ptTriangle: {
      const TPoint shape[] = {{P.X - a, P.Y + a}, {P.X + a, P.Y + a}, {P.X, P.Y - a}};
      canvas.Polygon(shape);
      break;
    }
    case ptDownTriangle: {
      const TPoint shape[] = {{P.X - a, P.Y - a}, {P.X + a, P.Y - a}, {P.X, P.Y + a}};
      canvas.Polygon(shape);
      break;
    }
    case ptCross:
      canvas.MoveTo(P.X - a, P.Y);
      canvas.LineTo(P.X + a, P.Y);
      canvas.MoveTo(P.X, P.Y - a);
      canvas.LineTo(P.X, P.Y + a);
      break;
    case ptDiagCross:
      canvas.MoveTo(P.X - a, P.Y - a);
      canvas.LineTo(P.X + a, P.Y + a);
      canvas.MoveTo(P.X - a, P.Y + a);
      canvas.LineTo(P.X + a, P.Y - a);
      break;
    case ptDiamond: {
      const TPoint shape[] = {{P.X - a, P.Y}, {P.X, P.Y + a}, {P.X + a, P.Y}, {P.X, P.Y - a}};
      canvas.Polygon(shape);
      break;
    }
  }
  if (Point.PointLabel.empty() || FOwner.TextOptimizer() == nullptr) return;
  canvas.Font.Color = kPointLabelColor;
  canvas.Font.SetHeight(FOwner.ReadableHeight(std::max(Scaled(S, 0.00625), 7)));
  canvas.Brush.SetStyle(bsClear);
  const int32_t height = canvas.TextHeight(Point.PointLabel);
  // The font is set before the height is measured. The text is proposed 1.2 text heights above the
  // point, with the point itself passed as its anchor.
  FOwner.TextOptimizer()->AddText(P.X, P.Y - RoundToPixel(1.2 * height), P, true, Point.PointLabel);
}

void TNavoGraphSeries::AddName(const std::vector<TPoint>& Screen) {
  if (FOwner.TextOptimizer() == nullptr) return;
  TCanvas& canvas = FOwner.Canvas();
  canvas.Font.Color = Color();
  canvas.Font.SetHeight(FOwner.ReadableHeight(std::max(Scaled(FOwner.SizeMeasure(), 0.0085), 7)));
  canvas.Brush.SetStyle(bsClear);
  TPoint anchor;
  if (FSeriesType == stLine || FSeriesType == stSpline) {
    // Names of several curves are spread along their lengths.
    int32_t curves = 0, before = 0;
    for (int32_t i = 0; i < FOwner.Count(); ++i) {
      const TNavoGraphSeries* series = FOwner.Series(i);
      if (series == this) before = curves;
      // Hidden curves count too, so hiding one does not shift the names of the others.
      if ((series->FSeriesType == stLine || series->FSeriesType == stSpline) && series->FNoPoints > 1) ++curves;
    }
    curves = std::max(curves, 1);
    // Three curves get their names at 1/4, 2/4 and 3/4 of their parameter range; a single one at
    // its middle.
    anchor = ScreenPos(Value(static_cast<float>(before + 1) / static_cast<float>(curves + 1)));
  } else {
    const size_t n = Screen.size();
    if (n % 2 == 1) {
      anchor = Screen[n / 2];
    } else {
      // An even number of vertices has no middle one, so the midpoint of the two central ones is
      // used, summed in 64 bits against overflow.
      const TPoint a = Screen[n / 2 - 1], b = Screen[n / 2];
      anchor = {static_cast<int32_t>((static_cast<int64_t>(a.X) + b.X) / 2),
                static_cast<int32_t>((static_cast<int64_t>(a.Y) + b.Y) / 2)};
    }
  }
  // Entities are replaced in a copy, leaving the stored name untouched, and before measuring, so
  // the extent fits the text that is placed.
  std::string name = FName;
  ReplaceHtmlEntities(name);
  const TSize size = canvas.TextExtent(name);
  FOwner.TextOptimizer()->AddText(anchor.X - size.cx / 2, anchor.Y - size.cy, anchor, true, name);
}

}  // namespace navo
