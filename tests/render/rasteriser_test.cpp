// Coverage, clipping and lines of the scan converter.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "raster_fixture.h"
#include "render/camera.h"
#include "render/lines.h"

namespace navo {
namespace {

using TTriangle = std::array<TPoint, 3>;

// Fragments per pixel when every triangle is drawn translucent once.
std::vector<int> CoverageCounts(int w, int h, const std::vector<TTriangle>& triangles) {
  TRasterFixture f(w, h);
  // Alpha 100 sends the pixels to the alpha buffer as fragments, so an overlap shows as 2 and a
  // gap as 0; painted opaque in one colour, an overlap would go unseen.
  for (const TTriangle& t : triangles) {
    RasteriseTriangle(f.Target(), Corner(t[0].X, t[0].Y), Corner(t[1].X, t[1].Y), Corner(t[2].X, t[2].Y), 10, 20, 30,
                      100);
  }
  std::vector<int> counts(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) counts[y * w + x] = f.AlphaBuffer.FragmentCount(x, y);
  return counts;
}

// The square [L, R) x [T, B) must be covered exactly once and nothing else at all.
void ExpectTiles(const std::vector<int>& counts, int w, int h, int L, int T, int R, int B) {
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int want = (x >= L && x < R && y >= T && y < B) ? 1 : 0;
      // The count is raised only on a mismatch, and just the first four are reported one by one,
      // so a broken rule does not flood the log; the total is checked below.
      if (counts[y * w + x] != want && ++wrong < 5) ADD_FAILURE() << "pixel " << x << "," << y << " count " << counts[y * w + x];
    }
  EXPECT_EQ(wrong, 0);
}

int64_t Cross(const TPoint& a, const TPoint& b, const TPoint& c) {
  return int64_t{b.X - a.X} * (c.Y - a.Y) - int64_t{b.Y - a.Y} * (c.X - a.X);
}

TEST(Rasteriser, FanTilingASquareCoversEachPixelOnce) {
  const int L = 7, T = 5, R = 71, B = 60;
  std::vector<TPoint> ring;
  // Walks the outline with a different step on each side, which gives the fan edges many slopes.
  // Each loop stops short of the next corner, which the following loop adds, so no point occurs
  // twice.
  for (int x = L; x < R; x += 9) ring.push_back({x, T});
  for (int y = T; y < B; y += 7) ring.push_back({R, y});
  for (int x = R; x > L; x -= 11) ring.push_back({x, B});
  for (int y = B; y > T; y -= 5) ring.push_back({L, y});
  // One centre inside, one on a corner of the square and one a single pixel from its right side,
  // which gives very thin triangles.
  for (const TPoint centre : {TPoint{33, 29}, TPoint{L, T}, TPoint{70, 41}}) {
    std::vector<TTriangle> fan;
    for (size_t i = 0; i < ring.size(); ++i) {
      const TPoint a = ring[i], b = ring[(i + 1) % ring.size()];
      // Flat triangles are left out because three corners on one row still draw that row's span:
      // with the centre on the corner (7, 5) the top row would be counted twice.
      if (Cross(centre, a, b) != 0) fan.push_back({centre, a, b});
    }
    ExpectTiles(CoverageCounts(80, 70, fan), 80, 70, L, T, R, B);
  }
}

TEST(Rasteriser, RandomTriangulationCoversEachPixelOnce) {
  std::mt19937 random(3);
  const int L = -13, T = 4, R = 90, B = 77;  // partly off the left border
  for (int round = 0; round < 5; ++round) {
    std::vector<TTriangle> triangles = {{TPoint{L, T}, TPoint{R, T}, TPoint{R, B}}, {TPoint{L, T}, TPoint{R, B}, TPoint{L, B}}};
    for (int split = 0; split < 150; ++split) {
      const size_t i = random() % triangles.size();
      // A copy, not a reference: slot i is overwritten below and push_back may move the whole
      // vector.
      const TTriangle t = triangles[i];
      std::uniform_real_distribution<double> unit(0.0, 1.0);
      double a = unit(random), b = unit(random);
      // Folds the half of the unit square that lies outside the triangle back into it: 0.8 and 0.7
      // become 0.2 and 0.3.
      if (a + b > 1) a = 1 - a, b = 1 - b;
      const TPoint p{static_cast<int32_t>(std::lround(t[0].X + a * (t[1].X - t[0].X) + b * (t[2].X - t[0].X))),
                     static_cast<int32_t>(std::lround(t[0].Y + a * (t[1].Y - t[0].Y) + b * (t[2].Y - t[0].Y)))};
      // Only strictly interior points keep the triangulation valid.
      const int64_t s0 = Cross(t[0], t[1], p), s1 = Cross(t[1], t[2], p), s2 = Cross(t[2], t[0], p);
      // Either sign will do, as long as all three agree. Rounding can put p on an edge, and
      // splitting there would leave the neighbour across that edge unsplit.
      if (!((s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0))) continue;
      triangles[i] = {t[0], t[1], p};
      triangles.push_back({t[1], t[2], p});
      triangles.push_back({t[2], t[0], p});
    }
    // The left limit is 0 and not L, since the columns from -13 to -1 are cut off by the border.
    ExpectTiles(CoverageCounts(100, 90, triangles), 100, 90, 0, T, R, B);
  }
}

TEST(Rasteriser, CoverageAgreesWithExactEdgeFunctions) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> coordinate(-20, 140);
  for (int round = 0; round < 200; ++round) {
    TTriangle t{TPoint{coordinate(random), coordinate(random)}, TPoint{coordinate(random), coordinate(random)},
                TPoint{coordinate(random), coordinate(random)}};
    if (Cross(t[0], t[1], t[2]) == 0) continue;
    // Puts the corners in the order that makes the distances below positive inside.
    if (Cross(t[0], t[1], t[2]) < 0) std::swap(t[1], t[2]);
    const std::vector<int> counts = CoverageCounts(120, 120, {t});
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) {
        // Signed distance of the pixel centre inside each edge.
        double inside = 1e9;
        for (int e = 0; e < 3; ++e) {
          const TPoint a = t[e], b = t[(e + 1) % 3];
          const double length = std::hypot(b.X - a.X, b.Y - a.Y);
          // The cross product divided by the edge length is the distance of the pixel centre from
          // the edge. The length cannot be zero, as triangles without area were skipped above.
          const double d = ((b.X - a.X) * (y + 0.5 - a.Y) - (b.Y - a.Y) * (x + 0.5 - a.X)) / length;
          inside = std::min(inside, d);
        }
        // Within one pixel of an edge the expected value is the count itself, so rounding there is
        // left open. Further in than 1 the count must be 1, further out than 1 it must be 0.
        const int want = inside > 1.0 ? 1 : (inside < -1.0 ? 0 : counts[y * 120 + x]);
        ASSERT_EQ(counts[y * 120 + x], want) << x << "," << y << " round " << round;
      }
  }
}

