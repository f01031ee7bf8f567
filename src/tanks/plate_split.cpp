#include "tanks/plate_split.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "geometry/mesh/poly_mesh.h"
#include "model/hydrostatics/hydrostatic_types.h"

namespace navo {

namespace {

// How near the compartment's boundary a point of a plate counts as on it: a plate welded
// to the shell meets it along a line its own subdivision puts a little off the shell's.
constexpr double kOnBoundary = 0.01;
// The plates are sampled this many times across the compartment's smallest extent.
constexpr double kSamplesAcross = 8;

using TTriangle = std::array<TVector3d, 3>;

TVector3d Vector(const T3DCoordinate& P) { return {P.X, P.Y, P.Z}; }

double SegmentDistance(const TVector3d& P, const TVector3d& A, const TVector3d& B) {
  const TVector3d ab = B - A;
  const double length = Dot(ab, ab);
  const double t = length > 0 ? std::clamp(Dot(P - A, ab) / length, 0.0, 1.0) : 0.0;
  return Length(P - (A + ab * t));
}

double TriangleDistance(const TVector3d& P, const TTriangle& T) {
  const TVector3d n = Cross(T[1] - T[0], T[2] - T[0]);
  const double area = Length(n);
  if (area > 0) {
    // Over the triangle: the distance to its plane.
    bool over = true;
    for (size_t k = 0; k < 3 && over; ++k) over = Dot(Cross(T[(k + 1) % 3] - T[k], P - T[k]), n) >= 0;
    if (over) return std::fabs(Dot(P - T[0], n)) / area;
  }
  return std::min({SegmentDistance(P, T[0], T[1]), SegmentDistance(P, T[1], T[2]), SegmentDistance(P, T[2], T[0])});
}

// The solid angle T subtends at P, signed by the side P lies on.
double SolidAngle(const TVector3d& P, const TTriangle& T) {
  const TVector3d a = T[0] - P, b = T[1] - P, c = T[2] - P;
  const double la = Length(a), lb = Length(b), lc = Length(c);
  const double numerator = Dot(a, Cross(b, c));
  const double denominator = la * lb * lc + Dot(a, b) * lc + Dot(a, c) * lb + Dot(b, c) * la;
  return 2 * std::atan2(numerator, denominator);
}

// The closed mesh as triangles, with its box, to tell the points strictly within it.
struct TSpace {
  std::vector<TTriangle> Triangles;
  TVector3d Min, Max;

  explicit TSpace(TNavoPolyMesh& Mesh) {
    for (const TNavoPolyMeshFace* face : Mesh.FaceList()) {
      const auto& ring = face->Points();
      for (size_t k = 2; k < ring.size(); ++k)
        Triangles.push_back({Vector(ring[0]->Coordinate()), Vector(ring[k - 1]->Coordinate()),
                             Vector(ring[k]->Coordinate())});
    }
    Min = Vector(Mesh.Min());
    Max = Vector(Mesh.Max());
  }

  bool StrictlyInside(const TVector3d& P) const {
    if (P.X < Min.X + kOnBoundary || P.X > Max.X - kOnBoundary || P.Y < Min.Y + kOnBoundary ||
        P.Y > Max.Y - kOnBoundary || P.Z < Min.Z + kOnBoundary || P.Z > Max.Z - kOnBoundary)
      return false;
    double angle = 0;
    for (const TTriangle& t : Triangles) {
      if (TriangleDistance(P, t) < kOnBoundary) return false;
      angle += SolidAngle(P, t);
    }
    // The faces turn outward: they wrap a point inside once, 4π, one outside not at all.
    return angle > 2 * std::numbers::pi;
  }

  // The step at which plates are sampled.
  double Step() const { return std::max(std::min({Max.X - Min.X, Max.Y - Min.Y, Max.Z - Min.Z}) / kSamplesAcross, kOnBoundary); }

