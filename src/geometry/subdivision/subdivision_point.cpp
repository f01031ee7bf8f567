/*
 * Derives a mesh point's copy, smoothed position, normal, curvature and regularity from the faces
 * and edges linked to it. Averaging and LimitPoint leave the rules to shared templates, which
 * reach the linked elements through the stateless TLinkedMesh; on a calculation mesh both return
 * the position unchanged. Normal, Curvature and the regularity tests walk the links themselves, so
 * these must be in place first. Positions are read through Coordinate(), since they may lie in the
 * surface's table.
 */
#include "geometry/subdivision/subdivision_point.h"

#include <cmath>
#include <numbers>

#include "foundation/faster_list.h"
#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/viewport_interface.h"

namespace navo {

namespace {

// The surface's linked elements as a mesh form for the shared smoothing rules.
struct TLinkedMesh {
  static T3DCoordinate Coordinate(const TNavosubdivisionPoint* P) { return P->Coordinate(); }
  static TNavoVertexType Type(const TNavosubdivisionPoint* P) { return P->VertexType(); }
  static const TSubdivisionRefs<TNavoSubdivisionEdge>& Edges(const TNavosubdivisionPoint* P) { return P->Edges(); }
  static const TSubdivisionRefs<TNavoSubdivisionFace>& Faces(const TNavosubdivisionPoint* P) { return P->Faces(); }
  static bool Crease(const TNavoSubdivisionEdge* E) { return E->Crease(); }
  static int32_t EdgeFaceCount(const TNavoSubdivisionEdge* E) { return E->NumberOfFaces(); }
  static const TNavosubdivisionPoint* Other(const TNavoSubdivisionEdge* E, const TNavosubdivisionPoint* P) {
    return E->OtherPoint(P);
  }
  static const TSubdivisionRefs<TNavosubdivisionPoint>& Corners(const TNavoSubdivisionFace* F) { return F->Points(); }
};

}  // namespace

// A refined mesh holds hundreds of thousands of points: keeping the position in the
// surface's table must not make them larger.
static_assert(sizeof(void*) != 8 || sizeof(TNavosubdivisionPoint) <= 128);

TNavosubdivisionPoint::TNavosubdivisionPoint(TNavoSubdivisionSurface* Owner) : TNavoSubdivisionBase(Owner) {}

void TNavosubdivisionPoint::Clear() {
  // FCoordinate shares its storage with the table address, so FInTable must go false with it, or
  // the next read would follow these bytes as an address. The table's entry keeps its value.
  FCoordinate = T3DCoordinate{};
  FInTable = false;
  FFaces.clear();
  FEdges.clear();
  FVertexType = svRegular;
}

int32_t TNavosubdivisionPoint::FGetVertexIndex() const { return FOwner ? FOwner->IndexOfPoint(this) : -1; }

bool TNavosubdivisionPoint::CalculationMesh() const { return FOwner != nullptr && FOwner->CalculationMesh; }

std::unique_ptr<TNavosubdivisionPoint> TNavosubdivisionPoint::CalculateVertexPoint() {
  std::unique_ptr<TNavosubdivisionPoint> result = CopyForNextLevel();
  ReplaceInCurves(result.get());
  return result;
}

std::unique_ptr<TNavosubdivisionPoint> TNavosubdivisionPoint::CopyForNextLevel() const {
  auto result = std::make_unique<TNavosubdivisionPoint>(FOwner);
  // FCoordinate holds no position while the point is kept in the table, hence Coordinate(). The
  // copy starts with a position of its own and empty lists that only have room reserved.
  result->FCoordinate = Coordinate();
  result->FVertexType = FVertexType;
  result->FEdges.reserve(FEdges.size());
  result->FFaces.reserve(FFaces.size());
  return result;
}

void TNavosubdivisionPoint::ReplaceInCurves(TNavosubdivisionPoint* New) {
  // A curve that runs along two of the point's edges is told twice.
  for (TNavoSubdivisionEdge* e : FEdges) {
    if (e->Curve() != nullptr) e->Curve()->ReplaceVertexPoint(this, New);
  }
}

T3DCoordinate TNavosubdivisionPoint::Averaging() const {
  if (CalculationMesh()) return Coordinate();
  return PointAveraging(TLinkedMesh{}, static_cast<const TNavosubdivisionPoint*>(this));
}

T3DCoordinate TNavosubdivisionPoint::LimitPoint() const {
  if (CalculationMesh()) return Coordinate();
  return LimitPosition(TLinkedMesh{}, static_cast<const TNavosubdivisionPoint*>(this));
}

T3DCoordinate TNavosubdivisionPoint::Normal() const {
  T3DCoordinate sum;
  for (const TNavoSubdivisionFace* f : FFaces) {
    const auto& pts = f->Points();
    const int32_t m = static_cast<int32_t>(pts.size());
    T3DCoordinate n;
    // Up to four corners, the triangle of the previous corner, this point and the next one is
    // used: at corner 0 of a quad, corners 3, 0 and 1. Adding m keeps the index from going below
    // zero.
    if (m <= 4) {
      const int32_t i = f->IndexOfPoint(this);
      if (i < 0) continue;
      n = TriangleNormal(pts[(i + m - 1) % m]->Coordinate(), Coordinate(), pts[(i + 1) % m]->Coordinate());
    } else {
      const T3DCoordinate c = f->FaceCenter();
      T3DCoordinate s;
      for (int32_t k = 0; k + 1 < m; ++k) s = VectorSum(s, TriangleNormal(c, pts[k]->Coordinate(), pts[k + 1]->Coordinate()));
      n = NormalizeVector(s);
    }
    sum = VectorSum(sum, n);
  }
  return NormalizeVector(sum);
}

long double TNavosubdivisionPoint::Curvature() const {
  // One edge with fewer than two faces is enough: the faces then do not close around the point,
  // and a full turn is no measure for their angles.
  for (const TNavoSubdivisionEdge* e : FEdges) {
    if (e->NumberOfFaces() < 2) return 0.0L;
  }
  double angles = 0.0;
  double areas = 0.0;
  for (const TNavoSubdivisionFace* f : FFaces) {
    const auto& pts = f->Points();
    const int32_t m = static_cast<int32_t>(pts.size());
    const int32_t i = f->IndexOfPoint(this);
    if (i < 0 || m < 3) continue;
    const T3DCoordinate a = pts[(i + m - 1) % m]->Coordinate();
    const T3DCoordinate b = pts[(i + 1) % m]->Coordinate();
    const T3DCoordinate own = Coordinate();
    double u[3] = {double(a.X) - own.X, double(a.Y) - own.Y, double(a.Z) - own.Z};
    double v[3] = {double(b.X) - own.X, double(b.Y) - own.Y, double(b.Z) - own.Z};
    // The cross product from the three projected areas, before normalising.
    const double cx = u[1] * v[2] - u[2] * v[1];
    const double cy = u[2] * v[0] - u[0] * v[2];
    const double cz = u[0] * v[1] - u[1] * v[0];
    areas += 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
    const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    const double lv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // An edge of no length becomes the zero vector instead of a division by zero; its dot product
    // of 0 then counts as a right angle.
    for (double& x : u) x = lu > 0.0 ? x / lu : 0.0;
    for (double& x : v) x = lv > 0.0 ? x / lv : 0.0;
    // Rounding can carry the product of two unit vectors just past 1, where acos gives no number.
    const double dot = std::clamp(u[0] * v[0] + u[1] * v[1] + u[2] * v[2], -1.0, 1.0);
    angles += std::acos(dot);
  }
  // At a unit cube's corner three right angles leave 2π − 3π/2 = π/2, and three triangles of 0.5
  // make 1.5, so the result is π/3. Four flat squares give 0.
  const double defect = 2.0 * std::numbers::pi - angles;
  return areas == 0.0 ? defect : defect / areas;
}

bool TNavosubdivisionPoint::RegularPoint() const {
  const size_t nf = FFaces.size();
  const size_t ne = FEdges.size();
  auto triangles = [this] {
    int32_t t = 0;
    for (const TNavoSubdivisionFace* f : FFaces) t += f->NumberOfpoints() == 3;
    return t;
  };
  // Three triangles and two other faces fill a full turn when the faces are even: 3 · 60° + 2 ·
  // 90° = 360°, as six triangles do.
  if (nf == 5 && ne == 5) return triangles() == 3;
  if (nf == 6 && ne == 6) return triangles() == 6;
  if (nf == 4 && ne == 4) return true;
  if (ne != 3) return false;
  int32_t boundary = 0;
  for (const TNavoSubdivisionEdge* e : FEdges) boundary += e->NumberOfFaces() == 1;
  return boundary == 2;
}

bool TNavosubdivisionPoint::IsRegularNURBSPoint(const TFasterList* Faces) const {
  switch (FVertexType) {
    case svRegular:
    case svDart:
      return FFaces.size() == 4;
    case svCrease: {
      if (Faces != nullptr) {
        // Only faces in the list count, so a crease point inside the mesh passes when two of its
        // faces belong to the patch. The search relies on the list's order.
        int32_t n = 0;
        for (const TNavoSubdivisionFace* f : FFaces) n += Faces->SortedIndexOf(f) >= 0;
        return n == 2;
      }
      for (const TNavoSubdivisionEdge* e : FEdges) {
        if (e->NumberOfFaces() == 1) return FFaces.size() == 2;
      }
      return FFaces.size() == 4;
    }
    case svCorner:
      return false;
  }
  return false;
}

bool TNavosubdivisionPoint::IsBoundaryVertex() const {
  for (const TNavoSubdivisionEdge* e : FEdges) {
    if (e->IsBoundaryEdge()) return true;
  }
  return false;
}

bool TNavosubdivisionPoint::InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect) {
  return PointInRectangle(Viewport.Project(Coordinate()), Rect);
}

bool TNavosubdivisionPoint::InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect,
                                                  const T3DPlane& Plane) {
  T3DCoordinate p = Coordinate();
  // Only the local copy is mirrored; the point stays where it is.
  if (PlaneDistance(p, Plane) <= 0.0f) p.Y = -p.Y;
  return PointInRectangle(Viewport.Project(p), Rect);
}

}  // namespace navo
