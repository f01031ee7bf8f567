/*
 * Lays the faces of a plate out flat and keeps the result as 2D coordinates with area and edge
 * length errors. Unroll gathers faces, points and edges, develops the plate from several seed
 * faces, keeps the attempt with the smallest error, and then sets bounds, rotation, mirror plane
 * and corners. Each attempt overwrites the same coordinate, placement and error lists, which run
 * parallel to the point and edge lists. Stored coordinates stay unrotated; rotation, translation
 * and screen mirroring are applied when a point is read.
 */
#include "geometry/subdivision/developed_plate.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "foundation/faster_list.h"
#include "geometry/coordinates.h"
#include "geometry/curves/spline.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// Limits only the seeds added for flipped faces; the corner faces found at the start may exceed
// it.
constexpr int32_t kMaxSeedCandidates = 25;

long double Length2D(const T2DCoordinate& A, const T2DCoordinate& B) {
  const long double dx = static_cast<long double>(B.X) - A.X;
  const long double dy = static_cast<long double>(B.Y) - A.Y;
  return std::sqrt(dx * dx + dy * dy);
}

T3DCoordinate Flat(const T2DCoordinate& P) { return T3DCoordinate{P.X, P.Y, 0.0f}; }

}  // namespace

TNavoDevelopedPatch::TNavoDevelopedPatch(TNavoSubdivisionLayer* Owner) : FOwner(Owner) { Clear(); }

TNavoDevelopedPatch::~TNavoDevelopedPatch() {
  Clear();
  FMirrorPlane = T3DPlane{};
  FMirror = false;
}

// The point, edge and face lists hold plain pointers, so clearing them deletes nothing in the
// surface.
void TNavoDevelopedPatch::Clear() {
  FConnectedMirror = nullptr;
  FXGrid = 1.0f;
  FYGrid = 1.0f;
  FNoIterations = 0;
  FName.clear();
  FPoints.clear();
  FPointIndex.clear();
  FEdges.clear();
  FEdgeIndex.clear();
  FFaces.clear();
  FDoneList.clear();
  FBoundaryEdges.clear();
  FCorners.clear();
  F2DCoordinates.clear();
  FEdgeErrors.clear();
  FPlaced.clear();
  SetRotation(0.0f);
  FMin2D = T2DCoordinate{};
  FMax2D = T2DCoordinate{};
  FTranslation = T2DCoordinate{};
  ShowSolid = true;
  ShowInteriorEdges = true;
  ShowStations = true;
  ShowButtocks = true;
  ShowWaterlines = true;
  ShowDiagonals = true;
  FShowErrorEdges = true;
  ShowDimensions = true;
  ShowPartName = true;
  ShadeSubmerged = true;
  Visible = true;
  ShowBoundingBox = false;
  FMirrorOnScreen = false;
  FStations.clear();
  FWaterlines.clear();
  FButtocks.clear();
  FDiagonals.clear();
}

// Takes degrees. The sine and cosine are cached for ConvertTo3D, so FRotation must be changed
// through here or the two disagree.
void TNavoDevelopedPatch::SetRotation(float Value) {
  FRotation = Value;
  const long double radians = Value * kDegreesToRadians;
  FCos = static_cast<float>(std::cos(radians));
  FSin = static_cast<float>(std::sin(radians));
}

// Ignored for a plate with a mirrored half. The stored coordinates stay as they are and
// ScreenMirrored negates Y on reading, so the bounds must follow: a Y range of 1 to 4 becomes -4
// to -1, which keeps MidPoint in the centre of the mirrored plate.
void TNavoDevelopedPatch::SetMirrorOnScreen(bool Value) {
  if (Value == FMirrorOnScreen || FMirror) return;
  FMirrorOnScreen = Value;
  const float minY = FMin2D.Y;
  FMin2D.Y = -FMax2D.Y;
  FMax2D.Y = -minY;
  SetRotation(-FRotation);
}

