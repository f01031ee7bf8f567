#include "graph/text_optimizer.h"

#include <algorithm>
#include <cstdlib>

#include "graph/text_grid.h"
#include "graph/text_placement.h"

namespace navo {

namespace {

// The most grid words one Optimize may allocate (32 MB); a destination needing more is
// first cut to the canvas's clip rectangle, where every label was added.
constexpr int64_t kMaxGridWords = int64_t{1} << 22;

std::string LabelKey(int32_t X, int32_t Y, const std::string& Text) {
  return std::to_string(X) + "," + std::to_string(Y) + "\n" + Text;
}

// Up to this many labels are placed a second time when some found no clear place.
constexpr int32_t kReorderedLabels = 200;

// Whether the segment A–B passes over a pixel of Box (Left and Top inside, Right and
// Bottom outside): what is left of it after clipping to the box's pixels is not empty.
bool SegmentMeetsPixels(TPoint A, TPoint B, const TRect& Box) {
  if (Box.Right <= Box.Left || Box.Bottom <= Box.Top) return false;
  double t0 = 0.0, t1 = 1.0;
  const double dx = static_cast<double>(B.X) - A.X, dy = static_cast<double>(B.Y) - A.Y;
  const auto keep = [&](double p, double q) {
    if (p == 0.0) return q >= 0.0;
    const double r = q / p;
    if (p < 0.0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    return t0 <= t1;
  };
  return keep(-dx, static_cast<double>(A.X) - Box.Left) && keep(dx, static_cast<double>(Box.Right) - 1 - A.X) &&
         keep(-dy, static_cast<double>(A.Y) - Box.Top) && keep(dy, static_cast<double>(Box.Bottom) - 1 - A.Y);
}

TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

}  // namespace

TNavoTextOptimizer::TNavoTextOptimizer(TCanvas& Canvas) : FCanvas(Canvas) { Clear(); }

void TNavoTextOptimizer::Clear() {
  SetCapacity(0);
  FObstacles.clear();
  FObstacleAreas.clear();
  FCount = 0;
  FLeaderMargin = {0, 0};
  FOptimize = true;
}

void TNavoTextOptimizer::SetCapacity(int32_t Value) {
  Value = std::max(Value, 0);
  FCapacity = Value;
  if (FCount > Value) {
    FCount = Value;
    FData.resize(static_cast<size_t>(Value));
    FKeys.clear();
    for (const TNavoTextDawDataRecord& label : FData)
      FKeys.insert(LabelKey(label.AttachPoint.X, label.AttachPoint.Y, label.Text));
  }
  if (Value == 0) {
    FData.clear();
    FData.shrink_to_fit();
    FKeys.clear();
  }
}

void TNavoTextOptimizer::AddText(int32_t X, int32_t Y, TPoint LeaderPt, bool DrawLeader, const std::string& Str) {
  const TRect clip = FCanvas.ClipRect();
  if (X < clip.Left || X > clip.Right || Y < clip.Top || Y > clip.Bottom) return;
  std::string key = LabelKey(X, Y, Str);
  if (FKeys.contains(key)) return;
  // The capacity the caller sees grows in fixed steps; the storage behind it grows
  // geometrically (by the vector), so many labels cost linear time.
  if (FCount >= FCapacity) FCapacity += kCapacityStep;
  FKeys.insert(std::move(key));

  TNavoTextDawDataRecord& label = FData.emplace_back();
  ++FCount;
  label.Text = Str;
  label.Fontname = FCanvas.Font.Name;
  label.FontStyle = FCanvas.Font.Style;
  label.FontSize = FCanvas.Font.Size();
  label.FontHeight = FCanvas.Font.Height();
  label.FontColor = FCanvas.Font.Color;
  label.BrushStyle = FCanvas.Brush.Style();
  label.BrushColor = FCanvas.Brush.Color();
  const TSize extent = FCanvas.TextExtent(Str);
  label.TextWidth = extent.cx;
  label.TextHeight = extent.cy;
  label.AttachPoint = {X, Y};
  label.DrawLeader = DrawLeader;
  label.LeaderPt = LeaderPt;
}

void TNavoTextOptimizer::AddObstacle(std::span<const TPoint> Polyline) {
  if (Polyline.size() > 1) FObstacles.emplace_back(Polyline.begin(), Polyline.end());
}

void TNavoTextOptimizer::AddObstacle(const TRect& Area) {
  if (Area.Right > Area.Left && Area.Bottom > Area.Top) FObstacleAreas.push_back(Area);
}

TPoint TNavoTextOptimizer::LeaderMarginFor(const TRect& DestRect) {
  const int64_t width = static_cast<int64_t>(DestRect.Right) - DestRect.Left;
  const int64_t height = static_cast<int64_t>(DestRect.Bottom) - DestRect.Top;
  TPoint margin{ClampToInt32(width / 250), ClampToInt32(height / 250)};
  if (margin.X < 2) margin.X = 3;
  if (margin.Y < 2) margin.Y = 3;
  return margin;
}

void TNavoTextOptimizer::Optimize(const TRect& DestRect) {
  if (FCount == 0) return;
  FLeaderMargin = LeaderMarginFor(DestRect);

  TRect dest = DestRect;
  auto words = [](const TRect& r) {
    const int64_t rows = TNavoTextGrid::Div2(static_cast<int64_t>(r.Bottom) - r.Top) + 1;
    const int64_t columns = TNavoTextGrid::Div2(static_cast<int64_t>(r.Right) - r.Left) + 1;
    return rows * ((columns + 63) / 64);
  };
  if (words(dest) > kMaxGridWords) dest = Intersection(dest, FCanvas.ClipRect());
  // An inverted destination has no room, nor has one too large even on the canvas.
  if (dest.Right < dest.Left || dest.Bottom < dest.Top || words(dest) > kMaxGridWords) return;

  // Placed in the order added; where some labels found no clear place, once more with
  // those first, kept when fewer labels are left without one.
  std::vector<int32_t> order(static_cast<size_t>(FCount));
  for (int32_t i = 0; i < FCount; ++i) order[static_cast<size_t>(i)] = i;
  std::vector<int32_t> unclear = PlaceAll(order, dest);
  if (unclear.empty() || FCount > kReorderedLabels) return;
  std::vector<TPoint> translations;
  std::vector<bool> placed;
  for (const TNavoTextDawDataRecord& label : FData) {
    translations.push_back(label.Translation);
    placed.push_back(label.Placed);
  }
  std::vector<int32_t> again = unclear;
  for (const int32_t i : order)
    if (std::find(unclear.begin(), unclear.end(), i) == unclear.end()) again.push_back(i);
  if (PlaceAll(again, dest).size() < unclear.size()) return;
  for (size_t i = 0; i < FData.size(); ++i) {
    FData[i].Translation = translations[i];
    FData[i].Placed = placed[i];
  }
}

std::vector<int32_t> TNavoTextOptimizer::PlaceAll(const std::vector<int32_t>& Order, const TRect& DestRect) {
  TNavoTextRoom room(TNavoTextGrid::Div2(static_cast<int64_t>(DestRect.Bottom) - DestRect.Top) + 1,
                     TNavoTextGrid::Div2(static_cast<int64_t>(DestRect.Right) - DestRect.Left) + 1);
  for (const std::vector<TPoint>& line : FObstacles) TakeLine(line, DestRect, room.Taken);
  for (const TRect& area : FObstacleAreas) {
    TakeArea(area, DestRect, room.Taken);
    TakeArea(area, DestRect, room.Texts);
  }
  // No text covers a point a leader runs to, the points of labels yet to come included.
  const int32_t radius = DotRadius();
  for (const TNavoTextDawDataRecord& label : FData)
    if (label.DrawLeader) TakeDot(label.LeaderPt, radius, DestRect, room.Leaders);
  std::vector<int32_t> unclear;
  for (const int32_t i : Order) {
    TNavoTextDawDataRecord& label = FData[static_cast<size_t>(i)];
    label.Translation = {};
    label.Placed = false;
    TNavoTextPlacement placement(label, DestRect, room, FLeaderMargin, radius);
    if (!FOptimize)
      placement.Snap();
    else if (!placement.Place())
      unclear.push_back(i);
  }
  return unclear;
}

void TNavoTextOptimizer::TakeDot(TPoint Point, int32_t Radius, const TRect& DestRect, TNavoTextGrid& Grid) {
  TakeArea({ClampToInt32(int64_t{Point.X} - Radius), ClampToInt32(int64_t{Point.Y} - Radius),
            ClampToInt32(int64_t{Point.X} + Radius + 1), ClampToInt32(int64_t{Point.Y} + Radius + 1)},
           DestRect, Grid);
}

void TNavoTextOptimizer::TakeLine(const std::vector<TPoint>& Line, const TRect& DestRect, TNavoTextGrid& Grid) {
  const auto cell = [&](int64_t x, int64_t y) {
    Grid.Take(TNavoTextGrid::Div2(y - DestRect.Top), TNavoTextGrid::Div2(x - DestRect.Left));
  };
  for (size_t i = 1; i < Line.size(); ++i) {
    const int64_t x0 = Line[i - 1].X, y0 = Line[i - 1].Y, x1 = Line[i].X, y1 = Line[i].Y;
    // A step of at most a cell along the segment, clipped to the grid's reach.
    const int64_t steps = std::max<int64_t>({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    if (steps > 4 * (Grid.Rows() + Grid.Columns())) continue;  // far outside: no cell of ours
    for (int64_t s = 0; s <= steps; ++s) cell(x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps);
  }
}

void TNavoTextOptimizer::TakeArea(const TRect& Area, const TRect& DestRect, TNavoTextGrid& Grid) {
  // Every cell the box's pixels touch, its last row and column included.
  Grid.Take(TNavoTextGrid::CellOf(static_cast<int64_t>(Area.Top) - DestRect.Top),
            TNavoTextGrid::CellOf(static_cast<int64_t>(Area.Left) - DestRect.Left),
            TNavoTextGrid::CellOf(static_cast<int64_t>(Area.Bottom) - 1 - DestRect.Top),
            TNavoTextGrid::CellOf(static_cast<int64_t>(Area.Right) - 1 - DestRect.Left));
}

TNavoTextOptimizer::TLeaderLine TNavoTextOptimizer::LeaderLine(TPoint Corner, TSize Text, TPoint Point) {
  const int64_t d = Corner.X, e = Corner.Y;
  const int64_t w = std::max(Text.cx, 0), h = std::max(Text.cy, 0);
  const TRect text{Corner.X, Corner.Y, ClampToInt32(d + w), ClampToInt32(e + h)};
  const bool rightEnd = Point.X >= static_cast<double>(d) + static_cast<double>(w) / 2.0;
  TLeaderLine line;
  line.Count = 3;
  line.Points[0] = {rightEnd ? text.Left : text.Right, text.Bottom};
  line.Points[1] = {rightEnd ? text.Right : text.Left, text.Bottom};
  line.Points[2] = Point;
  if (!SegmentMeetsPixels(line.Points[1], Point, text)) return line;
  const TPoint above{rightEnd ? text.Right : ClampToInt32(d - 1), ClampToInt32(e - 1)};
  // A point under the text has no leader clear of it.
  if (SegmentMeetsPixels(above, Point, text)) return line;
  line.Count = 2;
  line.Points[0] = above;
  line.Points[1] = Point;
  return line;
}

int32_t TNavoTextOptimizer::DotRadius() const {
  int32_t radius = (FLeaderMargin.X + FLeaderMargin.Y) / 4;
  radius = std::max(radius, 2);
  radius = std::min(radius, FLeaderMargin.X);
  return std::min(radius, FLeaderMargin.Y);
}

void TNavoTextOptimizer::Draw() {
  const int32_t radius = DotRadius();
  TFont& font = FCanvas.Font;
  for (int32_t i = 0; i < FCount; ++i) {
    const TNavoTextDawDataRecord& label = FData[i];
    if (font.Name != label.Fontname) font.Name = label.Fontname;
    if (font.Style != label.FontStyle) font.Style = label.FontStyle;
    if (font.Height() != label.FontHeight) font.SetHeight(label.FontHeight);
    if (font.Color != label.FontColor) font.Color = label.FontColor;
    if (label.BrushStyle != bsClear && FCanvas.Brush.Color() != label.BrushColor)
      FCanvas.Brush.SetColor(label.BrushColor);
    if (FCanvas.Brush.Style() != label.BrushStyle) FCanvas.Brush.SetStyle(label.BrushStyle);

    const int32_t d = ClampToInt32(static_cast<int64_t>(label.AttachPoint.X) + label.Translation.X);
    const int32_t e = ClampToInt32(static_cast<int64_t>(label.AttachPoint.Y) + label.Translation.Y);
    FCanvas.TextOut(d, e, label.Text);
    if (!label.DrawLeader) continue;

    FCanvas.Pen.Style = psSolid;
    FCanvas.Pen.Width = 1;
    FCanvas.Pen.Color = label.FontColor;
    FCanvas.Brush.SetColor(clWhite);
    FCanvas.Brush.SetStyle(bsSolid);
    const TLeaderLine line = LeaderLine({d, e}, {label.TextWidth, label.TextHeight}, label.LeaderPt);
    FCanvas.MoveTo(line.Points[0].X, line.Points[0].Y);
    for (int32_t k = 1; k < line.Count; ++k) FCanvas.LineTo(line.Points[k].X, line.Points[k].Y);
    FCanvas.Ellipse(label.LeaderPt.X - radius, label.LeaderPt.Y - radius, label.LeaderPt.X + radius,
                    label.LeaderPt.Y + radius);
  }
}

}  // namespace navo
