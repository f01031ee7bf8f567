// The consistency checks the subdivision tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_face.h"
#include "geometry/subdivision/subdivision_point.h"

namespace navo::testnets {

// Both ends list the edge, and every face of the edge holds its ends as consecutive corners.
inline void ExpectEdgeConsistent(const TNavoSubdivisionEdge* E) {
  ASSERT_NE(E->StartPoint(), nullptr);
  ASSERT_NE(E->EndPoint(), nullptr);
  EXPECT_GE(RefIndexOf(E->StartPoint()->Edges(), E), 0);
  EXPECT_GE(RefIndexOf(E->EndPoint()->Edges(), E), 0);
  for (const TNavoSubdivisionFace* f : E->Faces()) {
    const int32_t i = f->IndexOfPoint(E->StartPoint());
    const int32_t j = f->IndexOfPoint(E->EndPoint());
    ASSERT_GE(i, 0);
    ASSERT_GE(j, 0);
    const int32_t n = f->NumberOfpoints();
    EXPECT_TRUE((i + 1) % n == j || (j + 1) % n == i);
  }
}

}  // namespace navo::testnets
