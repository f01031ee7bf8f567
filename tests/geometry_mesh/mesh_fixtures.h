// Small meshes for the mesh tests: built face by face through the coordinate AddFace, so
// that they exercise the merging rule as the suite's importers do.
#pragma once

#include <cmath>
#include <vector>

#include "geometry/mesh/poly_mesh.h"

namespace navo::test {

using Face = std::vector<T3DCoordinate>;

inline void AddFaces(TNavoPolyMesh& Mesh, const std::vector<Face>& Faces) {
  for (const Face& f : Faces) Mesh.AddFace(f);
}

inline std::vector<Face> UnitCubeFaces(bool WithTop = true) {
  const T3DCoordinate p[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                              {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  std::vector<Face> faces = {{p[0], p[3], p[2], p[1]}, {p[0], p[1], p[5], p[4]}, {p[1], p[2], p[6], p[5]},
                             {p[2], p[3], p[7], p[6]}, {p[3], p[0], p[4], p[7]}};
  if (WithTop) faces.push_back({p[4], p[5], p[6], p[7]});
  return faces;
}

// The octahedron with corners at distance R on the axes, faces outward.
inline std::vector<Face> OctahedronFaces(float R) {
  const T3DCoordinate xp{R, 0, 0}, xn{-R, 0, 0}, yp{0, R, 0}, yn{0, -R, 0}, zp{0, 0, R}, zn{0, 0, -R};
  return {{xp, yp, zp}, {yp, xn, zp}, {xn, yn, zp}, {yn, xp, zp},
          {yp, xp, zn}, {xn, yp, zn}, {yn, xn, zn}, {xp, yn, zn}};
}

// A closed tetrahedron, outward.
inline std::vector<Face> TetrahedronFaces() {
  const T3DCoordinate a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0}, d{0, 0, 1};
  return {{a, c, b}, {a, b, d}, {b, c, d}, {c, a, d}};
}

// A closed prism over a base polygon in z = 0 (counter-clockwise seen from above) up to
// z = Height.
inline std::vector<Face> PrismFaces(const std::vector<T3DCoordinate>& Base, float Height) {
  std::vector<Face> faces;
  Face bottom(Base.rbegin(), Base.rend());
  Face top;
  for (const T3DCoordinate& p : Base) top.push_back({p.X, p.Y, Height});
  faces.push_back(bottom);
  faces.push_back(top);
  for (size_t i = 0; i < Base.size(); ++i) {
    const T3DCoordinate& a = Base[i];
    const T3DCoordinate& b = Base[(i + 1) % Base.size()];
    faces.push_back({a, b, {b.X, b.Y, Height}, {a.X, a.Y, Height}});
  }
  return faces;
}

// Non-convex bases (counter-clockwise) whose prisms a plane cuts through the top and the
// bottom four times or more: a five-pointed star (outer radius 2, inner 0.8) and a U.
inline std::vector<T3DCoordinate> StarBase() {
  std::vector<T3DCoordinate> base;
  for (int32_t k = 0; k < 10; ++k) {
    const double angle = 3.14159265358979323846 / 2 + k * 3.14159265358979323846 / 5;
    const double r = k % 2 == 0 ? 2.0 : 0.8;
    base.push_back({static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)), 0});
  }
  return base;
}

inline std::vector<T3DCoordinate> UBase() {
  return {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {2, 3, 0}, {2, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};
}

// An N × N grid of unit squares in z = 0, each split into two triangles.
inline std::vector<Face> TriangleGridFaces(int32_t N) {
  std::vector<Face> faces;
  for (int32_t i = 0; i < N; ++i)
    for (int32_t j = 0; j < N; ++j) {
      const float x = static_cast<float>(i), y = static_cast<float>(j);
      faces.push_back({{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}});
      faces.push_back({{x, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}});
    }
  return faces;
}

// Every edge has exactly two faces and lists each face once; every face's sides have
// edges that list it; the points' lists hold exactly their edges and faces.
inline bool Consistent(const TNavoPolyMesh& Mesh) {
  for (const TNavoPolyMeshFace* f : Mesh.FaceList()) {
    const auto& ring = f->Points();
    for (size_t i = 0; i < ring.size(); ++i) {
      const TNavoPolyMeshEdge* e = TNavoPolyMesh::EdgeExists(ring[i], ring[(i + 1) % ring.size()]);
      if (e == nullptr) return false;
      if (std::count(e->Faces().begin(), e->Faces().end(), f) != 1) return false;
      if (std::count(ring[i]->Faces().begin(), ring[i]->Faces().end(), f) != 1) return false;
    }
  }
  for (const TNavoPolyMeshEdge* e : Mesh.EdgeList()) {
    for (const TNavoPolyMeshPoint* p : {e->StartPoint(), e->EndPoint()})
      if (std::count(p->Edges().begin(), p->Edges().end(), e) != 1) return false;
    for (const TNavoPolyMeshFace* f : e->Faces())
      if (std::count(Mesh.FaceList().begin(), Mesh.FaceList().end(), f) != 1) return false;
  }
  for (const TNavoPolyMeshPoint* p : Mesh.PointList()) {
    for (const TNavoPolyMeshEdge* e : p->Edges())
      if (e->StartPoint() != p && e->EndPoint() != p) return false;
    for (const TNavoPolyMeshFace* f : p->Faces())
      if (f->IndexOfPoint(p) < 0) return false;
  }
  return true;
}

// Closed and consistently oriented: every edge is run once in each direction.
inline bool ClosedAndOriented(const TNavoPolyMesh& Mesh) {
  for (const TNavoPolyMeshEdge* e : Mesh.EdgeList()) {
    if (e->NumberOfFaces() != 2) return false;
    int32_t forward = 0, backward = 0;
    for (const TNavoPolyMeshFace* f : e->Faces()) {
      const int32_t i = f->IndexOfPoint(e->StartPoint());
      const int32_t n = f->NumberOfpoints();
      if (f->Point((i + 1) % n) == e->EndPoint()) ++forward;
      if (f->Point((i + n - 1) % n) == e->EndPoint()) ++backward;
    }
    if (forward != 1 || backward != 1) return false;
  }
  return !Mesh.EdgeList().empty();
}

}  // namespace navo::test
