/*
 * Works out the range, scale, tick step and needed room of one graph axis, and draws it.
 * Initialize reads the extents of the series bound to the axis and the owner's frame, and must run
 * again when that frame changes, since FScale is pixels per data unit inside it. Draw then takes
 * its band from GetRect and leaves ticks, grid and figures to DrawTicks and the title to
 * DrawTitle. Measuring and drawing share the owner's canvas, so its font changes along the way.
 */
#include "graph/graph_axis.h"

#include <algorithm>
#include <cmath>

#include "platform/number_format.h"
#include "geometry/value_ranges.h"
#include "graph/graph.h"
#include "report/html_entities.h"

namespace navo {

namespace {

// Ticks and grid lines are drawn only for fewer steps than this.
constexpr double kMaxTicks = 250;

TFont ArialFont(int32_t Points, TFontStyles Style) {
  TFont font;
  font.Name = "Arial";
  font.SetSize(Points);
  font.Style = Style;
  font.Color = clBlack;
  return font;
}

}  // namespace

TNavoGraphAxis::TNavoGraphAxis(TNavoGraph& Owner, TNavoAxisDirection Direction)
    : FOwner(Owner), FDirection(Direction) {
  Clear();
}

// The font sizes set here are replaced when the graph runs UpdateFontSizes, which AddAxis does
// right after building an axis.
void TNavoGraphAxis::Clear() {
  FFont = ArialFont(10, 0);
  FTitleFont = ArialFont(12, fsBold);
  FShow = FShowText = FShowTitle = true;
  FGridStyle = psDot;
  FGridColor = clGray;
  FAutoScale = true;
  FStep = 25.0f;
  FMin = 0.0f;
  FMax = 100.0f;
  FScale = 1.0f;
  FDecimals = 0;
  FShowGrid = true;
  FTitle.clear();
  FPosition = apMin;
  FDrawZeroAxis = false;
  FDrawMinorTicks = true;
  FKeepInMiddle = false;
}

// Smaller steps get more places, up to 4: a step of 25 gets none, 2.5 gets 1 and 0.25 gets 2.
uint8_t TNavoGraphAxis::DecimalsForStep(float Step) {
  if (Step < 0.01f) return 4;
  if (Step < 0.1f) return 3;
  if (Step < 1.0f) return 2;
  if (Step < 10.0f) return 1;
  return 0;
}

int32_t TNavoGraphAxis::TickSize() const { return static_cast<int32_t>(FOwner.SizeMeasure() / 125); }

int32_t TNavoGraphAxis::Margin() const { return static_cast<int32_t>(FOwner.SizeMeasure() / 150); }

void TNavoGraphAxis::RecomputeStep() {
  FStep = AxisTickSpacing(FMax - FMin);
  FDecimals = DecimalsForStep(FStep);
}

// Tells whether figures Spacing pixels apart stay clear of each other. On a vertical axis the text
// height decides, so a height of 16 asks for 20 pixels; on a horizontal one it is the wider end
// figure, so a width of 40 at that height asks for 48. Leaves the canvas font set to FFont.
bool TNavoGraphAxis::FiguresFit(double Spacing) const {
  TCanvas& canvas = FOwner.Canvas();
  canvas.Font = FFont;
  const int32_t height = canvas.TextHeight("0123456789");
  if (FDirection == adVertical) return std::fabs(Spacing) >= height + std::max(2, height / 4);
  const int32_t width = std::max(canvas.TextWidth(TickText(FMin)), canvas.TextWidth(TickText(FMax)));
  return std::fabs(Spacing) >= width + std::max(2, height / 2);
}

void TNavoGraphAxis::WidenStepForFigures() {
  if (!FShow || !FShowText) return;
  const double range = std::fabs(static_cast<double>(FMax) - FMin);
  // Doubles the step until the figures fit or the step reaches the range. With FScale 2 and 48
  // pixels needed, a step of 10 goes to 20 and then to 40, which is 80 pixels. The decimals are
  // renewed on the way because they change the width being tested.
  while (FStep > 0 && std::isfinite(FStep) && FStep < range && !FiguresFit(static_cast<double>(FStep) * FScale)) {
    FStep *= 2;
    FDecimals = DecimalsForStep(FStep);
  }
}

// Thins out the figures where the step itself is to stay: only ticks at multiples of the returned
// stride are labelled, while ticks and grid lines remain.
double TNavoGraphAxis::FigureStride() const {
  const double range = std::fabs(static_cast<double>(FMax) - FMin);
  double stride = 1;
  while (std::fabs(stride * FStep) < range && !FiguresFit(stride * FStep * FScale)) stride *= 2;
  return stride;
}

void TNavoGraphAxis::SetAutoScale(bool Value) {
  if (Value == FAutoScale) return;
  FAutoScale = Value;
  if (Value) RecomputeStep();
}

void TNavoGraphAxis::SetStep(float Value) {
  if (Value == FStep) return;
  FStep = Value;
  if (FAutoScale) FDecimals = DecimalsForStep(FStep);
}

// Also replaces the step, even with automatic scaling off, so a step of one's own has to be set
// after Min and Max. With it on, the next Initialize overwrites range and step.
void TNavoGraphAxis::SetMin(float Value) {
  if (Value == FMin) return;
  FMin = Value;
  RecomputeStep();
}

void TNavoGraphAxis::SetMax(float Value) {
  if (Value == FMax) return;
  FMax = Value;
  RecomputeStep();
}

std::string TNavoGraphAxis::TickText(double Value) const { return FormatFixed(Value, 7, FDecimals); }

void TNavoGraphAxis::Initialize() {
  FScale = 1.0f;
  const bool horizontal = FDirection == adHorizontal;
  // Starts inside out, so that an axis without points ends with low above high and falls back to
  // the range 0 to 1.
  T2DCoordinate lowest{1e10f, 1e10f}, highest{-1e10f, -1e10f};
  for (int32_t i = 0; i < FOwner.Count(); ++i) {
    const TNavoGraphSeries* series = FOwner.Series(i);
    if ((horizontal ? series->XAxis() : series->YAxis()) == this) series->Extents(lowest, highest);
  }
  const double low = horizontal ? lowest.X : lowest.Y;
  const double high = horizontal ? highest.X : highest.Y;
  const bool hasPoints = !(low > high);
  double lower = 0, upper = 1;
  if (hasPoints) {
    const double mid = (low + high) / 2;
    const double d = high - low;
    // Adds 1.5 percent of the data range at both ends: 0 to 100 becomes -1.5 to 101.5.
    lower = mid - 0.515 * d;
    upper = mid + 0.515 * d;
  }
  if (!horizontal && hasPoints) {
    int32_t zeroAxes = 0;
    for (const auto& axis : FOwner.Axes(adVertical))
      if (axis->DrawZeroAxis() && axis->Show()) ++zeroAxes;
    if (zeroAxes > 1) {
      // Several zero lines only coincide when every range is symmetric about zero.
      const double a = std::fabs(upper), b = std::fabs(lower);
      // The end farther from zero is mirrored, so -1.5 to 101.5 turns into -101.5 to 101.5. This
      // also changes a vertical axis that draws no zero line itself.
      if (a > b) {
        lower = -a;
      } else {
        upper = b;
      }
    }
  }
  if (FAutoScale) {
    FMin = static_cast<float>(lower);
    FMax = static_cast<float>(upper);
  }
  const TRect& frame = FOwner.Frame();
  const double range = static_cast<double>(FMax) - FMin;
  // Points that all share one value give a range of 0, and the fixed scale avoids dividing by it.
  if (std::fabs(range) <= 1e-6) {
    FScale = 1e-6f;
  } else {
    const double pixels = horizontal ? static_cast<double>(frame.Right) - frame.Left - 2
                                     : static_cast<double>(frame.Bottom) - frame.Top - 2;
    FScale = static_cast<float>(pixels / range);
  }
  // The step comes after FScale because WidenStepForFigures measures in pixels.
  if (FAutoScale) {
    RecomputeStep();
    WidenStepForFigures();
  }

  // A hidden axis takes no room in the frame but keeps the range and scale just computed.
  if (!FShow) {
    FWidth = FHeight = 0;
    return;
  }
  TCanvas& canvas = FOwner.Canvas();
  const int32_t band = Margin() * 2 + TickSize();
  int32_t titleSize = 0;
  if (FShowTitle) {
    canvas.Font = FTitleFont;
    titleSize = RoundToPixel(0.8 * canvas.TextHeight(FTitle));
  }
  if (horizontal) {
    FWidth = frame.Right - frame.Left;
    FHeight = band + titleSize;
    if (FShowText) {
      canvas.Font = FFont;
      FHeight += canvas.TextHeight("0123456789");
    }
  } else {
    FHeight = frame.Bottom - frame.Top;
    FWidth = band + titleSize;
    if (FShowText) {
      canvas.Font = FFont;
      FWidth += std::max(canvas.TextWidth(TickText(FMin)), canvas.TextWidth(TickText(FMax)));
    }
  }
}

void TNavoGraphAxis::AdjustScale(float NewScale) {
  if (NewScale == 0 || !std::isfinite(NewScale)) return;
  // Fewer pixels per unit need more units to fill the same length: going from scale 5 to 2 gives
  // 2.5, and 0 to 100 becomes 0 to 250, with zero kept at its pixel. With FKeepInMiddle the centre
  // stays put instead, giving -75 to 175.
  const double ratio = static_cast<double>(FScale) / NewScale;
  FScale = NewScale;
  if (FKeepInMiddle) {
    const double length = ratio * (static_cast<double>(FMax) - FMin);
    const double mid = (static_cast<double>(FMin) + FMax) / 2;
    FMin = static_cast<float>(mid - length / 2);
    FMax = static_cast<float>(FMin + length);
  } else {
    FMin = static_cast<float>(FMin * ratio);
    FMax = static_cast<float>(FMax * ratio);
  }
  if (!FAutoScale) return;
  FStep = AxisTickSpacing(FMax - FMin);
  WidenStepForFigures();
}

TRect TNavoGraphAxis::GetRect() const {
  const TRect& frame = FOwner.Frame();
  int32_t pushed = 0;
  for (const auto& axis : FOwner.Axes(FDirection)) {
    if (axis.get() == this) break;
    // Axes earlier in the list on the same side lie nearer the frame; hidden ones have size 0 and
    // push nothing. With frame.Left 115 and left axes 60 and 50 wide, the first spans 55 to 115
    // and the second 5 to 55.
    if (axis->Position() == FPosition) pushed += FDirection == adVertical ? axis->Width() : axis->Height();
  }
  if (FDirection == adVertical) {
    const int32_t x = FPosition == apMin ? frame.Left - pushed - FWidth : frame.Right + pushed;
    return {x, frame.Top, x + FWidth, frame.Bottom};
  }
  const int32_t y = FPosition == apMin ? frame.Bottom + pushed : frame.Top - pushed - FHeight;
  return {frame.Left, y, frame.Right, y + FHeight};
}

void TNavoGraphAxis::Draw() {
  const TRect R = GetRect();
  TCanvas& canvas = FOwner.Canvas();
  const int64_t S = FOwner.SizeMeasure();
  const bool horizontal = FDirection == adHorizontal;
  // Counted in double: Min / Step can lie far outside any integer type, or be NaN.
  double first = 0, last = 0;
  const bool finite = std::isfinite(FMin) && std::isfinite(FMax) && std::isfinite(FStep);
  if (FStep != 0 && finite) {
    // Truncation goes toward zero, so one step is added at both ends to cover the range: -1.5 to
    // 101.5 at step 25 counts from -1 to 5. DrawTicks skips those outside the frame.
    first = std::trunc(static_cast<double>(FMin) / FStep) - 1;
    last = std::trunc(static_cast<double>(FMax) / FStep) + 1;
  }
  if (FStep != 0) {
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = Scaled(S, 0.00075);
    if (horizontal) {
      const int32_t y0 = FPosition == apMax ? R.Bottom - Margin() : R.Top + Margin();
      canvas.MoveTo(R.Left, y0);
      canvas.LineTo(R.Right, y0);
    } else {
      const int32_t x0 = FPosition == apMax ? R.Left + Margin() : R.Right - Margin();
      canvas.MoveTo(x0, R.Bottom);
      canvas.LineTo(x0, R.Top);
    }
    // Too many ticks leave just the axis line. The limit also keeps small the count that DrawTicks
    // casts to int32_t.
    if (finite && last - first < kMaxTicks && last >= first) DrawTicks(R, first, last);
  }
  if (!FTitle.empty() && FShowTitle) DrawTitle(R);
}

void TNavoGraphAxis::DrawTicks(const TRect& R, double first, double last) {
  TCanvas& canvas = FOwner.Canvas();
  const TRect& frame = FOwner.Frame();
  const int64_t S = FOwner.SizeMeasure();
  const bool horizontal = FDirection == adHorizontal;
  const int32_t tick = TickSize();
  const int32_t lineWidth = Scaled(S, 0.0005);
  const int32_t axisLine = horizontal ? (FPosition == apMax ? R.Bottom - Margin() : R.Top + Margin())
                                      : (FPosition == apMax ? R.Left + Margin() : R.Right - Margin());
  auto pixelOf = [&](double v) {
    // Pixel y grows downward, so a vertical axis counts up from frame.Bottom.
    const int32_t offset = RoundToPixel((v - FMin) * FScale);
    return horizontal ? RoundToPixel(static_cast<double>(frame.Left) + offset)
                      : RoundToPixel(static_cast<double>(frame.Bottom) - offset);
  };
  // A stroke across the axis line from a to b (offsets from it, toward the frame
  // negative for a horizontal axis below the frame, and so on).
  auto stroke = [&](int32_t p, int32_t from, int32_t to) {
    if (horizontal) {
      canvas.MoveTo(p, axisLine + from);
      canvas.LineTo(p, axisLine + to);
    } else {
      canvas.MoveTo(axisLine + from, p);
      canvas.LineTo(axisLine + to, p);
    }
  };
  const int32_t low = horizontal ? frame.Left : frame.Top;
  const int32_t high = horizontal ? frame.Right : frame.Bottom;
  // Counted by integers: far from zero, adding 1 to a double may leave it unchanged.
  const int32_t ticks = static_cast<int32_t>(last - first);
  const double stride = FShowText ? FigureStride() : 1;
  for (int32_t i = 0; i <= ticks; ++i) {
    const double v = (first + i) * FStep;
    const int32_t p = pixelOf(v);
    const bool zero = FDrawZeroAxis && std::fabs(v) < 1e-6;
    // Grid and zero lines stay strictly inside the frame, while the ticks below are also drawn on
    // its edges.
    if (low < p && p < high && (FShowGrid || zero)) {
      canvas.Pen.Style = zero ? psSolid : FGridStyle;
      canvas.Pen.Color = zero ? clGray : FGridColor;
      canvas.Pen.Width = zero ? 2 : 1;
      if (horizontal) {
        canvas.MoveTo(p, frame.Top);
        canvas.LineTo(p, frame.Bottom);
      } else {
        canvas.MoveTo(frame.Left, p);
        canvas.LineTo(frame.Right, p);
      }
    }
    if (p < low || p > high) continue;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = lineWidth;
    // The two parts add up to the full tick for an odd size too: 19 gives -9 to 10.
    stroke(p, -(tick / 2), tick - tick / 2);
    // The sum first + i counts steps from zero, so the figures kept do not depend on where Min
    // lies: with stride 2 and step 25 they are 0, 50, 100.
    if (!FShowText || std::fmod(first + i, stride) != 0) continue;
    canvas.Font = FFont;
    canvas.Font.Color = clBlack;
    canvas.Brush.SetStyle(bsClear);
    const std::string text = TickText(v);
    const TSize size = canvas.TextExtent(text);
    const int32_t gap = RoundToPixel(0.8 * tick);
    TPoint at;
    if (horizontal) {
      at = {p - size.cx / 2, FPosition == apMin ? axisLine + gap : axisLine - gap - size.cy};
    } else {
      at = {FPosition == apMax ? axisLine + gap : axisLine - gap - size.cx, p - size.cy / 2};
    }
    // A figure at the end of an axis slides along it to stay whole within the picture
    // rather than be cut at its edge.
    if (horizontal) {
      at.X = std::max(0, std::min(at.X, FOwner.Width() - size.cx));
    } else {
      at.Y = std::max(0, std::min(at.Y, FOwner.Height() - size.cy));
    }
    // A refused figure is left out, but its tick is already drawn.
    if (FOwner.ClaimAxisLabel(this, {at.X, at.Y, at.X + size.cx, at.Y + size.cy})) canvas.TextOut(at.X, at.Y, text);
  }
  if (!FDrawMinorTicks) return;
  const int32_t minor = RoundToPixel(0.6 * tick);
  // Toward the frame: up from an axis below it, right from one left of it.
  const int32_t inward = (horizontal == (FPosition == apMin)) ? -1 : 1;
  canvas.Pen.Color = clBlack;
  canvas.Pen.Style = psSolid;
  canvas.Pen.Width = lineWidth;
  for (int32_t i = 0; i <= 10 * ticks; ++i) {
    // Counts tenths of a step. Multiples of 5, the half and whole steps, get a stroke across the
    // axis line, the rest a short one toward the frame.
    const double j = 10 * first + i;
    const int32_t p = pixelOf(j * FStep / 10);
    const bool inside = horizontal ? (low <= p && p <= high) : (low < p && p < high);
    if (!inside) continue;
    if (std::fmod(j, 5) == 0) {
      stroke(p, -(minor / 2), minor - minor / 2);
    } else {
      stroke(p, 0, inward * (minor / 2));
    }
  }
}

void TNavoGraphAxis::DrawTitle(const TRect& R) {
  TCanvas& canvas = FOwner.Canvas();
  std::string title = FTitle;
  ReplaceHtmlEntities(title);
  canvas.Font = FTitleFont;
  canvas.Brush.SetStyle(bsClear);
  // Measured before the font is turned, so cx is the length along the text and cy its height for
  // both directions.
  const TSize size = canvas.TextExtent(title);
  const int32_t h = size.cy;
  if (FDirection == adHorizontal) {
    const int32_t top = FPosition == apMax ? R.Top + RoundToPixel(0.2 * h) : R.Bottom - RoundToPixel(1.2 * h);
    canvas.TextOut((R.Left + R.Right) / 2 - size.cx / 2, top, title);
    return;
  }
  // Written upward, the font turned a quarter counter-clockwise for this text only.
  canvas.Font.Orientation = 900;
  const int32_t x = FPosition == apMin ? R.Left + RoundToPixel(0.2 * h) : R.Right - RoundToPixel(1.2 * h);
  // The text runs upward from y, so it starts half its length below the middle: Top 100, Bottom
  // 500 and cx 80 give 340, and it ends at 260.
  const int32_t y = static_cast<int32_t>((static_cast<int64_t>(R.Top) + R.Bottom + size.cx) / 2);
  canvas.TextOut(x, y, title);
  canvas.Font.Orientation = 0;
}

}  // namespace navo
