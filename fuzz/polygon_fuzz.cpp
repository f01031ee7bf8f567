// Feeds arbitrary coordinates (huge, tiny, infinite, not-a-number, repeated, crossing)
// to the polygon's triangulation, with and without holes, as a damaged tank outline
// would. It must end, never read or write out of bounds, and every triangle must index
// the points it hands out.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/faster_list.h"
#include "fuzz_check.h"
#include "geometry/mesh/polygon.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t holeCount = data[0] % 4;
  const bool removeInvalid = (data[1] & 1) != 0;
  std::vector<float> f((size - 2) / 4);
  if (!f.empty()) std::memcpy(f.data(), data + 2, f.size() * 4);
  if (f.size() > 3 * 400) f.resize(3 * 400);
  // The points are shared out: the outline first, then the holes in equal parts.
  const size_t points = f.size() / 3;
  const size_t outline = holeCount == 0 ? points : points / 2;
  TNavoPolygon polygon;
  for (size_t i = 0; i < outline; ++i) polygon.Add({f[3 * i], f[3 * i + 1], f[3 * i + 2]});
  std::vector<std::unique_ptr<TNavoPolygon>> holes;
  TFasterList holeList;
  if (holeCount > 0) {
    const size_t each = (points - outline) / holeCount;
    for (size_t h = 0; h < holeCount; ++h) {
      holes.push_back(std::make_unique<TNavoPolygon>());
      for (size_t i = 0; i < each; ++i) {
        const size_t k = outline + h * each + i;
        holes.back()->Add({f[3 * k], f[3 * k + 1], f[3 * k + 2]});
      }
      holeList.Add(holes.back().get());
    }
  }
  polygon.Triangulate(holeCount > 0 ? &holeList : nullptr, removeInvalid);
  const int32_t n = static_cast<int32_t>(polygon.TrianglePoints().size());
  for (int32_t t = 0; t < polygon.NumberOftriangles(); ++t) {
    const TNavoPolygonTriangle& tri = polygon.Triangle(t);
    Check(tri.ind1 >= 0 && tri.ind1 < n && tri.ind2 >= 0 && tri.ind2 < n && tri.ind3 >= 0 && tri.ind3 < n);
  }
  return 0;
}
