// A tank's polygon mesh as the CGAL judge takes it: its points, and each face ring as a
// fan of triangles (the section faces are triangulated already).
#pragma once

#include <cstdint>
#include <map>

#include "geometry/mesh/poly_mesh.h"
#include "support/cgal_judge.h"

namespace navo::tanktest {

inline cgal::TMesh ToJudged(TNavoPolyMesh& Mesh) {
  cgal::TMesh result;
  std::map<const TNavoPolyMeshPoint*, int32_t> vertices;
  for (TNavoPolyMeshPoint* p : Mesh.PointList()) {
    vertices[p] = static_cast<int32_t>(result.Points.size());
    result.Points.push_back({p->Coordinate().X, p->Coordinate().Y, p->Coordinate().Z});
  }
  for (const TNavoPolyMeshFace* f : Mesh.FaceList()) {
    const auto& ring = f->Points();
    for (size_t k = 2; k < ring.size(); ++k)
      result.Faces.push_back({vertices[ring[0]], vertices[ring[k - 1]], vertices[ring[k]]});
  }
  return result;
}

}  // namespace navo::tanktest
