/*
 * Builds a closed-in mesh from three polylines: the section gives breadth and height, and the two
 * profiles give the length position at each height. Rebuild has BuildFromCurves lay the side faces
 * and the end caps, then marks creases, completes symmetry and finishes the build in a scope-exit
 * object. Points are matched by height within one shared tolerance, so the curves need no equal
 * point counts.
 */
#include "tanks/extrusion_compartment.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_strings.h"
#include "tanks/tank.h"

namespace navo {

namespace {

constexpr float kLevelTolerance = 1e-4f;

// A segment that merely touches H or ends within the tolerance does not count, so dividing by its
// height difference is never a division by zero and no point is inserted beside an existing one.
bool StrictlyThrough(float Qz, float Pz, float H) {
  return (Pz > H + kLevelTolerance && Qz < H - kLevelTolerance) ||
         (Pz < H - kLevelTolerance && Qz > H + kLevelTolerance);
}

}  // namespace

float ProfileXAtHeight(const TNavoTankExtrusionCurve& Profile, float H) {
  const auto& p = Profile.Points;
  for (size_t k = 0; k < p.size(); ++k) {
    // The earliest match along the profile wins, so on a horizontal step the X of its first point
    // is used.
    if (std::fabs(p[k].Y - H) <= kLevelTolerance) return p[k].X;
    if (k == 0) continue;
    const T3DCoordinate& q = p[k - 1];
    // Linear interpolation: from (1, 0) to (3, 4), height 1 gives 1 + 1 * 2 / 4 = 1.5.
    if (StrictlyThrough(q.Y, p[k].Y, H)) return q.X + (H - q.Y) * (p[k].X - q.X) / (p[k].Y - q.Y);
  }
  if (p.empty()) return 0.0f;
  if (p.front().Y > H) return p.front().X;
  if (p.back().Y < H) return p.back().X;
  return 0.0f;
}

TNavoTankExtrusionCompartment::TNavoTankExtrusionCompartment(TNavoModelOwner* Owner) : TNavoTankCompartment(Owner) {
  TNavoTankExtrusionCompartment::Clear();
}

void TNavoTankExtrusionCompartment::SetCurvePlanes() {
  FTrvCurve.Plane = {1.0f, 0.0f, 0.0f, 0.0f};
  FAftCurve.Plane = {0.0f, 1.0f, 0.0f, 0.0f};
  FFrontCurve.Plane = {0.0f, 1.0f, 0.0f, 0.0f};
}

void TNavoTankExtrusionCompartment::Clear() {
  TNavoTankCompartment::Clear();
  FCompartmentType = ctExtruded;
  FTrvCurve.Clear();
  FAftCurve.Clear();
  FFrontCurve.Clear();
  // Must follow the three Clear calls, since each resets its curve's plane to x = 0.
  SetCurvePlanes();
  FAftCurve.Add(1, 0);
  FAftCurve.Add(1, 1);
  FFrontCurve.Add(2, 0);
  FFrontCurve.Add(2, 1);
  FTrvCurve.Add(0, 0);
  FTrvCurve.Add(1, 0);
  FTrvCurve.Add(1, 1);
  FTrvCurve.Add(0, 1);
}

void TNavoTankExtrusionCompartment::Assign(const TNavoShipBase& Org) {
  TNavoTankCompartment::Assign(Org);
  const auto* org = dynamic_cast<const TNavoTankExtrusionCompartment*>(&Org);
  if (org == nullptr || org == this) return;
  FTrvCurve = org->FTrvCurve;
  FAftCurve = org->FAftCurve;
  FFrontCurve = org->FFrontCurve;
}

std::unique_ptr<TNavoTankCompartment> TNavoTankExtrusionCompartment::Copy() const {
  auto copy = std::make_unique<TNavoTankExtrusionCompartment>(Owner());
  copy->Assign(*this);
  copy->FDescription = FDescription + " " + GetUserString(731);
  return copy;
}

void TNavoTankExtrusionCompartment::Rebuild() {
  TNavoTankCompartment::Rebuild();
  if (!RebuildAllowed()) return;
  // Its destructor runs as Rebuild returns, even after an early return from BuildFromCurves.
  // Creases depend on each edge's final faces, so they wait until all faces exist.
  struct TFinish {
    TNavoTankExtrusionCompartment* Self;
    ~TFinish() {
      TNavoPolyMesh& mesh = *Self->FSurface;
      if (!mesh.Build()) mesh.Rebuild();
      for (TNavoPolyMeshEdge* edge : mesh.EdgeList()) {
        bool crease = edge->NumberOfFaces() != 2;
        // Only an edge with exactly two faces has its normals compared; an open or branching edge
        // is a crease outright.
        if (!crease) {
          const T3DCoordinate a = edge->Face(0)->AverageNormal(), b = edge->Face(1)->AverageNormal();
          crease = a.X * b.X + a.Y * b.Y + a.Z * b.Z <= 0.99619f;
        }
        edge->SetCrease(crease);
      }
      Self->CompleteSymmetry({0.0f, 1.0f, 0.0f, 0.0f});
      Self->FinishBuild();
      if (Self->FOpenTop) Self->CollectOpenPoints();
    }
  } finish{this};
  BuildFromCurves();
}

void TNavoTankExtrusionCompartment::BuildFromCurves() {
  // Every height of every curve becomes a level through which the section gets a point.
  std::vector<float> levels;
  for (const auto* curve : {&FAftCurve, &FFrontCurve, &FTrvCurve})
    for (const T3DCoordinate& p : curve->Points)
      if (std::isfinite(p.Y)) levels.push_back(p.Y);
  std::sort(levels.begin(), levels.end());
  std::vector<float> unique;
  for (float h : levels)
    if (unique.empty() || h - unique.back() >= 1e-5f) unique.push_back(h);

  std::vector<T3DCoordinate> section = FTrvCurve.Points;
  // Giving the section a point at each profile knee lets the side faces follow the bend there. The
  // inner loop runs backwards so an insertion leaves the segments still to visit in place. A
  // segment (0, 0) to (4, 2) crossed by level 1 gains (2, 1).
  for (float h : unique)
    for (size_t k = section.size(); k-- > 1;) {
      const T3DCoordinate q = section[k - 1], p = section[k];
      if (!StrictlyThrough(q.Y, p.Y, h)) continue;
      section.insert(section.begin() + static_cast<std::ptrdiff_t>(k),
                     T3DCoordinate{q.X + (h - q.Y) * (p.X - q.X) / (p.Y - q.Y), h, 0.0f});
    }

  TNavoPolyMesh& mesh = *FSurface;
  TNavoMeshPointList aft, forward;
  for (const T3DCoordinate& s : section) {
    const float y = s.X, z = s.Y;
    aft.push_back(mesh.AddPoint({ProfileXAtHeight(FAftCurve, z), y, z}));
    forward.push_back(mesh.AddPoint({ProfileXAtHeight(FFrontCurve, z), y, z}));
  }
  if (aft.size() != forward.size()) return;
  for (size_t k = 1; k < aft.size(); ++k) {
    // A mesh point occurring twice is taken once, so a quad may shrink to a triangle; with fewer
    // than three points no face is added.
    TNavoMeshPointList ring;
    for (TNavoPolyMeshPoint* p : {aft[k - 1], aft[k], forward[k], forward[k - 1]})
      if (std::find(ring.begin(), ring.end(), p) == ring.end()) ring.push_back(p);
    if (ring.size() > 2) mesh.AddFace(ring);
  }
  for (size_t k = 0; k < aft.size(); ++k)
    if (TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(aft[k], forward[k])) edge->SetCrease(true);
  AddEndCap(aft);
  AddEndCap(forward);
}

void TNavoTankExtrusionCompartment::AddEndCap(const TNavoMeshPointList& End) {
  TNavoPolyMesh& mesh = *FSurface;
  // Finds what P is joined to across the end: the other end points at its height, else P itself if
  // it lies on the centre line, else a centre-line point, reused or newly added.
  const auto partners = [&](TNavoPolyMeshPoint* P) {
    TNavoMeshPointList result;
    for (TNavoPolyMeshPoint* other : End)
      if (other != P && std::fabs(other->Coordinate().Z - P->Coordinate().Z) <= kLevelTolerance &&
          std::find(result.begin(), result.end(), other) == result.end())
        result.push_back(other);
    if (!result.empty()) return result;
    const T3DCoordinate c = P->Coordinate();
    if (std::fabs(c.Y) < 1e-4f) return TNavoMeshPointList{P};
    const T3DCoordinate onCentre{c.X, 0.0f, c.Z};
    for (TNavoPolyMeshPoint* p : mesh.PointList())
      if (PointDistance(p->Coordinate(), onCentre) <= 1e-4f) return TNavoMeshPointList{p};
    return TNavoMeshPointList{mesh.AddPoint(onCentre)};
  };
  for (size_t k = 1; k < End.size(); ++k) {
    TNavoPolyMeshPoint *p1 = End[k - 1], *p2 = End[k];
    TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(p1, p2);
    if (edge == nullptr) continue;
    // An edge that already has its second face, perhaps from a cap laid from the opposite side, is
    // not capped again. In the section (0, 0), (1, 0), (1, 1), (0, 1) the upright segment makes
    // the whole cap, while the level ones pair with their own ends and add nothing.
    if (edge->NumberOfFaces() == 1) {
      const TNavoMeshPointList a = partners(p1), b = partners(p2);
      if (a.size() == b.size())
        for (size_t j = 0; j < a.size(); ++j) {
          TNavoMeshPointList ring;
          for (TNavoPolyMeshPoint* p : {p1, p2, b[j], a[j]})
            if (std::find(ring.begin(), ring.end(), p) == ring.end()) ring.push_back(p);
          if (ring.size() > 2) mesh.AddFace(ring);
          if (TNavoPolyMeshEdge* e = TNavoPolyMesh::EdgeExists(p1, a[j])) e->SetCrease(true);
          if (TNavoPolyMeshEdge* e = TNavoPolyMesh::EdgeExists(p2, b[j])) e->SetCrease(true);
        }
    }
    if (TNavoPolyMeshEdge* e = TNavoPolyMesh::EdgeExists(p1, p2)) e->SetCrease(true);
  }
}

}  // namespace navo
