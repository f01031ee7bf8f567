#include "graph/text_optimizer.h"

#include <algorithm>
#include <cmath>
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

// A label whose first free place lets its leader cross a text, or lets it cover a leader,
// looks around its preferred place for a clear one: among this many free places at most,
// and this many places in all; without one it takes the first free place. The search
// stays short with many labels.
constexpr int32_t kClearPlaceTries = 1024;
constexpr int32_t kClearPlaceProbes = 16384;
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

// One bit per 2 × 2 pixel cell, set when a label covers it; rows of 64-bit words so a
// label's cells in one row are tested a word at a time.
class TNavoTextOptimizer::TGrid {
 public:
  TGrid(int64_t Rows, int64_t Columns)
      : FRows(Rows), FColumns(Columns), FWords((Columns + 63) / 64), FBits(static_cast<size_t>(Rows * FWords), 0) {}

  int64_t Rows() const { return FRows; }
  int64_t Columns() const { return FColumns; }

  // Whether the cells of rows [r, r + nr) and columns [c, c + nc) are all inside and free.
  bool Fits(int64_t r, int64_t c, int64_t nr, int64_t nc) const {
    if (r < 0 || c < 0 || r + nr > FRows || c + nc > FColumns) return false;
    for (int64_t row = r; row < r + nr; ++row)
      if (!RangeFree(row, c, c + nc)) return false;
    return true;
  }
  // Whether the cells of rows [r0, r1] and columns [c0, c1] that lie inside the grid are
  // free.
  bool Free(int64_t r0, int64_t c0, int64_t r1, int64_t c1) const {
    r0 = std::max<int64_t>(r0, 0);
    c0 = std::max<int64_t>(c0, 0);
    r1 = std::min(r1, FRows - 1);
    c1 = std::min(c1, FColumns - 1);
    for (int64_t row = r0; row <= r1 && c0 <= c1; ++row)
      if (!RangeFree(row, c0, c1 + 1)) return false;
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
  // Whether every cell the segment (x0, y0)–(x1, y1), in pixels from the grid's corner,
  // passes over is free.
  bool SegmentFree(double x0, double y0, double x1, double y1) const {
    return ForSegment(x0, y0, x1, y1,
                      [this](int64_t row, int64_t first, int64_t last) { return RangeFree(row, first, last); });
  }
  void TakeSegment(double x0, double y0, double x1, double y1) {
    ForSegment(x0, y0, x1, y1, [this](int64_t row, int64_t first, int64_t last) {
      TakeRange(row, first, last);
      return true;
    });
  }

 private:
  // Calls Visit(row, first, last) with the columns [first, last) of each row of the grid
  // that the segment passes over: every cell holding a point of it, and the cell beside
  // where it runs along a border. Stops when Visit returns false, and says so.
  template <class F>
  bool ForSegment(double x0, double y0, double x1, double y1, F Visit) const {
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    // A hair wider than the segment, so rounding never loses a cell at its ends.
    constexpr double kSlack = 1e-6;
    const auto cell = [](double pixels) { return static_cast<int64_t>(std::floor(pixels / 2.0)); };
    const int64_t firstRow = std::max<int64_t>(cell(y0), 0), lastRow = std::min(cell(y1), FRows - 1);
    for (int64_t row = firstRow; row <= lastRow; ++row) {
      double xa = x0, xb = x1;
      if (y1 > y0) {
        const double ya = std::max(y0, 2.0 * static_cast<double>(row));
        const double yb = std::min(y1, 2.0 * static_cast<double>(row) + 2.0);
        xa = x0 + (ya - y0) * (x1 - x0) / (y1 - y0);
        xb = x0 + (yb - y0) * (x1 - x0) / (y1 - y0);
      }
      if (xa > xb) std::swap(xa, xb);
      const int64_t first = std::max<int64_t>(cell(xa - kSlack), 0);
      const int64_t last = std::min(cell(xb + kSlack), FColumns - 1);
      if (first <= last && !Visit(row, first, last + 1)) return false;
    }
    return true;
  }
  // Applies f(word, mask) to the words holding bits [first, last) of row.
  template <class Word, class F>
  static bool ForRange(Word* words, int64_t first, int64_t last, F f) {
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
  bool RangeFree(int64_t row, int64_t first, int64_t last) const {
    return ForRange(FBits.data() + row * FWords, first, last,
                    [](const uint64_t& word, uint64_t mask) { return (word & mask) == 0; });
  }
  void TakeRange(int64_t row, int64_t first, int64_t last) {
    ForRange(FBits.data() + row * FWords, first, last, [](uint64_t& word, uint64_t mask) {
      word |= mask;
      return true;
    });
  }

  int64_t FRows;
  int64_t FColumns;
  int64_t FWords;
  std::vector<uint64_t> FBits;
};

// What one Optimize call knows of the drawing so far: the cells labels may not take (placed
// labels, the gaps beside them, obstacles), the cells leaders may not cross (placed labels'
// texts and the boxes given as obstacles) and the cells texts may not cover (placed
// leaders and their dots).
struct TNavoTextOptimizer::TRoom {
  TRoom(int64_t Rows, int64_t Columns) : Taken(Rows, Columns), Texts(Rows, Columns), Leaders(Rows, Columns) {}
  TGrid Taken;
  TGrid Texts;
  TGrid Leaders;
  std::vector<TSize> Full;  // sizes of labels that found no free place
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
  TRoom room(Div2(static_cast<int64_t>(DestRect.Bottom) - DestRect.Top) + 1,
             Div2(static_cast<int64_t>(DestRect.Right) - DestRect.Left) + 1);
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
    if (!PlaceText(label, DestRect, room)) unclear.push_back(i);
  }
  return unclear;
}

void TNavoTextOptimizer::TakeDot(TPoint Point, int32_t Radius, const TRect& DestRect, TGrid& Grid) {
  TakeArea({ClampToInt32(int64_t{Point.X} - Radius), ClampToInt32(int64_t{Point.Y} - Radius),
            ClampToInt32(int64_t{Point.X} + Radius + 1), ClampToInt32(int64_t{Point.Y} + Radius + 1)},
           DestRect, Grid);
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

bool TNavoTextOptimizer::PlaceText(TNavoTextDawDataRecord& Label, const TRect& DestRect, TRoom& Room) {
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
  const int64_t preferred = Div2(x - left);
  const int64_t r0 = Div2(y0 - top);

  auto place = [&](int64_t r, int64_t c) {
    Label.Translation = {ClampToInt32(left + 2 * c - Label.AttachPoint.X),
                         ClampToInt32(top + 2 * r - Label.AttachPoint.Y)};
    Label.Placed = true;
  };
  if (!FOptimize) {
    place(r0, preferred);
    return true;
  }
  const int64_t needRows = (h + 1) / 2;
  const int64_t needColumns = (w + 1) / 2;
  TGrid& taken = Room.Taken;
  const auto corner = [&](int64_t r, int64_t c) { return TPoint{ClampToInt32(left + 2 * c), ClampToInt32(top + 2 * r)}; };
  // Whether the leader of the label placed at (r, c) and the dot at its point keep off
  // every text placed before.
  const int32_t radius = DotRadius();
  const TPoint point = Label.LeaderPt;
  const int64_t dotTop = CellOf(int64_t{point.Y} - radius - top), dotBottom = CellOf(int64_t{point.Y} + radius - top);
  const int64_t dotLeft = CellOf(int64_t{point.X} - radius - left), dotRight = CellOf(int64_t{point.X} + radius - left);
  const auto leaderClear = [&](int64_t r, int64_t c) {
    const TLeaderLine line = LeaderLine(corner(r, c), {static_cast<int32_t>(w), static_cast<int32_t>(h)}, point);
    for (int32_t i = 1; i < line.Count; ++i)
      if (!Room.Texts.SegmentFree(static_cast<double>(line.Points[i - 1].X) - left,
                                  static_cast<double>(line.Points[i - 1].Y) - top,
                                  static_cast<double>(line.Points[i].X) - left,
                                  static_cast<double>(line.Points[i].Y) - top))
        return false;
    return Room.Texts.Free(dotTop, dotLeft, dotBottom, dotRight);
  };
  // Whether at (r, c) the text covers no leader placed before and no point of a leader, its
  // own included, and its own leader crosses no text placed before.
  const auto clear = [&](int64_t r, int64_t c) {
    if (!Room.Leaders.Free(r, c, r + needRows - 1, c + needColumns - 1)) return false;
    return !Label.DrawLeader || leaderClear(r, c);
  };
  const auto occupy = [&](int64_t r, int64_t c) {
    if (needRows > 0 && needColumns > 0) {
      taken.Take(r, c, r + needRows - 1, c + needColumns - 1);
      taken.Take(r, c - kGapCells, r + needRows - 1, c - 1);
      taken.Take(r, c + needColumns, r + needRows - 1, c + needColumns + kGapCells - 1);
      Room.Texts.Take(r, c, r + needRows - 1, c + needColumns - 1);
    }
    if (Label.DrawLeader) {
      const TLeaderLine line = LeaderLine(corner(r, c), {static_cast<int32_t>(w), static_cast<int32_t>(h)}, point);
      for (int32_t i = 1; i < line.Count; ++i)
        Room.Leaders.TakeSegment(static_cast<double>(line.Points[i - 1].X) - left,
                                 static_cast<double>(line.Points[i - 1].Y) - top,
                                 static_cast<double>(line.Points[i].X) - left,
                                 static_cast<double>(line.Points[i].Y) - top);
    }
    place(r, c);
  };

  // Whether the label may stand at (r, c): inside the destination and on free cells.
  const int64_t rows = taken.Rows();
  const int64_t lastColumn = w > destWidth ? preferred : std::min(taken.Columns() - needColumns, Div2(destWidth - w));
  const auto fits = [&](int64_t r, int64_t c) {
    // The grid's last row and column reach past the destination; a label that fits
    // into the destination must stay inside it.
    if (r < 0 || r >= rows || (h <= destHeight && 2 * r + h > destHeight)) return false;
    return taken.Fits(r, c, needRows, needColumns);
  };
  // The first free place: down its column from the preferred row to the bottom, then up
  // from it; where the column has none, the columns beside, nearest first. A curve
  // rising the whole height at the frame's edge can take every row of the preferred
  // column: the label moves beside it rather than over it or out of the frame.
  // A preferred row outside the grid starts the search at the grid's nearest edge.
  const int64_t start = std::clamp<int64_t>(r0, 0, std::max<int64_t>(rows - 1, 0));
  int64_t row = 0, column = preferred;
  const auto searchColumn = [&](int64_t c) {
    for (int64_t i = 0; i <= rows; ++i) {
      int64_t r = start + i;
      if (r >= rows) r = start - i;
      if (fits(r, c)) {
        row = r;
        column = c;
        return true;
      }
    }
    return false;
  };
  const auto searchSideways = [&] {
    if (w > destWidth) return false;
    for (int64_t shift = 1; preferred - shift >= 0 || preferred + shift <= lastColumn; ++shift)
      for (const int64_t c : {preferred - shift, preferred + shift})
        if (c >= 0 && c <= lastColumn && searchColumn(c)) return true;
    return false;
  };
  if (preferred >= taken.Columns()) {  // the start cell lies outside the grid
    place(r0, preferred);
    return true;
  }
  // Cells are only ever taken and the search tries every place: a label no smaller than
  // one that found no place finds none.
  const bool inside = w <= destWidth && h <= destHeight;
  const auto noRoom = [&](const TSize& Size) { return w >= Size.cx && h >= Size.cy; };
  if (inside && std::any_of(Room.Full.begin(), Room.Full.end(), noRoom)) return true;
  if (!searchColumn(preferred) && !searchSideways()) {
    if (inside) Room.Full.push_back({static_cast<int32_t>(w), static_cast<int32_t>(h)});
    return true;
  }
  if (clear(row, column)) {
    occupy(row, column);
    return true;
  }

  // The clear free place nearest the preferred one, ring by ring around it and in each
  // ring from its middles to its corners.
  int32_t tries = kClearPlaceTries, probes = kClearPlaceProbes;
  const auto tryPlace = [&](int64_t r, int64_t c) {
    if (c < 0 || c > lastColumn || r < 0 || r >= rows || --probes < 0) return false;
    if (!fits(r, c) || tries-- <= 0 || !clear(r, c)) return false;
    occupy(r, c);
    return true;
  };
  // f(+d), then f(-d) unless d is 0; true when f is.
  const auto bothWays = [](int64_t d, const auto& f) { return f(d) || (d != 0 && f(-d)); };
  if (tryPlace(start, preferred)) return true;
  for (int64_t k = 1; probes > 0 && tries > 0 && (k <= lastColumn || k < rows); ++k)
    for (int64_t m = 0; m <= k; ++m)
      if (bothWays(m, [&](int64_t d) {
            return tryPlace(start + d, preferred + k) || tryPlace(start + d, preferred - k) ||
                   (m < k && (tryPlace(start + k, preferred + d) || tryPlace(start - k, preferred + d)));
          }))
        return true;
  occupy(row, column);
  return false;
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