// Both patches then refer to the same points, edges and faces; only the lists are copied. Point
// indices stay valid because the order is kept.
void TNavoDevelopedPatch::Assign(const TNavoDevelopedPatch& Org, bool Mirror) {
  FName = Org.FName;
  ShowSolid = Org.ShowSolid;
  ShowPartName = Org.ShowPartName;
  ShowBoundingBox = Org.ShowBoundingBox;
  ShowInteriorEdges = Org.ShowInteriorEdges;
  ShowStations = Org.ShowStations;
  ShowButtocks = Org.ShowButtocks;
  ShowWaterlines = Org.ShowWaterlines;
  ShowDiagonals = Org.ShowDiagonals;
  FShowErrorEdges = Org.FShowErrorEdges;
  ShowDimensions = Org.ShowDimensions;
  ShadeSubmerged = Org.ShadeSubmerged;
  FMirrorOnScreen = Org.FMirrorOnScreen;
  FBoundaryEdges = Org.FBoundaryEdges;
  FPoints = Org.FPoints;
  FPointIndex = Org.FPointIndex;
  FEdges = Org.FEdges;
  FEdgeIndex = Org.FEdgeIndex;
  FFaces = Org.FFaces;
  FCorners = Org.FCorners;
  FDoneList = Org.FDoneList;
  FNoIterations = Org.FNoIterations;
  FTranslation = Org.FTranslation;
  F2DCoordinates = Org.F2DCoordinates;
  if (Mirror) {
    for (TUnrolledPoint& p : F2DCoordinates) p.Coordinate.Y = -p.Coordinate.Y;
  }
  FEdgeErrors = Org.FEdgeErrors;
  FMaxAreaError = Org.FMaxAreaError;
  FTotalAreaError = Org.FTotalAreaError;
  SetRotation(-Org.FRotation);
  if (!Org.F2DCoordinates.empty()) CalculateBounds();
}

// Gives -1 for a point outside the plate. The development code uses the result as an index without
// a check, so Unroll must have added every point of its faces first.
int32_t TNavoDevelopedPatch::IndexOfPoint(const TNavosubdivisionPoint* P) const {
  const auto found = FPointIndex.find(P);
  return found == FPointIndex.end() ? -1 : found->second;
}

int32_t TNavoDevelopedPatch::IndexOfEdge(const TNavoSubdivisionEdge* E) const {
  const auto found = FEdgeIndex.find(E);
  return found == FEdgeIndex.end() ? -1 : found->second;
}

// The stored index is the position the point is about to take in FPoints. A point already known is
// refused by emplace, so shared points get one entry and index and list stay in step.
void TNavoDevelopedPatch::AddPoint(TNavosubdivisionPoint* P) {
  if (FPointIndex.emplace(P, static_cast<int32_t>(FPoints.size())).second) FPoints.push_back(P);
}

// Works like AddPoint; the index also selects the edge's entry in FEdgeErrors.
void TNavoDevelopedPatch::AddEdge(TNavoSubdivisionEdge* E) {
  if (FEdgeIndex.emplace(E, static_cast<int32_t>(FEdges.size())).second) FEdges.push_back(E);
}

T2DCoordinate TNavoDevelopedPatch::MidPoint() const {
  return T2DCoordinate{0.5f * (FMin2D.X + FMax2D.X), 0.5f * (FMin2D.Y + FMax2D.Y)};
}

// Edge errors are signed, flat length minus length in space, so this is the greatest lengthening
// and not the greatest magnitude. It is negative when every edge came out short.
double TNavoDevelopedPatch::MaxError() const {
  if (FEdgeErrors.empty()) return 0.0;
  return *std::max_element(FEdgeErrors.begin(), FEdgeErrors.end());
}

// The greatest shortening, as the most negative error.
double TNavoDevelopedPatch::MinError() const {
  if (FEdgeErrors.empty()) return 0.0;
  return *std::min_element(FEdgeErrors.begin(), FEdgeErrors.end());
}

