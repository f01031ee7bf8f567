#include "geometry/convex_hull.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/sorting.h"

namespace navo {

namespace {

using Ext = long double;

// Ascending by key, the keys moving with their points.
void SortByKey(TNavo2DCoordinateArray& points, std::vector<Ext>& keys, int32_t low, int32_t high) {
  QuickSortRange(
      low, high, [&keys](int32_t i) { return keys[i]; }, [](Ext a, Ext b) { return a < b; },
      [&](int32_t i, int32_t j) {
        std::swap(keys[i], keys[j]);
        std::swap(points[i], points[j]);
      });
}

Ext SquaredDistance2D(const T2DCoordinate& a, const T2DCoordinate& b) {
  const Ext dx = static_cast<Ext>(b.X) - a.X, dy = static_cast<Ext>(b.Y) - a.Y;
  return dx * dx + dy * dy;
}

// The lowest point; within 1e-5 of the lowest Y so far the larger X wins.
int32_t FindPivot(const TNavo2DCoordinateArray& points, int32_t n) {
  int32_t pivot = 0;
  Ext lowY = 1e10L, lowX = -1e10L;
  for (int32_t i = 0; i < n; ++i) {
    const T2DCoordinate& p = points[i];
    const bool sameHeight = std::fabs(static_cast<Ext>(p.Y) - lowY) < 1e-5L;
    if ((sameHeight && p.X > lowX) || (!sameHeight && p.Y < lowY)) {
      pivot = i;
      lowY = p.Y;
      lowX = p.X;
    }
  }
  return pivot;
}

// Of entries with equal directions only the farthest from the pivot stays, the last pair
// included: a nearer point left in the last direction would be scanned against the pivot
// and could take the farther one's place. Keys (−cos) within 1e-4 alone do not make equal
// directions: near the pivot's horizontal they span about 0.8 degrees, so the sines of
// the angles between them must agree as well.
void MergeEqualDirections(TNavo2DCoordinateArray& points, std::vector<Ext>& keys, int32_t& n,
                          const T2DCoordinate& pivot) {
  const auto sameDirection = [&pivot](const T2DCoordinate& a, const T2DCoordinate& b) {
    const Ext ax = static_cast<Ext>(a.X) - pivot.X, ay = static_cast<Ext>(a.Y) - pivot.Y;
    const Ext bx = static_cast<Ext>(b.X) - pivot.X, by = static_cast<Ext>(b.Y) - pivot.Y;
    const Ext lengths = std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
    return std::fabs(ax * by - ay * bx) <= 1e-4L * lengths;
  };
  int32_t i = 1;
  while (i <= n - 1) {
    if (std::fabs(keys[i - 1] - keys[i]) >= 1e-4L || !sameDirection(points[i - 1], points[i])) {
      ++i;
      continue;
    }
    if (SquaredDistance2D(pivot, points[i]) > SquaredDistance2D(pivot, points[i - 1])) {
      points[i - 1] = points[i];
      keys[i - 1] = keys[i];
    }
    points.erase(points.begin() + i);
    keys.erase(keys.begin() + i);
    --n;
  }
}

// Keeps only left turns. The first point (the smallest direction, farthest out) always
// stays. The last point is tested too, against the pivot that closes the hull: a point of
// the last direction that lies just inside the closing edge would otherwise dent the hull.
void Scan(TNavo2DCoordinateArray& points, int32_t& n, const T2DCoordinate& pivot) {
  int32_t j = 0;
  while (j < n) {
    if (j == 0) {
      ++j;
      continue;
    }
    const T2DCoordinate& a = points[j - 1];
    const T2DCoordinate& b = points[j];
    const T2DCoordinate& c = j + 1 < n ? points[j + 1] : pivot;
    const Ext turn = (static_cast<Ext>(a.X) - b.X) * (static_cast<Ext>(c.Y) - b.Y) -
                     (static_cast<Ext>(c.X) - b.X) * (static_cast<Ext>(a.Y) - b.Y);
    if (turn < 0.0L) {
      ++j;
      continue;
    }
    points.erase(points.begin() + j);
    --n;
    --j;
  }
}

}  // namespace

bool ConvexHull(TNavo2DCoordinateArray& Points, int32_t& N) {
  N = static_cast<int32_t>(std::clamp<int64_t>(N, 0, static_cast<int64_t>(Points.size())));
  if (N < 3) return false;
  if (N == 3) return true;

  Points.resize(N);
  const int32_t pivotIndex = FindPivot(Points, N);
  const T2DCoordinate pivot = Points[pivotIndex];
  Points[pivotIndex] = Points[N - 1];
  --N;
  Points.resize(N);
  // Copies of the pivot have no direction from it; the pivot closes the hull once.
  std::erase(Points, pivot);
  N = static_cast<int32_t>(Points.size());

  // Keys in extended precision: as floats, directions within about 3e-4 radians of the
  // pivot's horizontal would share a key and could be scanned out of order.
  std::vector<Ext> keys(N);
  for (int32_t i = 0; i < N; ++i) {
    const Ext r = std::sqrt(SquaredDistance2D(pivot, Points[i]));
    keys[i] = r == 0.0L ? 0.0L : (static_cast<Ext>(pivot.X) - Points[i].X) / r;
  }
  SortByKey(Points, keys, 0, N - 1);
  MergeEqualDirections(Points, keys, N, pivot);
  Scan(Points, N, pivot);

  Points.push_back(pivot);
  ++N;
  return true;
}

}  // namespace navo
