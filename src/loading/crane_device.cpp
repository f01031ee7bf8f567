/*
 * Keeps what all devices share and turns it into something that can be drawn, measured and stored.
 * The mesh holds the rest pose: BuildSurface empties it, the mesh-building steps fill it with
 * points, faces and crease edges, and AddAnimatedPoints lists the points that follow the jib.
 * Drawing and measuring move those points into the current pose for a moment and then put them
 * back. Setters tell the owner of a change, and those that affect a solution also mark the load
 * cases using the device unsolved.
 */
#include "loading/crane_device.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "foundation/field_transfer.h"
#include "foundation/user_strings.h"
#include "geometry/color_rules.h"
#include "geometry/viewport_interface.h"
#include "geometry/coordinates.h"
#include "geometry/view_marks.h"
#include "loading/load_case.h"
#include "loading/load_case_item.h"
#include "loading/load_case_list.h"
#include "platform/canvas.h"

namespace navo {

TNavoLoadCraneBase::TNavoLoadCraneBase(TNavoLoadCaseList* Owner) : FOwner(Owner) {}

TNavoLoadCraneBase::~TNavoLoadCraneBase() = default;

TNavoPolyMeshPoint* TNavoLoadCraneBase::AnimatedPoint(int32_t Index) const {
  if (Index < 0 || Index >= NumberOfAnimatedPoints()) return nullptr;
  return FAnimatedPoints[static_cast<size_t>(Index)];
}

void TNavoLoadCraneBase::Changed() const {
  if (FOwner != nullptr) FOwner->Changed();
}

void TNavoLoadCraneBase::Warn(const std::string& Text) const {
  if (FOwner != nullptr) FOwner->Notices().Add(Text, TNavoNoticeKind::Warning);
}

void TNavoLoadCraneBase::SetDescription(const std::string& Value) {
  if (Value == FDescription) return;
  FDescription = Value;
  Changed();
}

void TNavoLoadCraneBase::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

// No test for an equal value: even the same point rebuilds the mesh and unsolves the cases. The
// point is stored before the virtual BuildSurface runs, so that a mesh built from the foot uses
// the new one.
void TNavoLoadCraneBase::SetAttachPoint(const T3DCoordinate& Value) {
  if (!IsFinite(Value)) return;
  FAttachPoint = Value;
  Changed();
  BuildSurface();
  UpdateLoadCases();
}

void TNavoLoadCraneBase::SetBlockWeight(float Value) {
  if (!std::isfinite(Value)) return;
  // The sign is dropped before the comparison, so -3 on a device that has 3 changes nothing.
  Value = std::fabs(Value);
  if (Value == FBlockWeight) return;
  FBlockWeight = Value;
  Changed();
  UpdateLoadCases();
}

void TNavoLoadCraneBase::Clear() {
  FDescription.clear();
  FSurface.Clear();
  FAnimatedPoints.clear();
  FBackupPoints.clear();
  FColor = RandomColor();
  FAttachPoint = {};
  FBlockWeight = 0.0f;
  FRunningLength = 2.0f;
}

// The point lists hold bare pointers into the mesh, so they are emptied together with it. This
// base step leaves an empty mesh.
void TNavoLoadCraneBase::BuildSurface() {
  FSurface.Clear();
  FSurface.SetZBufferOffset(0);
  FAnimatedPoints.clear();
  FBackupPoints.clear();
}

// Not to be nested: a second call before GeometryRestore would save the posed coordinates as the
// rest pose and pose them once more.
void TNavoLoadCraneBase::GeometryBackup() {
  FBackupPoints.resize(FAnimatedPoints.size());
  for (size_t i = 0; i < FAnimatedPoints.size(); ++i) {
    FBackupPoints[i] = FAnimatedPoints[i]->Coordinate();
    T3DCoordinate posed;
    TransformJibPoint(FBackupPoints[i], posed);
    FAnimatedPoints[i]->SetCoordinate(posed);
  }
}

void TNavoLoadCraneBase::GeometryRestore() {
  // If the mesh was rebuilt since the backup, both lists were emptied with it; the smaller size
  // keeps the loop within what is left.
  const size_t n = std::min(FBackupPoints.size(), FAnimatedPoints.size());
  for (size_t i = 0; i < n; ++i) FAnimatedPoints[i]->SetCoordinate(FBackupPoints[i]);
}

namespace {

// Clears the mesh's transformation handler when drawing or measuring ends, also on failure.
struct TCraneMeshHandlerReset {
  TNavoPolyMesh& Mesh;
  ~TCraneMeshHandlerReset() { Mesh.OnRequestTransformation = nullptr; }
};

}  // namespace

// Draws the mesh points as they stand and does not pose them itself, unlike Extents; the caller
// holds a TNavoPosedGeometry when the pose must show.
void TNavoLoadCraneBase::Draw(TNavoViewportInterface& Viewport) {
  FSurface.SetColor(FColor);
  FSurface.SetAlpha(255);
  // Halves one colour channel in whole numbers, so 200 gives 100 and 255 gives 127; crease edges
  // thus show as a darker shade of the device's own colour.
  const auto half = [&](int Shift) { return ((FColor >> Shift) & 0xFF) * 5 / 10; };
  FSurface.SetCreaseEdgeColor(half(0) | (half(8) << 8) | (half(16) << 16));
  FSurface.OnRequestTransformation = AdditionalTransformation;
  TCraneMeshHandlerReset reset{FSurface};
  FSurface.Draw(Viewport);
}

void TNavoLoadCraneBase::DrawWire(TNavoViewportInterface& Viewport, const T3DCoordinate& Hook) const {
  const T3DCoordinate end{Hook.X, Hook.Y, Hook.Z - FRunningLength};
  if (Viewport.ViewportMode() != vmWireFrame) {
    Viewport.DrawLineToZBuffer(2, Hook, end, 30, 30, 30);
    return;
  }
  const TPoint p1 = Viewport.Project(Hook), p2 = Viewport.Project(end);
  Viewport.DrawingCanvas().MoveTo(p1.X, p1.Y);
  Viewport.DrawingCanvas().LineTo(p2.X, p2.Y);
}

// The mesh points are read as they stand, so the name fits the posed device only while the pose is
// applied. Hook is projected as given; AdditionalTransformation is applied here to the mesh points
// alone.
void TNavoLoadCraneBase::DrawName(TNavoViewportInterface& Viewport, const T3DCoordinate& Hook, int32_t Gap) {
  if (FDescription.empty()) return;
  std::vector<TPoint> drawn{Viewport.Project(Hook), Viewport.Project({Hook.X, Hook.Y, Hook.Z - FRunningLength})};
  for (const TNavoPolyMeshPoint* p : FSurface.PointList()) {
    T3DCoordinate moved = p->Coordinate();
    if (AdditionalTransformation) AdditionalTransformation(T3DCoordinate(moved), moved);
    drawn.push_back(Viewport.Project(moved));
  }
  // Right and bottom lie one past the last pixel: a single point at (10, 20) gives the box 10, 20,
  // 11, 21, which is never empty.
  TRect box{drawn[0].X, drawn[0].Y, drawn[0].X + 1, drawn[0].Y + 1};
  for (const TPoint& p : drawn)
    box = {std::min(box.Left, p.X), std::min(box.Top, p.Y), std::max(box.Right, p.X + 1), std::max(box.Bottom, p.Y + 1)};
  SetMarkFont(Viewport, clBlack);
  Viewport.SetBrushStyle(bsClear);
  TCanvas& canvas = Viewport.DrawingCanvas();
  const TRect view{0, 0, Viewport.Width(), Viewport.Height()};
  const TPoint at = TextBesideBox(box, canvas.TextExtent(FDescription), view, Gap);
  canvas.TextOut(at.X, at.Y, FDescription);
}

void TNavoLoadCraneBase::Extents(T3DCoordinate& Min, T3DCoordinate& Max) {
  TNavoPosedGeometry posed(*this);
  FSurface.OnRequestTransformation = AdditionalTransformation;
  TCraneMeshHandlerReset reset{FSurface};
  FSurface.Extents(Min, Max);
}

void TNavoLoadCraneBase::UpdateLoadCases() {
  if (FOwner == nullptr) return;
  for (int32_t i = 0; i < FOwner->NumberOfLoadCases(); ++i) {
    TNavoLoadCase* lc = FOwner->GetLoadCase(i);
    for (int32_t k = 0; k < lc->Count(); ++k) {
      const TNavoLoadCaseItem* item = lc->GetItem(k);
      if (IsCraneKind(item->LoadItemType()) && item->HasSource(this)) {
        lc->SetSolved(false);
        // One item using the device is enough to unsolve the case.
        break;
      }
    }
  }
}

void TNavoLoadCraneBase::Delete() {
  if (FOwner != nullptr) FOwner->DeleteDevice(this);
}

void TNavoLoadCraneBase::Transfer(TNavoFieldTransfer& t) {
  t.Field(FDescription);
  t.Color(FColor);
  t.Point(FAttachPoint, pkPlace);
  if (t.Loading() && !IsFinite(FAttachPoint)) {
    Warn(GetUserString(2587));
    FAttachPoint = {};
  }
  // Older files have no block weight; the 0 set by Clear before loading then stays.
  t.Since(fv401, [&] { t.Number(FBlockWeight, fkWeight); });
  if (!t.Loading()) return;
  if (!std::isfinite(FBlockWeight)) FBlockWeight = 0.0f;
  FBlockWeight = std::fabs(FBlockWeight);
}

void TNavoLoadCraneBase::LoadBinary(TNavoFileBuffer& Source) {
  // Clearing first gives every base field its default, so a field the file's version lacks does
  // not keep a value from before. The mesh is built last, from the fields as corrected.
  Clear();
  TNavoFieldTransfer transfer(Source, trLoad, Source.Version());
  Transfer(transfer);
  BuildSurface();
}

void TNavoLoadCraneBase::SaveBinary(TNavoFileBuffer& Destination) const {
  TNavoFieldTransfer transfer(Destination, trSave, Destination.Version());
  // One field list serves both directions and is therefore not const; the corrections in the base
  // part run only when loading.
  const_cast<TNavoLoadCraneBase*>(this)->Transfer(transfer);
}

// ---- Mesh-building steps ----

TNavoMeshPointList TNavoLoadCraneBase::CreatePoints(const std::vector<T3DCoordinate>& Coordinates) {
  TNavoMeshPointList ring;
  ring.reserve(Coordinates.size());
  for (const T3DCoordinate& c : Coordinates) {
    // Every ring point is a point of its own: coincident rings stay apart.
    auto point = std::make_unique<TNavoPolyMeshPoint>(&FSurface);
    point->SetCoordinate(c);
    // The ring keeps a bare pointer; ownership passes to the mesh with the release below, so a
    // ring is usable only as long as the mesh keeps its points.
    ring.push_back(point.get());
    FSurface.AddPoint(point.release());
  }
  return ring;
}

// Joins point j of one ring to point j of the other, so both must run the same way round from
// matching starts. The last quad closes the ring: with 4 points, j = 3 joins 3 to 0. Rings of
// unequal size add nothing.
void TNavoLoadCraneBase::ConnectRings(const TNavoMeshPointList& RingA, const TNavoMeshPointList& RingB) {
  const size_t n = RingA.size();
  if (n != RingB.size() || n < 2) return;
  for (size_t j = 0; j < n; ++j) {
    const size_t k = (j + 1) % n;
    TNavoPolyMeshPoint* quad[4] = {RingA[j], RingA[k], RingB[k], RingB[j]};
    FSurface.AddFace(quad, 4);
  }
}

void TNavoLoadCraneBase::AddCap(const TNavoMeshPointList& Ring) { FSurface.AddFace(Ring); }

void TNavoLoadCraneBase::MarkCreaseEdge(TNavoPolyMeshPoint* P1, TNavoPolyMeshPoint* P2) {
  // Only an existing edge can be marked, so the faces must be added before their creases; a
  // missing edge is skipped silently.
  if (TNavoPolyMeshEdge* edge = TNavoPolyMesh::EdgeExists(P1, P2)) edge->SetCrease(true);
}

void TNavoLoadCraneBase::MarkCreaseEdges(const TNavoMeshPointList& Points, bool Closed) {
  for (size_t i = 1; i < Points.size(); ++i) MarkCreaseEdge(Points[i - 1], Points[i]);
  // Two points have just one edge, already marked by the loop, so closing starts at three.
  if (Closed && Points.size() > 2) MarkCreaseEdge(Points.back(), Points.front());
}

// A ring of 4 points gives 8 points, 4 sides, 2 caps if asked for, and 12 crease edges. The sides
// alone already create all of these edges, so the creases do not depend on Caps.
std::pair<TNavoMeshPointList, TNavoMeshPointList> TNavoLoadCraneBase::AddBox(const std::vector<T3DCoordinate>& Ring,
                                                                             const T3DCoordinate& Axis, bool Caps) {
  std::vector<T3DCoordinate> moved;
  moved.reserve(Ring.size());
  for (const T3DCoordinate& p : Ring) moved.push_back(VectorSum(p, Axis));
  TNavoMeshPointList first = CreatePoints(Ring);
  TNavoMeshPointList second = CreatePoints(moved);
  ConnectRings(first, second);
  if (Caps) {
    AddCap(first);
    AddCap(second);
  }
  MarkCreaseEdges(first, true);
  MarkCreaseEdges(second, true);
  for (size_t k = 0; k < first.size(); ++k) MarkCreaseEdge(first[k], second[k]);
  return {std::move(first), std::move(second)};
}

// A point may be listed only once: a second entry would save its posed place as the rest place,
// and the restore would end on that.
void TNavoLoadCraneBase::AddAnimatedPoints(const TNavoMeshPointList& Points) {
  FAnimatedPoints.insert(FAnimatedPoints.end(), Points.begin(), Points.end());
}

}  // namespace navo