// Turns P about the middle of the bounds and then shifts it. With a rotation of 90 degrees, middle
// (2, 1) and no translation, P = (3, 1) has dx = 1 and dy = 0 and lands on (2, 2).
T3DCoordinate TNavoDevelopedPatch::ConvertTo3D(const T2DCoordinate& P) const {
  const T2DCoordinate m = MidPoint();
  const long double dx = static_cast<long double>(P.X) - m.X;
  const long double dy = static_cast<long double>(P.Y) - m.Y;
  return T3DCoordinate{static_cast<float>(m.X + dx * FCos - dy * FSin + FTranslation.X),
                       static_cast<float>(m.Y + dx * FSin + dy * FCos + FTranslation.Y), 0.0f};
}

T2DCoordinate TNavoDevelopedPatch::ScreenMirrored(T2DCoordinate P) const {
  if (FMirrorOnScreen && !FMirror) P.Y = -P.Y;
  return P;
}

T3DCoordinate TNavoDevelopedPatch::GetPlatePoint(int32_t Index) const {
  return ConvertTo3D(ScreenMirrored(F2DCoordinates[Index].Coordinate));
}

// The reflection is done in unrotated plate coordinates, where FMirrorPlane is defined, and only
// then converted. Dropping Z loses nothing, since that plane stands upright on the flat plate.
T3DCoordinate TNavoDevelopedPatch::GetMirroredPlatePoint(int32_t Index) const {
  const T3DCoordinate m = MirrorPoint(Flat(F2DCoordinates[Index].Coordinate), FMirrorPlane);
  return ConvertTo3D(ScreenMirrored(T2DCoordinate{m.X, m.Y}));
}

void TNavoDevelopedPatch::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  // An empty plate reports a 2 by 2 square around the origin, so the extents still have a size.
  if (FPoints.empty() || F2DCoordinates.empty()) {
    Min = T3DCoordinate{-1.0f, -1.0f, 0.0f};
    Max = T3DCoordinate{1.0f, 1.0f, 0.0f};
    return;
  }
  Min = Max = GetPlatePoint(0);
  for (int32_t i = 0; i < static_cast<int32_t>(F2DCoordinates.size()); ++i) {
    GrowExtents(GetPlatePoint(i), Min, Max);
    if (FMirror) GrowExtents(GetMirroredPlatePoint(i), Min, Max);
  }
}

// Covers the stored points only; DetectMirror widens the bounds later for the mirrored half.
void TNavoDevelopedPatch::CalculateBounds() {
  if (F2DCoordinates.empty()) return;
  FMin2D = FMax2D = F2DCoordinates[0].Coordinate;
  for (const TUnrolledPoint& p : F2DCoordinates) {
    FMin2D.X = std::min(FMin2D.X, p.Coordinate.X);
    FMin2D.Y = std::min(FMin2D.Y, p.Coordinate.Y);
    FMax2D.X = std::max(FMax2D.X, p.Coordinate.X);
    FMax2D.Y = std::max(FMax2D.Y, p.Coordinate.Y);
  }
}

// ---- Development ----