TEST(Rasteriser, ClippingAtAllBordersEqualsTheShiftedTriangle) {
  const int w = 50, h = 40;
  const TTriangle t{TPoint{-30, 20}, TPoint{25, -35}, TPoint{95, 77}};
  // The large picture holds the small one in its middle, at offset (50, 40). The shifted corners
  // (20, 60), (75, 5) and (145, 117) all lie within 150 x 120, so nothing is clipped there.
  TRasterFixture small(w, h), large(3 * w, 3 * h);
  RasteriseTriangle(small.Target(), Corner(t[0].X, t[0].Y), Corner(t[1].X, t[1].Y), Corner(t[2].X, t[2].Y), 200, 100,
                    50, 255);
  RasteriseTriangle(large.Target(), Corner(t[0].X + w, t[0].Y + h), Corner(t[1].X + w, t[1].Y + h),
                    Corner(t[2].X + w, t[2].Y + h), 200, 100, 50, 255);
  int drawn = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      ASSERT_EQ(small.At(x, y), large.At(x + w, y + h)) << x << "," << y;
      drawn += small.At(x, y) != 0xFF000000u;
    }
  // The two limits make sure that the edges really cross the small picture; an empty or a full one
  // would compare equal without testing much.
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, w * h);
}

TEST(Rasteriser, FlatAndDegenerateTriangles) {
  TRasterFixture f(20, 10);
  // Three corners on one row: that row's span, once.
  RasteriseTriangle(f.Target(), Corner(3, 4), Corner(12, 4), Corner(8, 4), 1, 2, 3, 100);
  // The right end is left out, so corners at 3 and 12 give the nine pixels 3 to 11.
  for (int x = 0; x < 20; ++x) EXPECT_EQ(f.AlphaBuffer.FragmentCount(x, 4), (x >= 3 && x < 12) ? 1 : 0) << x;
  // A triangle whose bottom is row 0 draws nothing; a point draws nothing.
  TRasterFixture g(20, 10);
  // The bottom row is left out like the right end, so rows -5 to -1 remain and all are off the
  // picture.
  RasteriseTriangle(g.Target(), Corner(1, -5), Corner(15, -2), Corner(8, 0), 255, 255, 255, 255);
  RasteriseTriangle(g.Target(), Corner(5, 5), Corner(5, 5), Corner(5, 5), 255, 255, 255, 255);
  // One corner depth that is not a number drops the whole triangle.
  RasteriseTriangle(g.Target(), Corner(5, 5, NAN), Corner(15, 5), Corner(5, 9), 255, 255, 255, 255);
  for (uint32_t p : g.Picture) EXPECT_EQ(p, 0xFF000000u);
}