  bool Overlaps(const TVector3d& A, const TVector3d& B) const {
    return !(B.X < Min.X || A.X > Max.X || B.Y < Min.Y || A.Y > Max.Y || B.Z < Min.Z || A.Z > Max.Z);
  }
};

// The subdivided faces of a layer, its image too when it is symmetric.
std::vector<std::vector<TVector3d>> LayerRings(const TNavoHydrostaticLayer& Layer) {
  std::vector<std::vector<TVector3d>> rings;
  for (const TNavoHydrostaticFace& face : Layer.Faces)
    for (const auto& child : face.Children) {
      if (child.size() < 3) continue;
      rings.push_back(child);
      if (!Layer.FSymmetric) continue;
      std::vector<TVector3d> image;
      for (const TVector3d& p : child) image.push_back({p.X, p.Y == 0 ? 0.0 : -p.Y, p.Z});
      rings.push_back(image);
    }
  return rings;
}

bool SomeOfTriangleInside(const TSpace& Space, const TTriangle& T, double Step) {
  TVector3d low = T[0], high = T[0];
  for (const TVector3d& p : T) {
    low = {std::min(low.X, p.X), std::min(low.Y, p.Y), std::min(low.Z, p.Z)};
    high = {std::max(high.X, p.X), std::max(high.Y, p.Y), std::max(high.Z, p.Z)};
  }
  if (!Space.Overlaps(low, high)) return false;
  const double longest = std::max({Length(T[1] - T[0]), Length(T[2] - T[1]), Length(T[0] - T[2])});
  const int n = std::max(1, static_cast<int>(std::ceil(longest / Step)));
  for (int i = 0; i < n; ++i)
    for (int j = 0; i + j < n; ++j) {
      // The centres of the triangle's n² small triangles pointing the same way.
      const double u = (i + 1.0 / 3) / n, v = (j + 1.0 / 3) / n;
      if (Space.StrictlyInside(T[0] + (T[1] - T[0]) * u + (T[2] - T[0]) * v)) return true;
    }
  return false;
}

bool SomeOfSegmentInside(const TSpace& Space, const TVector3d& A, const TVector3d& B, double Step) {
  const TVector3d low{std::min(A.X, B.X), std::min(A.Y, B.Y), std::min(A.Z, B.Z)};
  const TVector3d high{std::max(A.X, B.X), std::max(A.Y, B.Y), std::max(A.Z, B.Z)};
  if (!Space.Overlaps(low, high)) return false;
  const int n = std::max(1, static_cast<int>(std::ceil(Length(B - A) / Step)));
  for (int i = 0; i <= n; ++i)
    if (Space.StrictlyInside(A + (B - A) * (static_cast<double>(i) / n))) return true;
  return false;
}

bool SplitsSpace(const TSpace& Space, const TNavoHydrostaticLayer& Layer) {
  const double step = Space.Step();
  const std::vector<std::vector<TVector3d>> rings = LayerRings(Layer);
  bool crosses = false;
  for (size_t r = 0; r < rings.size() && !crosses; ++r)
    for (size_t k = 2; k < rings[r].size() && !crosses; ++k)
      crosses = SomeOfTriangleInside(Space, {rings[r][0], rings[r][k - 1], rings[r][k]}, step);
  if (!crosses) return false;
  // The layer's rim: the edges of its faces that no other of its faces shares.
  using TKey = std::array<double, 3>;
  const auto key = [](const TVector3d& P) { return TKey{P.X, P.Y, P.Z}; };
  std::map<std::pair<TKey, TKey>, int> uses;
  for (const auto& ring : rings)
    for (size_t k = 0; k < ring.size(); ++k) {
      TKey a = key(ring[k]), b = key(ring[(k + 1) % ring.size()]);
      if (b < a) std::swap(a, b);
      ++uses[{a, b}];
    }
  for (const auto& [edge, count] : uses) {
    if (count != 1) continue;
    const TVector3d a{edge.first[0], edge.first[1], edge.first[2]}, b{edge.second[0], edge.second[1], edge.second[2]};
    if (SomeOfSegmentInside(Space, a, b, step)) return false;
  }
  return true;
}

}  // namespace

int32_t LayerSplittingSpace(const TNavoHydrostaticHull& Hull, const std::vector<int32_t>& Layers,
                            TNavoPolyMesh& Closed) {
  const TSpace space(Closed);
  if (space.Triangles.empty()) return -1;
  for (int32_t layer : Layers)
    if (layer >= 0 && layer < static_cast<int32_t>(Hull.Layers.size()) &&
        SplitsSpace(space, Hull.Layers[static_cast<size_t>(layer)]))
      return layer;
  return -1;
}

}  // namespace navo
