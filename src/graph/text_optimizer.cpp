#include "graph/text_optimizer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace navo {

namespace {

// The most grid words one Optimize may allocate (32 MB); a destination needing more is
// first cut to the canvas's clip rectangle, where every label was added.
constexpr int64_t kMaxGridWords = int64_t{1} << 22;
// Cells kept free beside a placed label, left and right: two labels in one row never
// touch, so that they do not read as one ("Hold 1Displ.=2050.00").
constexpr int64_t kGapCells = 3;

std::string LabelKey(int32_t X, int32_t Y, const std::string& Text) {
  return std::to_string(X) + "," + std::to_string(Y) + "\n" + Text;
}

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Integer division truncating toward zero, as the placement rules count.
int64_t Div2(int64_t value) { return value / 2; }
// The cell of a pixel offset, also left of or above the grid.
int64_t CellOf(int64_t value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

}  // namespace

// One bit per 2 × 2 pixel cell, set when a label covers it; rows of 64-bit words so a
// label's cells in one row are tested a word at a time.
class TNavoTextOptimizer::TGrid {
 public:
  TGrid(int64_t Rows, int64_t Columns)
      : FRows(Rows), FColumns(Columns), FWords((Columns + 63) / 64), FBits(static_cast<size_t>(Rows * FWords), 0) {}

  int64_t Rows() const { return FRows; }
  int64_t Columns() const { return FColumns; }

  // Takes the cells of rows [r, r + nr) and columns [c, c + nc) when they are all inside
  // and free.
  bool TryOccupy(int64_t r, int64_t c, int64_t nr, int64_t nc) {
    if (r < 0 || c < 0 || r + nr > FRows || c + nc > FColumns) return false;
    for (int64_t row = r; row < r + nr; ++row)
      if (!RangeFree(row, c, c + nc)) return false;
    for (int64_t row = r; row < r + nr; ++row) TakeRange(row, c, c + nc);
    return true;
  }
  // Takes one cell; nothing outside the grid.
  void Take(int64_t r, int64_t c) {
    if (r >= 0 && c >= 0 && r < FRows && c < FColumns) TakeRange(r, c, c + 1);
  }
  // Takes the cells of rows [r0, r1] and columns [c0, c1] that lie inside the grid.
  void Take(int64_t r0, int64_t c0, int64_t r1, int64_t c1) {
    r0 = std::max<int64_t>(r0, 0);
    c0 = std::max<int64_t>(c0, 0);
    r1 = std::min(r1, FRows - 1);
    c1 = std::min(c1, FColumns - 1);
    for (int64_t row = r0; row <= r1 && c0 <= c1; ++row) TakeRange(row, c0, c1 + 1);
  }

 private:
  // Applies f(word, mask) to the words holding bits [first, last) of row.
  template <class F>
  bool ForRange(int64_t row, int64_t first, int64_t last, F f) {
    uint64_t* words = FBits.data() + row * FWords;
    while (first < last) {
      const int64_t w = first / 64;
      const int64_t bit = first % 64;
      const int64_t n = std::min<int64_t>(64 - bit, last - first);
      const uint64_t mask = (n == 64 ? ~uint64_t{0} : ((uint64_t{1} << n) - 1)) << bit;
      if (!f(words[w], mask)) return false;
      first += n;
    }
    return true;
  }
  bool RangeFree(int64_t row, int64_t first, int64_t last) {
    return ForRange(row, first, last, [](uint64_t& word, uint64_t mask) { return (word & mask) == 0; });
  }
  void TakeRange(int64_t row, int64_t first, int64_t last) {
    ForRange(row, first, last, [](uint64_t& word, uint64_t mask) {
      word |= mask;
      return true;
    });
  }

  int64_t FRows;
  int64_t FColumns;
  int64_t FWords;
  std::vector<uint64_t> FBits;
};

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
    const int64_t rows = Div2(static_cast<int64_t>(r.Bottom) - r.Top) + 1;
    const int64_t columns = Div2(static_cast<int64_t>(r.Right) - r.Left) + 1;
    return rows * ((columns + 63) / 64);
  };
  if (words(dest) > kMaxGridWords) dest = Intersection(dest, FCanvas.ClipRect());
  // An inverted destination has no room, nor has one too large even on the canvas.
  if (dest.Right < dest.Left || dest.Bottom < dest.Top || words(dest) > kMaxGridWords) return;

  TGrid grid(Div2(static_cast<int64_t>(dest.Bottom) - dest.Top) + 1,
             Div2(static_cast<int64_t>(dest.Right) - dest.Left) + 1);
  for (const std::vector<TPoint>& line : FObstacles) TakeLine(line, dest, grid);
  for (const TRect& area : FObstacleAreas) TakeArea(area, dest, grid);
  for (int32_t i = 0; i < FCount; ++i) PlaceText(FData[i], dest, grid);
}