void TNavoDevelopedPatch::Unroll(const std::vector<TNavoSubdivisionControlFace*>& ControlFaces) {
  // Keeps a face listed twice from being added twice, and later tells plate faces from neighbours
  // that belong to other plates.
  std::unordered_set<const TNavoSubdivisionFace*> plateFaces;
  for (TNavoSubdivisionControlFace* control : ControlFaces) {
    for (const auto& child : control->Children()) {
      if (plateFaces.insert(child.get()).second) FFaces.push_back(child.get());
    }
  }
  TNavoSubdivisionSurface* surface = FOwner != nullptr ? FOwner->Owner() : nullptr;
  for (TNavoSubdivisionFace* face : FFaces) {
    const int32_t n = face->NumberOfpoints();
    for (int32_t k = 0; k < n; ++k) AddPoint(face->GetPoint(k));
    // Without a surface no edges can be looked up, so only points are collected.
    if (surface == nullptr) continue;
    for (int32_t k = 0; k < n; ++k) {
      TNavoSubdivisionEdge* edge = surface->EdgeExists(face->GetPoint(k), face->GetPoint((k + 1) % n));
      if (edge != nullptr) AddEdge(edge);
    }
  }
  // Counts faces of this plate only. A point on the seam with another plate can have many faces
  // and still count 1 here.
  auto plateFaceCount = [&](const TNavosubdivisionPoint* P) {
    int32_t count = 0;
    for (TNavoSubdivisionFace* f : P->Faces()) count += plateFaces.count(f) != 0 ? 1 : 0;
    return count;
  };
  auto plateFaceOf = [&](const TNavosubdivisionPoint* P) -> TNavoSubdivisionFace* {
    for (TNavoSubdivisionFace* f : P->Faces()) {
      if (plateFaces.count(f) != 0) return f;
    }
    return nullptr;
  };

  // Seed candidates: faces that hold a point of no other plate face (the plate's
  // corners), smallest first; else the largest face.
  std::vector<TNavoSubdivisionFace*> candidates;
  for (TNavosubdivisionPoint* p : FPoints) {
    if (plateFaceCount(p) == 1) candidates.push_back(plateFaceOf(p));
  }
  // No point belongs to a single plate face, as on a closed ring of faces, so the largest face is
  // the only starting seed.
  if (candidates.empty()) {
    TNavoSubdivisionFace* largest = nullptr;
    float largestArea = 0.0f;
    for (TNavoSubdivisionFace* f : FFaces) {
      const float area = f->Area();
      if (largest == nullptr || area > largestArea) {
        largest = f;
        largestArea = area;
      }
    }
    // There are no faces at all: nothing can be developed, and the plate stays without
    // coordinates.
    if (largest == nullptr) {
      if (surface != nullptr) surface->Notices().Add(GetUserString(1109));
      return;
    }
    candidates.push_back(largest);
  }
  // A stable sort keeps faces of equal area in the order found, so the choice of seed is
  // repeatable.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TNavoSubdivisionFace* A, const TNavoSubdivisionFace* B) { return A->Area() < B->Area(); });

  FNoIterations = 0;
  long double bestError = 1e10L;
  int32_t best = -1;
  int32_t last = -1;
  // The list can grow inside the loop, so it is walked by index and its size is read again on each
  // pass; iterators would become invalid.
  for (size_t i = 0; i < candidates.size(); ++i) {
    int32_t flipped = -1;
    const long double error = DevelopFromSeed(candidates[i], flipped);
    ++FNoIterations;
    last = static_cast<int32_t>(i);
    // The flipped face becomes a seed of its own. Its index refers to the FDoneList of this
    // attempt, so it must be read before the next attempt clears that list.
    if (flipped >= 0 && candidates.size() < kMaxSeedCandidates) {
      TNavoSubdivisionFace* face = FDoneList[flipped];
      if (std::find(candidates.begin(), candidates.end(), face) == candidates.end()) candidates.push_back(face);
    }
    // On equal errors the earlier seed wins.
    if (error < bestError) {
      bestError = error;
      best = static_cast<int32_t>(i);
    }
  }
  // The member lists hold the last attempt, not the best one. If seed 2 of 5 was best, it is
  // developed again so that coordinates and errors match it.
  if (best >= 0 && best != last) {
    int32_t flipped = -1;
    DevelopFromSeed(candidates[best], flipped);
  }

  // A boundary edge has exactly one face in this plate, whatever faces it has outside.
  for (TNavoSubdivisionEdge* edge : FEdges) {
    int32_t count = 0;
    for (TNavoSubdivisionFace* f : edge->Faces()) count += plateFaces.count(f) != 0 ? 1 : 0;
    if (count == 1) FBoundaryEdges.push_back(edge);
  }
  // The bounds come first because Orientate turns the plate about their middle.
  CalculateBounds();
  Orientate();
  if (FOwner != nullptr && FOwner->Symmetric()) DetectMirror();
  for (TNavosubdivisionPoint* p : FPoints) {
    if (plateFaceCount(p) == 1 || p->VertexType() == svCorner) FCorners.push_back(p);
  }
}

