/*
 * Blends a polygon into a bitmap in two stages, shape first and colour second. FillPolygon24 cuts
 * the bounding box to the bitmap and the clip, lets FillInterior and DrawOutline set flags in one
 * shared Mask over that box, then mixes the colour into the flagged pixels. Because both helpers
 * only set flags, a pixel hit by the fill and by several edges is still blended once.
 */
#include "graph/fill_polygon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/user_strings.h"
#include "graph/graph_error.h"
#include "platform/bitmap.h"

namespace navo {

namespace {

struct Box {
  int64_t Left, Top, Right, Bottom;  // Right and Bottom excluded
  bool Empty() const { return Right <= Left || Bottom <= Top; }
};

struct Edge {
  double YMin, YMax;  // the scanlines y + 0.5 in [YMin, YMax) cross the edge
  double X0, Y0, Slope;
};

// The hatch patterns repeat every 8 pixels from the polygon's bounding-box corner.
bool HatchCovers(TBrushStyle Style, int64_t x, int64_t y) {
  // The % operator keeps the sign of its left side, so 8 is added and the remainder taken again to
  // land in 0 to 7: for x - y = -2, -2 % 8 is -2, plus 8 gives 6.
  const int64_t h = ((y % 8) + 8) % 8;
  const int64_t v = ((x % 8) + 8) % 8;
  const int64_t forward = (((x - y) % 8) + 8) % 8;
  const int64_t backward = (((x + y) % 8) + 8) % 8;
  switch (Style) {
    case bsSolid: return true;
    case bsClear: return false;
    case bsHorizontal: return h == 0;
    case bsVertical: return v == 0;
    case bsFDiagonal: return forward == 0;
    case bsBDiagonal: return backward == 0;
    case bsCross: return h == 0 || v == 0;
    case bsDiagCross: return forward == 0 || backward == 0;
  }
  return true;
}

class Mask {
 public:
  explicit Mask(const Box& B)
      : FBox(B), FBits(static_cast<size_t>((B.Right - B.Left) * (B.Bottom - B.Top)), 0) {}
  void Set(int64_t x, int64_t y) {
    // The outline is cut to a box one pixel larger, so pixels outside are dropped here. Get makes
    // no such test and relies on its caller staying inside the box.
    if (x < FBox.Left || x >= FBox.Right || y < FBox.Top || y >= FBox.Bottom) return;
    FBits[static_cast<size_t>((y - FBox.Top) * (FBox.Right - FBox.Left) + (x - FBox.Left))] = 1;
  }
  bool Get(int64_t x, int64_t y) const {
    return FBits[static_cast<size_t>((y - FBox.Top) * (FBox.Right - FBox.Left) + (x - FBox.Left))] != 0;
  }

 private:
  Box FBox;
  std::vector<uint8_t> FBits;
};

// The interior by the alternate rule, sampled at pixel centres, one scanline at a time
// with only the edges that cross it.
void FillInterior(const std::vector<TPoint>& P, const Box& B, int64_t OriginX, int64_t OriginY, TBrushStyle Style,
                  Mask& M) {
  std::vector<Edge> edges;
  const size_t n = P.size();
  for (size_t i = 0; i < n; ++i) {
    const TPoint a = P[i];
    const TPoint b = P[(i + 1) % n];
    if (a.Y == b.Y) continue;
    Edge e;
    e.YMin = std::min(a.Y, b.Y);
    e.YMax = std::max(a.Y, b.Y);
    if (e.YMax <= B.Top || e.YMin >= B.Bottom) continue;
    e.X0 = a.X;
    e.Y0 = a.Y;
    e.Slope = (static_cast<double>(b.X) - a.X) / (static_cast<double>(b.Y) - a.Y);
    edges.push_back(e);
  }
  // Sorted by top, the edges enter the active list through one index that only moves forward. That
  // list points into this vector, which must not grow from here on.
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.YMin < b.YMin; });
  std::vector<const Edge*> active;
  std::vector<double> crossings;
  size_t next = 0;
  for (int64_t y = B.Top; y < B.Bottom; ++y) {
    // Vertices have whole-number y while yc ends in .5, so no scanline passes through a vertex and
    // a closed outline gives an even number of crossings.
    const double yc = y + 0.5;
    while (next < edges.size() && edges[next].YMin <= yc) active.push_back(&edges[next++]);
    std::erase_if(active, [yc](const Edge* e) { return e->YMax <= yc; });
    crossings.clear();
    for (const Edge* e : active) crossings.push_back(e->X0 + (yc - e->Y0) * e->Slope);
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // A pixel belongs to the span when its centre does, left end included and right end not:
      // crossings 2.0 and 5.0 give pixels 2, 3 and 4, so spans that meet share no pixel.
      const double from = std::max<double>(std::ceil(crossings[k] - 0.5), static_cast<double>(B.Left));
      const double to = std::min<double>(std::ceil(crossings[k + 1] - 0.5), static_cast<double>(B.Right));
      for (int64_t x = static_cast<int64_t>(from); x < static_cast<int64_t>(to); ++x)
        if (HatchCovers(Style, x - OriginX, y - OriginY)) M.Set(x, y);
    }
  }
}

