/*
 * Checks that a 1 by 2 by 3 box mesh is closed with volume 6.
 */
#include <gtest/gtest.h>

#include "geometry/mesh/poly_mesh.h"

namespace navo {
TEST(MeshSmoke, Box) {
  TNavoPolyMesh mesh;
  mesh.SetBox({0, 0, 0}, {1, 2, 3});
  EXPECT_TRUE(mesh.Closed());
  EXPECT_NEAR(mesh.MaxVolume(), 6.0, 1e-6);
}
}  // namespace navo