// Develops the whole plate outward from Seed, face by face across shared edges, and returns the
// score that Unroll compares: the size of the summed area error plus the largest edge error.
// FirstFlipped is the FDoneList index of the first face with a reversed triangle, or -1.
long double TNavoDevelopedPatch::DevelopFromSeed(TNavoSubdivisionFace* Seed, int32_t& FirstFlipped) {
  FirstFlipped = -1;
  FMaxAreaError = 0.0L;
  FTotalAreaError = 0.0L;
  F2DCoordinates.assign(FPoints.size(), TUnrolledPoint{});
  FPlaced.assign(FPoints.size(), false);
  FEdgeErrors.assign(FEdges.size(), 0.0);
  FDoneList.clear();
  FReferenceTurn = 0;

  std::unordered_set<const TNavoSubdivisionFace*> remaining(FFaces.begin(), FFaces.end());
  size_t scan = 0;  // FFaces before this index are all taken
  TNavoSubdivisionSurface* surface = FOwner != nullptr ? FOwner->Owner() : nullptr;
  bool first = true;
  while (!remaining.empty()) {
    // Seed starts the first part. When faces remain that no shared edge reached, the next untaken
    // one starts a separate part. Faces never return to the remaining set, so scan need not go
    // back, and it stops within FFaces because the set is not empty.
    TNavoSubdivisionFace* start = nullptr;
    if (first && remaining.count(Seed) != 0) {
      start = Seed;
    } else {
      while (remaining.count(FFaces[scan]) == 0) ++scan;
      start = FFaces[scan];
    }
    first = false;
    remaining.erase(start);
    size_t index = FDoneList.size();
    FDoneList.push_back(start);
    // FDoneList is both queue and record: neighbours are appended while it is walked, so faces
    // nearest the start are laid out first.
    for (; index < FDoneList.size(); ++index) {
      TNavoSubdivisionFace* face = FDoneList[index];
      if (DevelopFace(face) && FirstFlipped < 0) FirstFlipped = static_cast<int32_t>(index);
      const int32_t n = face->NumberOfpoints();
      for (int32_t k = 0; k < n && surface != nullptr; ++k) {
        TNavoSubdivisionEdge* edge = surface->EdgeExists(face->GetPoint(k), face->GetPoint((k + 1) % n));
        if (edge == nullptr) continue;
        for (TNavoSubdivisionFace* neighbour : edge->Faces()) {
          // Erasing succeeds only for a plate face not yet queued, so each face enters once and
          // other plates' faces are skipped.
          if (remaining.erase(neighbour) != 0) FDoneList.push_back(neighbour);
        }
      }
    }
  }

  // Signed area of each flat face, as a fan of triangles from point 0. Counterclockwise is
  // positive: (0, 0), (1, 0), (0, 1) gives 0.5. A triangle lying clockwise is subtracted and so
  // shows up as area error.
  for (TNavoSubdivisionFace* face : FDoneList) {
    const int32_t n = face->NumberOfpoints();
    long double developed = 0.0L;
    for (int32_t k = 2; k < n; ++k) {
      const T2DCoordinate* p[3] = {&F2DCoordinates[IndexOfPoint(face->GetPoint(0))].Coordinate,
                                   &F2DCoordinates[IndexOfPoint(face->GetPoint(k - 1))].Coordinate,
                                   &F2DCoordinates[IndexOfPoint(face->GetPoint(k))].Coordinate};
      for (int32_t i = 0; i < 3; ++i) {
        const T2DCoordinate& a = *p[i];
        const T2DCoordinate& b = *p[(i + 1) % 3];
        developed += 0.5L * (static_cast<long double>(a.X) - b.X) * (static_cast<long double>(a.Y) + b.Y);
      }
    }
    const long double error = developed - face->Area();
    // The total is signed, so gains and losses of different faces cancel; the maximum uses
    // magnitudes.
    FTotalAreaError += error;
    FMaxAreaError = std::max(FMaxAreaError, std::fabs(error));
  }

  long double largestEdgeError = 0.0L;
  for (size_t i = 0; i < FEdges.size(); ++i) {
    const int32_t a = IndexOfPoint(FEdges[i]->StartPoint());
    const int32_t b = IndexOfPoint(FEdges[i]->EndPoint());
    if (a < 0 || b < 0) continue;
    // Positive when the edge grew: 3.01 flat against 3.00 in space gives 0.01.
    const long double error = Length2D(F2DCoordinates[a].Coordinate, F2DCoordinates[b].Coordinate) -
                              PointDistanceExt(FEdges[i]->StartPoint()->Coordinate(), FEdges[i]->EndPoint()->Coordinate());
    FEdgeErrors[i] = static_cast<double>(error);
    largestEdgeError = std::max(largestEdgeError, std::fabs(error));
  }
  return std::fabs(FTotalAreaError) + largestEdgeError;
}

