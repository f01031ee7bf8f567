/*
 * Keeps a curve on the control net as three lists: its control points, the refined point standing
 * for each of them, and the whole chain of refined points. Representatives share their index with
 * the control points, so an insertion into one list is repeated in the other. Adding, inserting or
 * replacing points clears the build flag, and Rebuild, which works from the refined chain, sets it
 * again. Edges point back to their curve, so cutting or deleting a curve unlinks its edges before
 * the lists are emptied and the owner gives the object up.
 */
#include "geometry/subdivision/subdivision_control_curve.h"

#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

TNavoSubdivisionControlCurve::TNavoSubdivisionControlCurve(TNavoSubdivisionSurface* Owner)
    : TNavoSubdivisionBase(Owner), FCurve(std::make_unique<TNavoSpline>()) {
  Clear();
}

TNavoSubdivisionControlCurve::~TNavoSubdivisionControlCurve() = default;

void TNavoSubdivisionControlCurve::Clear() {
  FControlPoints.clear();
  FRepresentatives.clear();
  FSubdividedPoints.clear();
  FVisible = true;
  FCurve->Clear();
  FBuild = false;
}

void TNavoSubdivisionControlCurve::AddPoint(TNavoSubdivisionControlPoint* P) {
  FControlPoints.push_back(P);
  FRepresentatives.push_back(P);
  FBuild = false;
}

void TNavoSubdivisionControlCurve::InsertControlPoint(TNavoSubdivisionControlPoint* P1,
                                                      TNavoSubdivisionControlPoint* P2,
                                                      TNavoSubdivisionControlPoint* New) {
  for (size_t i = 1; i < FControlPoints.size(); ++i) {
    const bool between = (FControlPoints[i - 1] == P1 && FControlPoints[i] == P2) ||
                         (FControlPoints[i - 1] == P2 && FControlPoints[i] == P1);
    if (!between) continue;
    FControlPoints.insert(FControlPoints.begin() + i, New);
    FRepresentatives.insert(FRepresentatives.begin() + i, New);
    // Steps past the new point so that the next pair tested starts at the far end of the split.
    // With A, B, C and N put between A and B, the list becomes A, N, B, C and the loop goes on
    // with B and C.
    ++i;
    FBuild = false;
  }
}

// Only the refined chain grows here: an edge point stands for no control point, so the
// representatives keep their length.
void TNavoSubdivisionControlCurve::InsertEdgePoint(TNavosubdivisionPoint* P1, TNavosubdivisionPoint* P2,
                                                   TNavosubdivisionPoint* New) {
  for (size_t i = 1; i < FSubdividedPoints.size(); ++i) {
    const bool between = (FSubdividedPoints[i - 1] == P1 && FSubdividedPoints[i] == P2) ||
                         (FSubdividedPoints[i - 1] == P2 && FSubdividedPoints[i] == P1);
    if (!between) continue;
    FSubdividedPoints.insert(FSubdividedPoints.begin() + i, New);
    ++i;
    FBuild = false;
  }
}

void TNavoSubdivisionControlCurve::ReplaceVertexPoint(TNavosubdivisionPoint* Old, TNavosubdivisionPoint* New) {
  for (auto& p : FSubdividedPoints) {
    if (p == Old) {
      p = New;
      FBuild = false;
    }
  }
  // A representative has to change with the chain, otherwise Fair would no longer find the refined
  // point of a control point.
  for (auto& p : FRepresentatives) {
    if (p == Old) {
      p = New;
      FBuild = false;
    }
  }
}

void TNavoSubdivisionControlCurve::ResetToControlPoints() {
  FBuild = false;
  FSubdividedPoints.assign(FControlPoints.begin(), FControlPoints.end());
  FRepresentatives.assign(FControlPoints.begin(), FControlPoints.end());
}

// Representatives must be in control point order with one entry for each, since Fair uses a
// position found there as an index into FControlPoints.
void TNavoSubdivisionControlCurve::SetRefinedChain(std::vector<TNavosubdivisionPoint*> Points,
                                                  std::vector<TNavosubdivisionPoint*> Representatives) {
  FSubdividedPoints = std::move(Points);
  FRepresentatives = std::move(Representatives);
  FBuild = false;
}

void TNavoSubdivisionControlCurve::DropSubdividedPoints() {
  // The subdivided points are released with the computed mesh: nothing may refer to
  // them any more.
  ResetToControlPoints();
}

bool TNavoSubdivisionControlCurve::Selected() const {
  return FOwner != nullptr && FOwner->IsSelected(TNavoSubdivisionSurface::kSelCurves, this);
}

