// The consistency checks the subdivision tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_face.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"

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

// Every corner lists the face, and each side is an edge between consecutive corners
// that lists the face.
inline void ExpectFaceConsistent(const TNavoSubdivisionFace* F) {
  const int32_t n = F->NumberOfpoints();
  for (int32_t k = 0; k < n; ++k) {
    EXPECT_GE(F->GetPoint(k)->IndexOfFace(F), 0);
    const TNavoSubdivisionEdge* e = EdgeBetween(F->GetPoint(k), F->GetPoint((k + 1) % n));
    ASSERT_NE(e, nullptr);
    EXPECT_GE(e->IndexOfFace(F), 0);
  }
}

}  // namespace navo::testnets
