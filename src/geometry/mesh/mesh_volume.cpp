// Volumes of the mesh behind one or several planes (tanks filled to a level, possibly
// displaced by a wave) and the area and volume properties of the whole mesh.
#include <cmath>

#include "geometry/coordinates.h"
#include "geometry/curves/polyline.h"
#include "geometry/intersections.h"
#include "geometry/mesh/mesh_math.h"
#include "geometry/mesh/poly_mesh.h"
#include "geometry/mesh/polygon.h"
#include "geometry/triangle_split.h"

namespace navo {

namespace {

// Half the width of the band around a plane in which a point counts as lying on it.
constexpr double kSideTolerance = 0.00001;

// One corner of a clipped ring, in undisplaced mesh coordinates. OnPlane is set for crossings and
// for corners within the tolerance band, and tells the single-plane volume which sides lie along
// the cut.
struct TPointInfo {
  T3DCoordinate P;
  bool OnPlane = false;
};

struct TPlaneRecord {
  T3DPlane Plane;
  T3DCoordinate Normal;
  bool UseWave = false;
};

// Computes in double and rounds to float only at the end; T = 0 gives A and T = 1 gives B.
T3DCoordinate Lerp(const T3DCoordinate& A, const T3DCoordinate& B, double T) {
  return {static_cast<float>(A.X + T * (static_cast<double>(B.X) - A.X)),
          static_cast<float>(A.Y + T * (static_cast<double>(B.Y) - A.Y)),
          static_cast<float>(A.Z + T * (static_cast<double>(B.Z) - A.Z))};
}

// The wave of one plane: working positions are the points displaced by the wave.
struct TWave {
  const TNavoEntity* Mesh = nullptr;
  T3DCoordinate Normal;
  bool Active = false;
  T3DCoordinate Displacement(const T3DCoordinate& P) const {
    return Active ? Mesh->OnWaveTransformation(P, Normal) : ZeroPoint;
  }
  T3DCoordinate Working(const T3DCoordinate& P) const { return Active ? VectorSum(P, Displacement(P)) : P; }
  // The displacement is taken at X itself, so this undoes Working where the displacement is the
  // same at the point and at its displaced place.
  T3DCoordinate Back(const T3DCoordinate& X) const { return Active ? VectorDifference(X, Displacement(X)) : X; }
};

// Clips a ring against the plane keeping s ≤ 0. With OnlyExactCrossings a crossing
// point is kept only when its own value lies within the tolerance.
std::vector<TPointInfo> ClipRing(const std::vector<T3DCoordinate>& Ring, const T3DPlane& Plane, const TWave& Wave,
                                 bool OnlyExactCrossings) {
  std::vector<TPointInfo> out;
  if (Ring.empty()) return out;
  out.reserve(Ring.size() + 2);
  // Starting with the last corner makes the closing side of the ring the first one tested.
  T3DCoordinate prev = Wave.Working(Ring.back());
  double sPrev = SignedDistanceDouble(prev, Plane);
  for (const T3DCoordinate& original : Ring) {
    const T3DCoordinate P = Wave.Working(original);
    const double sP = SignedDistanceDouble(P, Plane);
    // A crossing needs both ends outside the tolerance band, on opposite sides. An end inside the
    // band is kept as a corner by the test below, so adding a crossing as well would double the
    // point.
    if ((sPrev < -kSideTolerance && sP > kSideTolerance) || (sPrev > kSideTolerance && sP < -kSideTolerance)) {
      // With sPrev = -1 and sP = 3 this gives 1 / 4, a quarter of the way from the previous point.
      const double t = sP == sPrev ? (sPrev + sP) / 2 : -sPrev / (sP - sPrev);
      const T3DCoordinate X = Lerp(prev, P, t);
      if (!OnlyExactCrossings || std::fabs(SignedDistanceDouble(X, Plane)) <= kSideTolerance)
        out.push_back({Wave.Back(X), true});
    }
    // Distances are measured on the displaced point but the original is stored, so a result can be
    // clipped again by another plane. A square with distances -1, -1, 1, 1 comes out as four
    // points: its two kept corners and two crossings.
    if (sP <= kSideTolerance) out.push_back({original, sP > -kSideTolerance});
    prev = P;
    sPrev = sP;
  }
  return out;
}

// Sums signed tetrahedra over a closed, consistently wound surface, where the parts outside the
// body cancel. Moments are relative to Apex, so one sum must use the same apex throughout.
struct TVolumeSum {
  double Volume = 0;
  TVec Moment;
  // The tetrahedron (Apex, A, B, C), its sixfold signed volume and the moment of it.
  void Add(const TVec& Apex, const T3DCoordinate& A, const T3DCoordinate& B, const T3DCoordinate& C) {
    // For apex (0, 0, 0) and the three unit points, f is 1 and the volume 1 / 6. The centroid lies
    // at (u + v + w) / 4 from the apex, and the factor 6 drops out when Moment is divided by
    // Volume.
    const TVec u = TVec(A) - Apex, v = TVec(B) - Apex, w = TVec(C) - Apex;
    const double f = Dot(u, Cross(v, w));
    Volume += f;
    Moment += (u + v + w) * (f / 4.0);
  }
};

}  // namespace

// Measures the part of the mesh behind the plane. The apex lies in the plane itself, so tetrahedra
// over a flat cut would have no volume and the cut needs no cap. The other overload, which has
// several planes and no such common apex, must add caps.
TNavoMeshProperties TNavoPolyMesh::CalcVolProperties(const T3DPlane& Plane) {
  TNavoMeshProperties result;
  if (!FBuild) Rebuild();
  const T3DCoordinate apex = ProjectPointOnPlane(ZeroPoint, Plane);
  const TWave wave{this, PlaneNormal(Plane), UseWave()};
  T3DCoordinate boxMin = FMin, boxMax = FMax;
  // The wave can move points outside the still box, so the box test must use the extents with the
  // wave included.
  if (wave.Active) OnWaveExtents(wave.Normal, boxMin, boxMax);
  TNavoSurfaceClassification position;
  // False means that the plane doesn't cut the box: a mesh wholly behind it takes the stored
  // totals, and one wholly in front returns the default result.
  if (!ClassifyBox(boxMin, boxMax, Plane, position)) {
    if (position == scBack) {
      result.Volume = FMaxVolume;
      result.VolCOG = FCOG;
    }
    return result;
  }

  TVolumeSum sum;
  const TVec R(apex);
  std::vector<T3DCoordinate> ring;
  for (const TNavoPolyMeshFace* face : FFaces) {
    ring.clear();
    for (const TNavoPolyMeshPoint* p : face->Points()) ring.push_back(p->Coordinate());
    const std::vector<TPointInfo> q = ClipRing(ring, Plane, wave, false);
    // Fans the clipped face out from q[0]; a ring of n points gives n - 2 triangles, and fewer
    // than three give none.
    for (size_t k = 2; k < q.size(); ++k) {
      sum.Add(R, q[0].P, q[k - 1].P, q[k].P);
      if (!wave.Active) continue;
      // The wave leaves the cut of the face off the still plane: close it towards the
      // centre plane.
      const TPointInfo* pairs[3][2] = {{&q[k - 1], &q[0]}, {&q[k], &q[k - 1]}, {&q[0], &q[k]}};
      for (const auto& pair : pairs) {
        if (!(pair[0]->OnPlane && pair[1]->OnPlane)) continue;
        T3DCoordinate A2, B2;
        ProjectToCenterPlane(pair[0]->P, pair[1]->P, Plane, A2, B2);
        // The strip between the side and its projection is a quadrilateral, added as two triangles
        // that share the diagonal from pair[0] to B2.
        sum.Add(R, pair[0]->P, pair[1]->P, B2);
        sum.Add(R, pair[0]->P, B2, A2);
        break;
      }
    }
  }
  TVec centre = sum.Moment;
  // The guard avoids dividing by a volume near zero. R is added back because the moments were
  // taken from the apex.
  if (std::fabs(sum.Volume) > 1e-8) centre = centre / sum.Volume + R;
  result.VolCOG = centre.ToCoordinate();
  result.Volume = static_cast<float>(sum.Volume / 6.0);
  return result;
}

// Measures the part behind all the planes. A plane that leaves the box wholly behind it puts no
// limit on the result, so with none accepted the faces are summed unclipped and no caps are added.
TNavoMeshProperties TNavoPolyMesh::CalcVolProperties(const std::vector<T3DPlane>& Planes) {
  TNavoMeshProperties result;
  if (!FBuild) Rebuild();
  // The planes may be shifted below, so the work is done on a copy.
  std::vector<T3DPlane> planes = Planes;
  for (T3DPlane& plane : planes) {
    if (!ValidPlane(plane)) continue;
    for (const TNavoPolyMeshFace* face : FFaces) {
      const bool inPlane =
          std::all_of(face->Points().begin(), face->Points().end(), [&plane](const TNavoPolyMeshPoint* p) {
            return std::fabs(SignedDistanceDouble(p->Coordinate(), plane)) < kSideTolerance;
          });
      if (!inPlane || face->Points().empty()) continue;
      // ClipRing keeps points on the plane, so a face lying in it would survive just where the cap
      // goes. The shift separates the two: d = 2 becomes 1.9995, -2 becomes -1.9995 and 0 becomes
      // 0.0005. One such face is enough, hence the break.
      plane.d = plane.d > 0 ? plane.d - 0.0005f : plane.d + 0.0005f;
      break;
    }
  }
  const bool waveOn = UseWave();
  std::vector<TPlaneRecord> accepted;
  for (size_t i = 0; i < planes.size(); ++i) {
    // The wave belongs to the second plane in the list, so the caller's order matters. The flag
    // travels with the record because indices shift when planes are dropped.
    const bool wavePlane = waveOn && i == 1;
    T3DCoordinate boxMin = FMin, boxMax = FMax;
    if (wavePlane) OnWaveExtents(PlaneNormal(planes[i]), boxMin, boxMax);
    TNavoSurfaceClassification position;
    if (ClassifyBox(boxMin, boxMax, planes[i], position)) {
      accepted.push_back({planes[i], PlaneNormal(planes[i]), wavePlane});
    } else if (position == scFront) {
      // A mesh wholly in front of one plane has nothing behind all of them.
      return result;
    }
  }
  if (accepted.size() == 1) {
    // The single-plane overload applies the wave whenever UseWave() holds, so the handlers have to
    // be taken off for a plane that should stay still.
    if (waveOn && !accepted[0].UseWave) {
      // The plane that the wave displaces is not among them: measure without the wave.
      const TOnWaveTransformation transformation = OnWaveTransformation;
      const TOnWaveExtents extents = OnWaveExtents;
      const TOnWaveTransformTriangle triangle = OnWaveTransformTriangle;
      OnWaveTransformation = nullptr;
      OnWaveExtents = nullptr;
      OnWaveTransformTriangle = nullptr;
      // The destructor puts the handlers back after the nested call, even if that throws. It
      // refers to the three local copies, which were declared earlier and so outlive it.
      struct TRebind {
        TNavoPolyMesh& Mesh;
        const TOnWaveTransformation& T;
        const TOnWaveExtents& E;
        const TOnWaveTransformTriangle& Tr;
        ~TRebind() {
          Mesh.OnWaveTransformation = T;
          Mesh.OnWaveExtents = E;
          Mesh.OnWaveTransformTriangle = Tr;
        }
      } rebind{*this, transformation, extents, triangle};
      return CalcVolProperties(accepted[0].Plane);
    }
    return CalcVolProperties(accepted[0].Plane);
  }

  TVolumeSum sum;
  const TVec origin;
  std::vector<T3DCoordinate> ring;
  for (const TNavoPolyMeshFace* face : FFaces) {
    ring.clear();
    for (const TNavoPolyMeshPoint* p : face->Points()) ring.push_back(p->Coordinate());
    for (const TPlaneRecord& record : accepted) {
      if (ring.empty()) break;
      const TWave wave{this, record.Normal, record.UseWave};
      // Each plane clips what the previous one left. Fewer than three points enclose no area, so
      // the ring stays empty and the loop ends.
      const std::vector<TPointInfo> clipped = ClipRing(ring, record.Plane, wave, true);
      ring.clear();
      if (clipped.size() >= 3)
        for (const TPointInfo& q : clipped) ring.push_back(q.P);
    }
    for (size_t k = 2; k < ring.size(); ++k) sum.Add(origin, ring[0], ring[k - 1], ring[k]);
  }

  // The caps: each plane's section, clipped by the other planes, closes the volume.
  const TWave still;
  for (size_t c = 0; c < accepted.size(); ++c) {
    TFasterList sections;
    IntersectPlane(accepted[c].Plane, sections);
    for (int32_t s = 0; s < sections.Count(); ++s) {
      // The unique_ptr takes over the line from the list and frees it at the end of the pass.
      std::unique_ptr<TNavoPolyLine> line(sections.ItemAs<TNavoPolyLine>(s));
      ring.clear();
      for (int32_t i = 0; i < line->NumberOfPoints(); ++i) ring.push_back(line->Points(i));
      for (size_t other = 0; other < accepted.size() && !ring.empty(); ++other) {
        if (other == c) continue;
        const std::vector<TPointInfo> clipped = ClipRing(ring, accepted[other].Plane, still, false);
        ring.clear();
        for (const TPointInfo& q : clipped) ring.push_back(q.P);
      }
      // The clipping by the other planes can leave a point or a side, which has no area to cap.
      if (ring.size() <= 2) continue;
      TNavoPolygon cap;
      cap.SetCapacity(static_cast<int32_t>(ring.size()) + 1);
      for (const T3DCoordinate& p : ring) cap.Add(p);
      if (!cap.Triangulate(nullptr, false)) continue;
      const TNavoCoordinateArray& corners = cap.TrianglePoints();
      for (int32_t t = 0; t < cap.NumberOftriangles(); ++t) {
        const TNavoPolygonTriangle& tri = cap.Triangle(t);
        const T3DCoordinate &P1 = corners[tri.ind1], &P2 = corners[tri.ind2], &P3 = corners[tri.ind3];
        const T3DPlane facing = PlaneFromPoints(P1, P2, P3);
        const T3DCoordinate sumNormal{facing.a + accepted[c].Normal.X, facing.b + accepted[c].Normal.Y,
                                      facing.c + accepted[c].Normal.Z};
        // With unit normals the sum has length 2 when the triangle faces along the plane's normal
        // and 0 when it faces against it, so 0.5 separates the cases. Swapping P2 and P3 turns the
        // triangle round, so that all caps point away from the kept side.
        if (VectorLength(sumNormal) > 0.5f)
          sum.Add(origin, P1, P2, P3);
        else
          sum.Add(origin, P1, P3, P2);
      }
    }
  }
  TVec centre = sum.Moment;
  if (std::fabs(sum.Volume) > 1e-8) centre = centre / sum.Volume;
  result.VolCOG = centre.ToCoordinate();
  // A negative sum is reported as zero volume.
  result.Volume = static_cast<float>(std::max(0.0, sum.Volume / 6.0));
  return result;
}

// Works on the faces as they stand, without a rebuild or clipping. Volume is summed as signed
// tetrahedra from the origin, so it needs a closed, consistently wound mesh; area does not.
TNavoMeshProperties TNavoPolyMesh::MeshProperties() const {
  TNavoMeshProperties result;
  double volume = 0, area = 0;
  TVec volumeMoment, areaMoment;
  for (const TNavoPolyMeshFace* face : FFaces) {
    const auto& ring = face->Points();
    if (ring.size() < 3) continue;
    const TVec p0(ring[0]->Coordinate());
    // The face's vector area: its length is the area of any simple planar ring, also a
    // non-convex one, where adding the unsigned fan triangles would over-count.
    TVec vectorArea;
    for (size_t k = 2; k < ring.size(); ++k)
      vectorArea += Cross(TVec(ring[k - 1]->Coordinate()) - p0, TVec(ring[k]->Coordinate()) - p0);
    // For a unit square the two fan triangles each add a vector of length 1, giving 2 here and an
    // area of 1. A ring with no area gets a zero unit vector, which avoids the division and leaves
    // its area moment at zero.
    const double twiceArea = std::sqrt(Dot(vectorArea, vectorArea));
    const TVec unit = twiceArea > 0 ? vectorArea / twiceArea : TVec();
    for (size_t k = 2; k < ring.size(); ++k) {
      const TVec p1(ring[k - 1]->Coordinate()), p2(ring[k]->Coordinate());
      const double v = Dot(p0, Cross(p1, p2)) / 6.0;
      volume += v;
      // The fourth corner of the tetrahedron is the origin, so the sum of three corners over 4 is
      // its centroid.
      volumeMoment += (p0 + p1 + p2) * (v / 4.0);
      // Signed by the face's own direction, so fan triangles outside the face cancel.
      const double a = Dot(Cross(p1 - p0, p2 - p0), unit) / 2.0;
      areaMoment += (p0 + p1 + p2) * (a / 3.0);
    }
    area += twiceArea / 2.0;
  }
  result.Volume = static_cast<float>(volume);
  result.Area = static_cast<float>(area);
  result.VolCOG = std::fabs(volume) > 1e-8 ? (volumeMoment / volume).ToCoordinate() : ZeroPoint;
  // Without any area AreaCOG keeps its default, which avoids a division by zero.
  if (area != 0) result.AreaCOG = (areaMoment / area).ToCoordinate();
  return result;
}

}  // namespace navo