// Starts from the first side whose ends are both placed, so the face attaches to what is already
// laid out. For a quad with side 2-3 placed, the triangles are (2, 3, 0) and (2, 0, 1), each
// resting on a side known by then. With no such side the fan starts at point 0.
bool TNavoDevelopedPatch::DevelopFace(TNavoSubdivisionFace* Face) {
  const int32_t n = Face->NumberOfpoints();
  if (n < 3) return false;
  int32_t j = -1;
  for (int32_t k = 0; k < n && j < 0; ++k) {
    if (FPlaced[IndexOfPoint(Face->GetPoint(k))] && FPlaced[IndexOfPoint(Face->GetPoint((k + 1) % n))]) j = k;
  }
  const int32_t base = j < 0 ? 0 : j;
  bool flipped = false;
  for (int32_t k = 2; k < n; ++k) {
    // The |= has no short circuit, so the remaining triangles are still placed after a flip.
    flipped |= PlaceTriangle(Face->GetPoint(base), Face->GetPoint((base + k - 1) % n), Face->GetPoint((base + k) % n));
  }
  return flipped;
}

bool TNavoDevelopedPatch::PlaceTriangle(TNavosubdivisionPoint* A, TNavosubdivisionPoint* B,
                                        TNavosubdivisionPoint* C) {
  const int32_t ia = IndexOfPoint(A), ib = IndexOfPoint(B), ic = IndexOfPoint(C);
  const T3DCoordinate a3 = A->Coordinate(), b3 = B->Coordinate(), c3 = C->Coordinate();
  const long double ab = PointDistanceExt(a3, b3);
  long double bc = PointDistanceExt(b3, c3);
  long double ca = PointDistanceExt(c3, a3);
  // Start of a separate part: A keeps its own X and Y and B goes straight above it at the true
  // distance. A at (5, 1) with a side of 2 puts B at (5, 3).
  if (!FPlaced[ia] && !FPlaced[ib] && !FPlaced[ic]) {
    F2DCoordinates[ia].Coordinate = T2DCoordinate{a3.X, a3.Y};
    F2DCoordinates[ib].Coordinate = T2DCoordinate{a3.X, static_cast<float>(a3.Y + ab)};
    FPlaced[ia] = FPlaced[ib] = true;
  }
  // C needs both A and B. A point already placed by a neighbouring face is never moved; any
  // mismatch remains as edge error.
  if (!FPlaced[ia] || !FPlaced[ib] || FPlaced[ic]) return false;

  const T2DCoordinate a2 = F2DCoordinates[ia].Coordinate;
  const T2DCoordinate b2 = F2DCoordinates[ib].Coordinate;
  // The flat length of AB is used, which can differ from its length in space, while the sides to C
  // keep their true lengths.
  long double d = Length2D(a2, b2);
  // A side of zero length is replaced by a tiny one to avoid dividing by zero below.
  if (d * ca == 0.0L) {
    if (d == 0.0L) d = 1e-7L;
    if (ca == 0.0L) ca = 1e-7L;
  }
  // Cosine rule for the angle at A: sides d = 3, ca = 4 and bc = 5 give 0, so 90 degrees. The
  // clamp is needed because a distorted AB may not form a triangle with the true sides, and acos
  // would then give no number.
  const long double u = std::clamp((d * d + ca * ca - bc * bc) / (2.0L * d * ca), -1.0L, 1.0L);
  const long double alpha = std::acos(u);
  const long double dx = static_cast<long double>(b2.X) - a2.X;
  const long double dy = static_cast<long double>(b2.Y) - a2.Y;
  long double theta;
  if (a2.X == b2.X) {
    theta = (b2.Y > a2.Y ? 90.0L : -90.0L) * kDegreesToRadians;
  } else {
    theta = std::atan2(dy, dx);
  }
  // Adding alpha puts C to the left of A to B. With A at (0, 0), B at (0, 3), ca = 4 and a right
  // angle at A, C lands on (-4, 0).
  const T2DCoordinate c2{static_cast<float>(a2.X + ca * std::cos(theta + alpha)),
                         static_cast<float>(a2.Y + ca * std::sin(theta + alpha))};
  const long double cross = dx * (static_cast<long double>(c2.Y) - b2.Y) - dy * (static_cast<long double>(c2.X) - b2.X);
  const int8_t turn = cross < 0.0L ? -1 : 1;
  bool flipped = false;
  // The first triangle placed in an attempt sets the turn that later ones are compared with.
  if (FReferenceTurn == 0) {
    FReferenceTurn = turn;
  } else if (turn != FReferenceTurn) {
    flipped = true;
  }
  F2DCoordinates[ic].Coordinate = c2;
  FPlaced[ic] = true;
  return flipped;
}

