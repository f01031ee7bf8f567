/*
 * Refining one flat unit square at the surface's default settings must split it into four faces.
 */
#include <gtest/gtest.h>
#include "geometry/subdivision/subdivision_surface.h"
namespace navo {
TEST(SubdivisionSmoke, Builds) {
  TNavoSubdivisionSurface s;
  std::vector<T3DCoordinate> q{{0,0,0},{1,0,0},{1,1,0},{0,1,0}};
  ASSERT_NE(s.AddControlFace(q, 4), nullptr);
  s.Rebuild();
  EXPECT_EQ(s.NumberOfFaces(), 4);
}
}
