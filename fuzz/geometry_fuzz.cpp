// Feeds arbitrary coordinates (huge, tiny, infinite, not-a-number, coinciding) to the
// kernel's point sets: hulls, point-in-polygon tests, plane fits and triangle splits, as
// a damaged model file or a degenerate hull would. None may crash or write out of
// bounds, and the counts they return must describe the arrays they return.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_check.h"
#include "geometry/convex_hull.h"
#include "geometry/intersections.h"
#include "geometry/plane_fit.h"
#include "geometry/point_sets.h"
#include "geometry/polygon_tests.h"
#include "geometry/transformation_matrix.h"
#include "geometry/triangle_split.h"

namespace {

using namespace navo;

std::vector<float> Floats(const uint8_t* data, size_t size) {
  std::vector<float> values(size / 4);
  if (!values.empty()) std::memcpy(values.data(), data, values.size() * 4);
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<float> f = Floats(data, size);
  if (f.size() < 4) return 0;

  TNavo2DCoordinateArray points2d;
  for (size_t i = 0; i + 1 < f.size(); i += 2) points2d.push_back({f[i], f[i + 1]});
  int32_t n = static_cast<int32_t>(points2d.size());
  const int32_t before = n;
  if (ConvexHull(points2d, n)) {
    Check(n >= 1 && n <= before);
    Check(static_cast<size_t>(n) == points2d.size());
  }

  TNavoCoordinateArray points3d;
  for (size_t i = 0; i + 2 < f.size(); i += 3) points3d.push_back({f[i], f[i + 1], f[i + 2]});
  const int32_t count = static_cast<int32_t>(points3d.size());
  if (count == 0) return 0;
  const T3DCoordinate p = points3d[0];
  const T3DPlane plane{f[0], f[1], f[2], f[3]};
  for (TNavoPlaneType type : {ptXY, ptXZ, ptYZ, ptFree}) PointInPolygon(p, points3d, count + 1, type);
  T3DPlane fitted;
  FitPlane(points3d, count, fitted);
  T3DCoordinate lowest;
  int32_t index;
  LowestPointIndex(plane, points3d, count, lowest, index);
  Check(index >= -1 && index < count);

  if (count >= 3) {
    TNavoCoordinateArray front, back;
    int32_t nFront = 0, nBack = 0;
    SplitTriangle(points3d[0], points3d[1], points3d[2], plane, nFront, nBack, front, back);
    Check(nFront >= 0 && static_cast<size_t>(nFront) <= front.size());
    Check(nBack >= 0 && static_cast<size_t>(nBack) <= back.size());
    PointInTriangle(p, points3d[0], points3d[1], points3d[2]);
    RotatePointAroundAxis(p, points3d[1], points3d[2], f[3]);
    TNavoCoordinateArray ring1, ring2;
    CylinderRings(points3d[1], points3d[2], static_cast<int32_t>(f.size() % 40), f[3], ring1, ring2);
    Check(ring1.size() == ring2.size());
  }
  return 0;
}