// Tries 0 to 90 degrees in half-degree steps and keeps the smallest bounding rectangle; beyond 90
// degrees the same rectangles repeat with their sides swapped.
void TNavoDevelopedPatch::Orientate() {
  float bestRotation = 0.0f;
  long double bestArea = 0.0L;
  for (int32_t k = 0; k <= 180; ++k) {
    SetRotation(k / 2.0f);
    T3DCoordinate min, max;
    Extents(min, max);
    const long double area = (static_cast<long double>(max.X) - min.X) * (static_cast<long double>(max.Y) - min.Y);
    if (k == 0 || area < bestArea) {
      bestArea = area;
      bestRotation = k / 2.0f;
    }
  }
  SetRotation(bestRotation);
  T3DCoordinate min, max;
  Extents(min, max);
  // Lays the longer side along X. A quarter turn keeps the area, so a best angle of 30 becomes
  // -60.
  if (max.Y - min.Y > max.X - min.X) SetRotation(FRotation - 90.0f);
}

// Decides whether the plate continues unbroken across the centre plane Y = 0, so that its other
// half can be shown as a reflection. This needs free edges on that plane, faces without a slope
// towards it, and a centre line that is straight once flat.
void TNavoDevelopedPatch::DetectMirror() {
  FMirror = false;
  std::vector<TNavoSubdivisionEdge*> centreLine;
  for (TNavoSubdivisionEdge* edge : FEdges) {
    if (edge->NumberOfFaces() != 1) continue;
    if (std::fabs(edge->StartPoint()->Coordinate().Y) <= 1e-4f && std::fabs(edge->EndPoint()->Coordinate().Y) <= 1e-4f) {
      centreLine.push_back(edge);
    }
  }
  if (centreLine.empty()) return;
  FMirror = true;
  for (TNavoSubdivisionFace* face : FDoneList) {
    // A normal leaning in Y means the plate would have a fold at the centre line, so the two
    // halves would not form one flat piece.
    if (std::fabs(face->FaceNormal().Y) > 0.01f) {
      FMirror = false;
      return;
    }
  }
  const std::vector<std::vector<TNavosubdivisionPoint*>> chains = ChainEdges(centreLine);
  if (chains.empty() || chains.front().empty()) {
    FMirror = false;
    return;
  }
  const std::vector<TNavosubdivisionPoint*>& chain = chains.front();
  TNavosubdivisionPoint* first = chain.front();
  TNavosubdivisionPoint* last = chain.back();
  // A closed chain ends where it starts, and two equal points define no line. For A, B, C, A the
  // walk back from the end stops at C.
  for (size_t i = chain.size(); i-- > 0 && last == first;) last = chain[i];
  const T2DCoordinate f = F2DCoordinates[IndexOfPoint(first)].Coordinate;
  const T2DCoordinate l = F2DCoordinates[IndexOfPoint(last)].Coordinate;
  // Each interior point is measured from the line through the chain's ends: the ends are
  // far apart, so the line is well defined even where two chain points lie close.
  for (size_t i = 1; i + 1 < chain.size(); ++i) {
    const T2DCoordinate q = F2DCoordinates[IndexOfPoint(chain[i])].Coordinate;
    if (PointLineDistance(Flat(q), Flat(f), Flat(l)) > 0.0015f) {
      FMirror = false;
      return;
    }
  }
  // The third point lies straight above l, which makes the plane perpendicular to the plate, so
  // reflected points keep Z = 0.
  FMirrorPlane = PlaneFromPoints(Flat(f), Flat(l), T3DCoordinate{l.X, l.Y, 1.0f});
  const size_t n = F2DCoordinates.size();
  // Widens the bounds to hold the reflected half, which also moves MidPoint, the centre of
  // rotation, to the middle of the whole piece.
  for (size_t i = 0; i < n; ++i) {
    const T3DCoordinate m = MirrorPoint(Flat(F2DCoordinates[i].Coordinate), FMirrorPlane);
    FMin2D.X = std::min(FMin2D.X, m.X);
    FMin2D.Y = std::min(FMin2D.Y, m.Y);
    FMax2D.X = std::max(FMax2D.X, m.X);
    FMax2D.Y = std::max(FMax2D.Y, m.Y);
  }
}

// Joins loose edges into ordered runs of points through the surface's IsolateEdges. Without a
// surface the result is empty, which DetectMirror takes as no mirror.
std::vector<std::vector<TNavosubdivisionPoint*>> TNavoDevelopedPatch::ChainEdges(
    const std::vector<TNavoSubdivisionEdge*>& Edges) const {
  std::vector<std::vector<TNavosubdivisionPoint*>> chains;
  TNavoSubdivisionSurface* surface = FOwner != nullptr ? FOwner->Owner() : nullptr;
  if (surface == nullptr) return chains;
  TFasterList source;
  for (TNavoSubdivisionEdge* edge : Edges) source.Add(edge);
  TFasterList destination;
  surface->IsolateEdges(source, destination);
  for (int32_t i = 0; i < destination.Count(); ++i) {
    // Each point list from IsolateEdges is taken over here and deleted once its points are copied.
    std::unique_ptr<TFasterList> points(destination.ItemAs<TFasterList>(i));
    std::vector<TNavosubdivisionPoint*>& chain = chains.emplace_back();
    for (int32_t k = 0; k < points->Count(); ++k) chain.push_back(points->ItemAs<TNavosubdivisionPoint>(k));
  }
  return chains;
}

}  // namespace navo