TEST(Rasteriser, HugeCornersCostOnlyTheVisiblePixels) {
  TRasterFixture f(64, 48);
  // Corners far outside 32-bit fixed point; the walk starts at the first visible row.
  RasteriseTriangle(f.Target(), Corner(-2000000000, -2000000000), Corner(2000000000, -1900000000),
                    Corner(0, 2000000000), 9, 9, 9, 255);
  int drawn = 0;
  for (uint32_t p : f.Picture) drawn += p == PackPixel(9, 9, 9);
  EXPECT_EQ(drawn, 64 * 48);
}

TEST(Lines, PixelLinesSetTheBresenhamPixels) {
  TRasterFixture f(40, 30);
  // The end point is not drawn, so lines joined end to end set no pixel twice.
  DrawPixelLine(f.Rows(), {10, 10}, {20, 10}, 255, 0, 0);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(f.At(x, 10) == PackPixel(255, 0, 0), x >= 10 && x < 20) << x;
  // A diagonal of slope 1/2 steps down at every other column, halves rounded up.
  TRasterFixture g(40, 30);
  DrawPixelLine(g.Rows(), {0, 0}, {8, 4}, 0, 255, 0);
  // At column 1 the exact height is 0.5, which goes to row 1; column 2 is exactly 1.
  const int rows[] = {0, 1, 1, 2, 2, 3, 3, 4};
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 6; ++y) EXPECT_EQ(g.At(x, y) == PackPixel(0, 255, 0), y == rows[x]) << x << "," << y;
  EXPECT_EQ(g.At(8, 4), 0xFF000000u);
}

TEST(Lines, ClippedLinesMatchTheUnclippedWalk) {
  std::mt19937 random(9);
  std::uniform_int_distribution<int> coordinate(-60, 100);
  for (int round = 0; round < 300; ++round) {
    const TPoint a{coordinate(random), coordinate(random)}, b{coordinate(random), coordinate(random)};
    TRasterFixture small(40, 30), large(200, 200);
    DrawPixelLine(small.Rows(), a, b, 1, 2, 3);
    // Moved by 80, coordinates from -60 to 100 become 20 to 180 and stay inside 200. Equality
    // means that clipping enters the walk with the right error term and does not start a new line
    // at the border.
    DrawPixelLine(large.Rows(), {a.X + 80, a.Y + 80}, {b.X + 80, b.Y + 80}, 1, 2, 3);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(small.At(x, y), large.At(x + 80, y + 80)) << round;
  }
  // A line across a billion pixels draws its visible part only.
  TRasterFixture f(40, 30);
  DrawPixelLine(f.Rows(), {-1000000000, 15}, {1000000000, 15}, 7, 7, 7);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(f.At(x, 15), PackPixel(7, 7, 7));
}

TEST(Lines, DepthLinesAreTestedAgainstTheBuffer) {
  TRasterFixture f(30, 20);
  RasteriseTriangle(f.Target(), Corner(0, 0, 0.5f), Corner(30, 0, 0.5f), Corner(0, 40, 0.5f), 50, 50, 50, 255);
  // Greater depth is nearer. The line rises from 0.4 to 0.6 and meets the face's 0.5 at x = 15: at
  // x = 5 it is about 0.43 and hidden, at x = 25 about 0.57 and seen.
  DrawDepthLine(f.Target(), Corner(0, 5, 0.4f), Corner(30, 5, 0.6f), 1, 255, 255, 255, false);
  // The line passes behind the face for the first half and in front for the rest.
  EXPECT_EQ(f.At(5, 5), PackPixel(50, 50, 50));
  EXPECT_EQ(f.At(25, 5), PackPixel(255, 255, 255));
  // A wide line paints its square but stores depth only at its own pixel.
  TRasterFixture g(30, 20);
  // One pixel long, as the end is left out; width 4 spreads it over columns and rows 8 to 11.
  DrawDepthLine(g.Target(), Corner(10, 10, 0.5f), Corner(11, 10, 0.5f), 4, 9, 9, 9, false);
  for (int y = 8; y < 12; ++y)
    for (int x = 8; x < 12; ++x) EXPECT_EQ(g.At(x, y), PackPixel(9, 9, 9));
  EXPECT_FLOAT_EQ(g.ZBuffer.Value(10, 10), 0.5f);
  // -1 is the value of a depth cell nothing has been written to.
  EXPECT_FLOAT_EQ(g.ZBuffer.Value(8, 8), -1.0f);
  // With the last argument true the depth is stored over the whole square, so its corner (18, 8)
  // has it too.
  DrawDepthLine(g.Target(), Corner(20, 10, 0.5f), Corner(21, 10, 0.5f), 4, 9, 9, 9, true);
  EXPECT_FLOAT_EQ(g.ZBuffer.Value(18, 8), 0.5f);
}

}  // namespace
}  // namespace navo