// The part of segment a-b inside the box widened by one pixel (Liang-Barsky); false when
// none of it is.
bool ClipSegment(const Box& B, double& x0, double& y0, double& x1, double& y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - (B.Left - 1), (B.Right + 1) - x0, y0 - (B.Top - 1), (B.Bottom + 1) - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    // The segment enters across this side when p is negative and leaves when it is positive. With
    // Left 0, x0 = -11 and dx = 20, t is -10 / -20 = 0.5, which puts the new start at x = -1.
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = ax;
  y0 = ay;
  return true;
}

// The one-pixel outline, each edge cut to the box before it is stepped through.
void DrawOutline(const std::vector<TPoint>& P, const Box& B, Mask& M) {
  const size_t n = P.size();
  for (size_t i = 0; i < n; ++i) {
    double x0 = P[i].X, y0 = P[i].Y, x1 = P[(i + 1) % n].X, y1 = P[(i + 1) % n].Y;
    if (!ClipSegment(B, x0, y0, x1, y1)) continue;
    int64_t ax = std::llround(x0), ay = std::llround(y0);
    const int64_t bx = std::llround(x1), by = std::llround(y1);
    const int64_t dx = std::llabs(bx - ax), dy = -std::llabs(by - ay);
    const int64_t sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    // Bresenham's stepping with dy held negative. e2 is taken once per step, so both tests see the
    // same error and a diagonal move can change x and y together.
    int64_t err = dx + dy;
    for (;;) {
      M.Set(ax, ay);
      if (ax == bx && ay == by) break;
      const int64_t e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        ax += sx;
      }
      if (e2 <= dx) {
        err += dx;
        ay += sy;
      }
    }
  }
}

}  // namespace

void FillPolygon24(TBitmap* Bitmap, const TRect& Clip, std::span<const TPoint> Points, uint8_t Alpha,
                   TBrushStyle BrushStyle, TColor Color) {
  if (Bitmap == nullptr) throw TNavoGraphError(GetUserString(4208));
  if (Points.size() < 2) return;
  const TColor rgb = ColorToRGB(Color);
  if (rgb == clWhite) return;  // white pixels of the drawn shape are never copied

  int64_t minX = Points[0].X, maxX = minX, minY = Points[0].Y, maxY = minY;
  for (const TPoint& p : Points) {
    minX = std::min<int64_t>(minX, p.X);
    maxX = std::max<int64_t>(maxX, p.X);
    minY = std::min<int64_t>(minY, p.Y);
    maxY = std::max<int64_t>(maxY, p.Y);
  }
  // Only the part of the bounding box that can change a pixel is worked on.
  Box box{std::max<int64_t>({minX, 0, Clip.Left}), std::max<int64_t>({minY, 0, Clip.Top}),
          std::min<int64_t>({maxX, Bitmap->Width(), int64_t{Clip.Right} + 1}),
          std::min<int64_t>({maxY, Bitmap->Height(), int64_t{Clip.Bottom} + 1})};
  // The right and bottom limits are excluded, so points that all share one x or one y have an
  // empty box and draw nothing.
  if (box.Empty()) return;

  const std::vector<TPoint> points(Points.begin(), Points.end());
  Mask mask(box);
  // With bsClear only the outline is drawn. The hatch starts from the unclipped corner, so
  // clipping does not shift the pattern.
  if (BrushStyle != bsClear) FillInterior(points, box, minX, minY, BrushStyle, mask);
  DrawOutline(points, box, mask);

  const int32_t source[3] = {BlueOf(rgb), GreenOf(rgb), RedOf(rgb)};
  for (int64_t y = box.Top; y < box.Bottom; ++y) {
    uint8_t* row = Bitmap->ScanLine(static_cast<int32_t>(y));
    for (int64_t x = box.Left; x < box.Right; ++x) {
      if (!mask.Get(x, y)) continue;
      uint8_t* pixel = row + x * TBitmap::kBytesPerPixel;
      // Integer division rounds down: Alpha 128 with source 0 over target 200 gives 127 * 200 /
      // 256 = 99.
      for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>((Alpha * source[c] + (255 - Alpha) * pixel[c]) / 256);
    }
  }
}

}  // namespace navo
