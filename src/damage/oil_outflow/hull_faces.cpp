/*
 * Flattens the hydrostatic layers' faces into a list with bounding boxes and measures the hull
 * through it. OilOutflowHullFaces builds the list; ShellDistance and LowestHullZ then use the
 * boxes to pass over faces before touching their child polygons. ShellDistance splits each child
 * into triangles and takes the nearest hit of a sideways ray, while LowestHullZ clips each child
 * to an x range and takes the lowest corner left. Both write their output argument only when
 * something is found, so callers must test the result first.
 */
#include "damage/oil_outflow/hull_faces.h"

#include <algorithm>
#include <cmath>

#include "geometry/mesh/poly_mesh.h"
#include "geometry/polygon_tests.h"

namespace navo {

std::vector<TOilOutflowHullFace> OilOutflowHullFaces(const TNavoHydrostaticHull& Hull) {
  std::vector<TOilOutflowHullFace> faces;
  for (const TNavoHydrostaticLayer& layer : Hull.Layers) {
    if (!layer.FUseInHydrostatics) continue;
    for (const TNavoHydrostaticFace& source : layer.Faces) {
      TOilOutflowHullFace face;
      face.Symmetric = layer.FSymmetric;
      face.Children = source.Children;
      TExtents box;
      for (const auto& child : face.Children)
        for (const TVector3d& p : child) box.Grow(p);
      // A face without child points leaves the box empty and is dropped, so the stored Min and Max
      // are real bounds.
      if (box.Empty) continue;
      face.Min = box.Min;
      face.Max = box.Max;
      faces.push_back(std::move(face));
    }
  }
  return faces;
}

namespace {

// The distance along the ray from P to where it crosses one triangle.
bool RayHit(const T3DCoordinate& P, const T3DCoordinate& End, const T3DCoordinate& A, const T3DCoordinate& B,
            const T3DCoordinate& C, bool Port, double& Distance) {
  if (TriangleNormal(A, B, C) == T3DCoordinate{}) return false;
  const T3DPlane plane = PlaneFromPoints(A, B, C);
  const double s0 = SignedDistance(P, plane), s1 = SignedDistance(End, plane);
  if (std::fabs(s0) < 0.0001 && PointInTriangle(P, A, B, C)) {
    Distance = 0.0;
    return true;
  }
  // Faces are taken as they come, outward or inward: from a point inside the hull the
  // nearest face the ray crosses is where it leaves the hull either way.
  if (!((s0 <= 0.0 && s1 >= 0.0) || (s0 >= 0.0 && s1 <= 0.0))) return false;
  T3DCoordinate hit = P;
  // The signed distances give the crossing as a fraction of the ray: s0 = -2 and s1 = 998 give
  // 0.002. They can be equal here only when both are zero, so the test avoids dividing by zero.
  if (s0 != s1) hit = InterpolatePoint(P, End, static_cast<float>(s0 / (s0 - s1)));
  if (!PointInTriangle(hit, A, B, C)) return false;
  Distance = Port ? static_cast<double>(hit.Y) - P.Y : static_cast<double>(P.Y) - hit.Y;
  return true;
}

}  // namespace

bool ShellDistance(const std::vector<const TOilOutflowHullFace*>& Faces, const T3DCoordinate& P, bool Port,
                   double& Distance) {
  bool found = false;
  const T3DCoordinate end{P.X, P.Y + (Port ? 1000.0f : -1000.0f), P.Z};
  for (const TOilOutflowHullFace* face : Faces) {
    // The ray runs along y, so x and z alone decide whether it can meet the face.
    if (P.X < face->Min.X || P.X > face->Max.X || P.Z < face->Min.Z || P.Z > face->Max.Z) continue;
    const bool mirror = !Port && face->Symmetric;
    for (const auto& child : face->Children)
      for (size_t k = 2; k < child.size(); ++k) {
        T3DCoordinate a = ToCoordinate(child[0]), b = ToCoordinate(child[k - 1]), c = ToCoordinate(child[k]);
        if (mirror) {
          a = Mirrored(a);
          // Mirroring reverses the winding, so b and c change places to keep the triangle's
          // orientation.
          std::swap(b, c);
          b = Mirrored(b);
          c = Mirrored(c);
        }
        double d = 0.0;
        if (RayHit(P, end, a, b, c, Port, d) && (!found || d < Distance)) {
          Distance = d;
          found = true;
        }
      }
  }
  return found;
}

namespace {

// The polygon's part with X0 <= x <= X1.
std::vector<TVector3d> ClipToSlab(std::vector<TVector3d> Polygon, double X0, double X1) {
  for (int side = 0; side < 2 && !Polygon.empty(); ++side) {
    const auto inside = [&](const TVector3d& p) { return side == 0 ? p.X >= X0 : p.X <= X1; };
    const double edge = side == 0 ? X0 : X1;
    std::vector<TVector3d> kept;
    for (size_t i = 0; i < Polygon.size(); ++i) {
      const TVector3d& a = Polygon[i];
      const TVector3d& b = Polygon[(i + 1) % Polygon.size()];
      if (inside(a)) kept.push_back(a);
      // The ends lie on different sides of the edge, so b.X - a.X cannot be zero. With a.X = 2,
      // b.X = 6 and edge 5 the new point lies 0.75 of the way to b.
      if (inside(a) != inside(b)) kept.push_back(a + (b - a) * ((edge - a.X) / (b.X - a.X)));
    }
    Polygon = std::move(kept);
  }
  return Polygon;
}

}  // namespace

bool LowestHullZ(const std::vector<TOilOutflowHullFace>& Faces, double X0, double X1, double Top, double& Z) {
  bool found = false;
  for (const TOilOutflowHullFace& face : Faces) {
    // Top is compared with the whole face's lowest point, so the z found inside the range may
    // still lie above Top.
    if (face.Max.X < X0 || face.Min.X > X1 || face.Min.Z > Top) continue;
    for (const auto& child : face.Children)
      for (const TVector3d& p : ClipToSlab(child, X0, X1))
        if (!found || p.Z < Z) {
          Z = p.Z;
          found = true;
        }
  }
  return found;
}

}  // namespace navo