void TNavoSubdivisionControlCurve::SetSelected(bool Value) {
  if (FOwner != nullptr) FOwner->SelectItem(TNavoSubdivisionSurface::kSelCurves, this, Value);
}

TColor TNavoSubdivisionControlCurve::Color() const {
  return Selected() ? FOwner->Selectedcolor : FOwner->ControlCurveColor;
}

bool TNavoSubdivisionControlCurve::Visible() const {
  if (!FOwner->ShowControlCurves || FControlPoints.size() < 2) return false;
  for (size_t i = 1; i < FControlPoints.size(); ++i) {
    const TNavoSubdivisionEdge* edge = EdgeBetween(FControlPoints[i - 1], FControlPoints[i]);
    if (edge == nullptr) continue;
    for (const TNavoSubdivisionFace* f : edge->Faces()) {
      const TNavoSubdivisionLayer* l = static_cast<const TNavoSubdivisionControlFace*>(f)->Layer();
      if (l != nullptr && l->Visible()) return true;
    }
  }
  return false;
}

// An edge already taken over by another curve keeps its link, because only links to this object
// are cleared.
void TNavoSubdivisionControlCurve::UnlinkEdges() {
  auto unlink = [this](const auto& points) {
    for (size_t i = 1; i < points.size(); ++i) {
      TNavoSubdivisionEdge* edge = EdgeBetween(points[i - 1], points[i]);
      if (edge != nullptr && edge->Curve() == this) edge->SetCurve(nullptr);
    }
  };
  unlink(FControlPoints);
  if (FBuild) unlink(FSubdividedPoints);
}

// Cuts at the first place where the edge occurs; an edge that is not on the curve changes nothing.
// With five points and the edge between positions 2 and 3, k is 2 and the parts are 0 to 2 and 3
// to 4. With k = 3 the single point 4 left over makes no curve.
void TNavoSubdivisionControlCurve::DeleteEdge(TNavoSubdivisionControlEdge* Edge) {
  int32_t k = -1;
  for (size_t i = 0; i + 1 < FControlPoints.size(); ++i) {
    TNavosubdivisionPoint* a = FControlPoints[i];
    TNavosubdivisionPoint* b = FControlPoints[i + 1];
    if ((a == Edge->StartPoint() && b == Edge->EndPoint()) || (a == Edge->EndPoint() && b == Edge->StartPoint())) {
      k = static_cast<int32_t>(i);
      break;
    }
  }
  if (k < 0) return;
  // The links go first: the parts set their own links below, and the refined edges can be found
  // only through the list that is cleared next.
  UnlinkEdges();
  FSubdividedPoints.clear();
  TNavoSubdivisionSurface* owner = FOwner;
  const bool selected = Selected();
  auto makePart = [&](int32_t from, int32_t to) {
    auto part = std::make_unique<TNavoSubdivisionControlCurve>(owner);
    for (int32_t i = from; i <= to; ++i) part->AddPoint(FControlPoints[i]);
    for (int32_t i = from + 1; i <= to; ++i) {
      if (TNavoSubdivisionEdge* e = EdgeBetween(FControlPoints[i - 1], FControlPoints[i])) e->SetCurve(part.get());
    }
    part->FSubdividedPoints.assign(part->FControlPoints.begin(), part->FControlPoints.end());
    TNavoSubdivisionControlCurve* made = part.get();
    owner->AddControlCurve(std::move(part));
    if (selected) made->SetSelected(true);
  };
  const int32_t last = static_cast<int32_t>(FControlPoints.size()) - 1;
  if (k >= 1) makePart(0, k);
  if (k + 1 < last) makePart(k + 1, last);
  FControlPoints.clear();
  FRepresentatives.clear();
  SetSelected(false);
  // Ownership comes back into self, so the object lives until the end of the function and callers
  // must not touch it afterwards.
  auto self = owner->ExtractControlCurve(this);
}

void TNavoSubdivisionControlCurve::Delete() {
  TNavoSubdivisionSurface* owner = FOwner;
  SetSelected(false);
  const bool build = FBuild;
  FBuild = true;  // unlink the subdivided edges as well
  UnlinkEdges();
  FBuild = build;
  FControlPoints.clear();
  FRepresentatives.clear();
  FSubdividedPoints.clear();
  auto self = owner->ExtractControlCurve(this);
}

}  // namespace navo

namespace navo {

// Curves are rebuilt whether or not they are marked as built, so the refined chains must be
// complete before this call.
void TNavoSubdivisionSurface::RebuildControlCurves() {
  for (const auto& curve : FControlCurves) curve->Rebuild();
}

}  // namespace navo