void TNavoTextOptimizer::TakeLine(const std::vector<TPoint>& Line, const TRect& DestRect, TGrid& Grid) {
  const auto cell = [&](int64_t x, int64_t y) { Grid.Take(Div2(y - DestRect.Top), Div2(x - DestRect.Left)); };
  for (size_t i = 1; i < Line.size(); ++i) {
    const int64_t x0 = Line[i - 1].X, y0 = Line[i - 1].Y, x1 = Line[i].X, y1 = Line[i].Y;
    // A step of at most a cell along the segment, clipped to the grid's reach.
    const int64_t steps = std::max<int64_t>({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    if (steps > 4 * (Grid.Rows() + Grid.Columns())) continue;  // far outside: no cell of ours
    for (int64_t s = 0; s <= steps; ++s) cell(x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps);
  }
}

void TNavoTextOptimizer::TakeArea(const TRect& Area, const TRect& DestRect, TGrid& Grid) {
  // Every cell the box's pixels touch, its last row and column included.
  Grid.Take(CellOf(static_cast<int64_t>(Area.Top) - DestRect.Top), CellOf(static_cast<int64_t>(Area.Left) - DestRect.Left),
            CellOf(static_cast<int64_t>(Area.Bottom) - 1 - DestRect.Top),
            CellOf(static_cast<int64_t>(Area.Right) - 1 - DestRect.Left));
}

void TNavoTextOptimizer::PlaceText(TNavoTextDawDataRecord& Label, const TRect& DestRect, TGrid& Grid) {
  const int64_t w = std::max(Label.TextWidth, 0);
  const int64_t h = std::max(Label.TextHeight, 0);
  int64_t x0 = Label.AttachPoint.X;
  int64_t y0 = Label.AttachPoint.Y;
  if (Label.DrawLeader) {
    x0 += FLeaderMargin.X;
    y0 -= FLeaderMargin.Y;
  }
  const int64_t left = DestRect.Left;
  const int64_t top = DestRect.Top;
  const int64_t destWidth = static_cast<int64_t>(DestRect.Right) - left;
  const int64_t destHeight = static_cast<int64_t>(DestRect.Bottom) - top;
  int64_t x = x0;
  if (destWidth < w) {
    x = left;
  } else if (x0 + w > DestRect.Right) {
    x = DestRect.Right - w;
  }
  // Left of the destination the start cell would lie outside the grid and the label
  // would count as placed without taking cells: it goes to the left edge instead.
  x = std::max(x, left);
  int64_t c = Div2(x - left);
  const int64_t r0 = Div2(y0 - top);

  auto place = [&](int64_t r) {
    Label.Translation = {ClampToInt32(left + 2 * c - Label.AttachPoint.X),
                         ClampToInt32(top + 2 * r - Label.AttachPoint.Y)};
    Label.Placed = true;
  };
  if (!FOptimize) {
    place(r0);
    return;
  }
  const int64_t needRows = (h + 1) / 2;
  const int64_t needColumns = (w + 1) / 2;
  auto tryRow = [&](int64_t r) {
    // The grid's last row and column reach past the destination; a label that fits
    // into the destination must stay inside it.
    if (h <= destHeight && 2 * r + h > destHeight) return false;
    if (c >= Grid.Columns()) return true;  // the start cell lies outside the grid
    if (!Grid.TryOccupy(r, c, needRows, needColumns)) return false;
    if (needRows > 0 && needColumns > 0) {
      Grid.Take(r, c - kGapCells, r + needRows - 1, c - 1);
      Grid.Take(r, c + needColumns, r + needRows - 1, c + needColumns + kGapCells - 1);
    }
    return true;
  };
  const int64_t rows = Grid.Rows();
  auto placeInColumn = [&] {
    for (int64_t i = 0; i <= rows; ++i) {
      int64_t r = r0 + i;
      if (r < 0 || r >= rows) {
        r = r0 - i;
        if (r < 0 || r >= rows) continue;
      }
      if (tryRow(r)) {
        place(r);
        return true;
      }
    }
    return false;
  };
  if (placeInColumn()) return;
  // A line running the whole height (a curve rising steeply at the frame's edge) can take
  // every row of the preferred column: the label moves sideways, nearest first, rather
  // than being drawn over the curve or cut at the frame.
  const int64_t preferred = c;
  const int64_t step = std::max<int64_t>(1, needColumns / 2);
  if (w > destWidth) return;
  const int64_t lastColumn = std::min(Grid.Columns() - needColumns, Div2(destWidth - w));
  for (int64_t shift = step; preferred - shift >= 0 || preferred + shift <= lastColumn; shift += step)
    for (const int64_t column : {preferred - shift, preferred + shift}) {
      if (column < 0 || column > lastColumn) continue;
      c = column;
      if (placeInColumn()) return;
    }
}

void TNavoTextOptimizer::Draw() {
  int32_t radius = (FLeaderMargin.X + FLeaderMargin.Y) / 4;
  radius = std::max(radius, 2);
  radius = std::min(radius, FLeaderMargin.X);
  radius = std::min(radius, FLeaderMargin.Y);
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
    const int32_t bottom = ClampToInt32(static_cast<int64_t>(e) + label.TextHeight);
    const int32_t right = ClampToInt32(static_cast<int64_t>(d) + label.TextWidth);
    // The leader leaves from the end of the bottom edge nearer the point.
    if (label.LeaderPt.X >= d + label.TextWidth / 2.0) {
      FCanvas.MoveTo(d, bottom);
      FCanvas.LineTo(right, bottom);
    } else {
      FCanvas.MoveTo(right, bottom);
      FCanvas.LineTo(d, bottom);
    }
    FCanvas.LineTo(label.LeaderPt.X, label.LeaderPt.Y);
    FCanvas.Ellipse(label.LeaderPt.X - radius, label.LeaderPt.Y - radius, label.LeaderPt.X + radius,
                    label.LeaderPt.Y + radius);
  }
}

}  // namespace navo
