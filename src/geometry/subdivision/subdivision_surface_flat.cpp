// Refinement in tables (subdivision_flat_mesh.h): the current level (the control net
// when nothing is built) is read into tables when they can hold it, refined and
// smoothed level by level there, and the last level is made into linked elements.
#include <algorithm>
#include <unordered_map>

#include "geometry/subdivision/element_pool.h"
#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_flat_refinement.h"
#include "geometry/subdivision/subdivision_positions.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

namespace {

// A control curve's chain and representatives as point numbers of the current level.
struct TFlatCurve {
  TNavoSubdivisionControlCurve* Curve;
  std::vector<int32_t> Points;
  std::vector<int32_t> Representatives;
};

uint64_t PairKey(int32_t A, int32_t B) {
  if (A > B) std::swap(A, B);
  return (static_cast<uint64_t>(static_cast<uint32_t>(A)) << 32) | static_cast<uint32_t>(B);
}

// Reads the current level of a surface into tables, step by step; each step is false
// when the level holds what only the element-by-element refinement handles.
class TLevelReader {
 public:
  TLevelReader(const TNavoSubdivisionSurface& S, TFlatMesh& M)
      : FS(S), FM(M), FControlNet(S.CurrentSubdivisionLevel() == 0) {}

  // The points in list order; each point's ListIndex becomes its number.
  void ReadPoints();
  // The edges on the control lines, then each control face's interior edges.
  bool ReadEdges();
  // The faces, control face by control face.
  bool ReadFaces();
  // The chains and representatives of the control curves.
  bool ReadCurves(std::vector<TFlatCurve>& Curves);

 private:
  int32_t PointNumber(const TNavosubdivisionPoint* P) const {
    if (P == nullptr) return -1;
    const int32_t i = P->ListIndex();
    return i >= 0 && i < static_cast<int32_t>(FPoints.size()) && FPoints[i] == P ? i : -1;
  }
  int32_t EdgeNumber(const TNavoSubdivisionEdge* E) const {
    if (E == nullptr) return -1;
    const int32_t i = E->ListIndex();
    return i >= 0 && i < static_cast<int32_t>(FEdgeAt.size()) && FEdgeAt[i] == E ? i : -1;
  }
  // Lists the edge and returns its number; −1 when it is listed already or its ends are
  // not both listed, distinct points.
  int32_t ListEdge(TNavoSubdivisionEdge* E);
  // One face: its corners and sides, side K from corner K to the next.
  template <class Fn>
  bool ReadFace(const TNavoSubdivisionFace* Face, Fn&& SideOf);

  const TNavoSubdivisionSurface& FS;
  TFlatMesh& FM;
  const bool FControlNet;
  std::vector<TNavosubdivisionPoint*> FPoints;
  std::vector<TNavoSubdivisionEdge*> FEdgeAt;
};

void TLevelReader::ReadPoints() {
  if (FControlNet) {
    for (const auto& p : FS.ControlPoints()) FPoints.push_back(p.get());
  } else {
    for (const auto& p : FS.Points()) FPoints.push_back(p.get());
  }
  const int32_t pointCount = static_cast<int32_t>(FPoints.size());
  FM.Coordinates.reserve(FPoints.size());
  FM.Types.reserve(FPoints.size());
  for (int32_t i = 0; i < pointCount; ++i) {
    FPoints[i]->SetListIndex(i);
    FM.Coordinates.push_back(FPoints[i]->Coordinate());
    FM.Types.push_back(FPoints[i]->VertexType());
  }
}

int32_t TLevelReader::ListEdge(TNavoSubdivisionEdge* E) {
  const int32_t a = PointNumber(E->StartPoint());
  const int32_t b = PointNumber(E->EndPoint());
  if (EdgeNumber(E) >= 0 || a < 0 || b < 0 || a == b) return -1;
  E->SetListIndex(static_cast<int32_t>(FEdgeAt.size()));
  FEdgeAt.push_back(E);
  const auto flags = static_cast<uint8_t>((E->Crease() ? TFlatMesh::kCrease : 0) |
                                          (E->ControlEdge() || FControlNet ? TFlatMesh::kControl : 0));
  FM.AddEdge(a, b, flags, E->Curve());
  FM.EdgeFaceCounts.push_back(0);
  return E->ListIndex();
}

bool TLevelReader::ReadEdges() {
  std::vector<TNavoSubdivisionEdge*> lineEdges;
  if (FControlNet) {
    for (const auto& e : FS.ControlEdges()) lineEdges.push_back(e.get());
  } else {
    for (const auto& e : FS.Edges()) lineEdges.push_back(e.get());
  }
  for (TNavoSubdivisionEdge* edge : lineEdges) {
    const int32_t e = ListEdge(edge);
    // A curve on an edge off the control lines would lose its halves.
    if (e < 0 || (edge->Curve() != nullptr && (FM.Edges[e].Flags & TFlatMesh::kControl) == 0)) return false;
    FM.ControlList.push_back(e);
  }
  for (const auto& face : FS.ControlFaces()) {
    FM.InteriorFirst.push_back(static_cast<int32_t>(FM.InteriorList.size()));
    // A control face is refined itself until it has children, and its children after.
    if (FControlNet != (face->ChildCount() == 0)) return false;
    for (const auto& edge : face->InteriorEdges()) {
      const int32_t e = ListEdge(edge.get());
      if (e < 0 || edge->Curve() != nullptr) return false;
      FM.InteriorList.push_back(e);
    }
  }
  FM.InteriorFirst.push_back(static_cast<int32_t>(FM.InteriorList.size()));
  return true;
}

template <class Fn>
bool TLevelReader::ReadFace(const TNavoSubdivisionFace* Face, Fn&& SideOf) {
  const bool quadTriangle = FS.SubdivisionMode() == fmQuadTriangle;
  const int32_t n = Face->NumberOfpoints();
  if (FControlNet ? n < 3 || n > kMostCorners : n != 4 && !(quadTriangle && n == 3)) return false;
  const int32_t first = FM.FaceFirst.back();
  for (int32_t k = 0; k < n; ++k) {
    const int32_t p = PointNumber(Face->GetPoint(k));
    const int32_t e = EdgeNumber(SideOf(k));
    if (p < 0 || e < 0) return false;
    for (int32_t j = first; j < first + k; ++j) {
      if (FM.Corners[j] == p || FM.Sides[j] == e) return false;
    }
    const int32_t q = PointNumber(Face->GetPoint((k + 1) % n));
    const TFlatEdge& side = FM.Edges[e];
    if (!((side.Start == p && side.End == q) || (side.Start == q && side.End == p))) return false;
    FM.Corners.push_back(p);
    FM.Sides.push_back(e);
  }
  for (int32_t j = first; j < first + n; ++j) ++FM.EdgeFaceCounts[FM.Sides[j]];
  if (quadTriangle && n == 3) {
    // The inner edge of a corner child would be met again by the other triangle.
    for (int32_t k = 0; k < 3; ++k) {
      const TNavoSubdivisionEdge* a = SideOf(k);
      const TNavoSubdivisionEdge* b = SideOf((k + 1) % 3);
      for (const TNavoSubdivisionFace* g : a->Faces()) {
        if (g != Face && b->IndexOfFace(g) >= 0) return false;
      }
    }
  }
  FM.FaceFirst.push_back(static_cast<int32_t>(FM.Corners.size()));
  return true;
}

bool TLevelReader::ReadFaces() {
  FM.FaceFirst.push_back(0);
  for (const auto& face : FS.ControlFaces()) {
    FM.ControlFaceFirst.push_back(FM.FaceCount());
    if (FControlNet) {
      const TNavoSubdivisionControlFace* f = face.get();
      const int32_t n = f->NumberOfpoints();
      auto side = [f, n](int32_t K) { return EdgeBetween(f->GetPoint(K), f->GetPoint((K + 1) % n)); };
      if (!ReadFace(f, side)) return false;
      continue;
    }
    for (const auto& child : face->Children()) {
      const TNavoSubdivisionFace* f = child.get();
      if (!ReadFace(f, [f](int32_t K) { return f->Side(K); })) return false;
    }
  }
  FM.ControlFaceFirst.push_back(FM.FaceCount());
  return true;
}

// Each point of a chain must be an end of one of the curve's own edges, so that every
// level replaces it (and its representatives likewise).
bool TLevelReader::ReadCurves(std::vector<TFlatCurve>& Curves) {
  std::unordered_map<const TNavoSubdivisionControlCurve*, size_t> curveIndex;
  for (const auto& curve : FS.ControlCurves()) {
    curveIndex.emplace(curve.get(), Curves.size());
    Curves.push_back(TFlatCurve{curve.get(), {}, {}});
  }
  std::vector<std::vector<int32_t>> ends(Curves.size());
  for (const int32_t e : FM.ControlList) {
    const TFlatEdge& edge = FM.Edges[e];
    if (FM.CurveOf(e) == nullptr) continue;
    const auto it = curveIndex.find(FM.CurveOf(e));
    if (it == curveIndex.end()) return false;
    ends[it->second].push_back(edge.Start);
    ends[it->second].push_back(edge.End);
  }
  std::vector<int32_t> mark(FPoints.size(), -1);
  for (size_t c = 0; c < Curves.size(); ++c) {
    for (const int32_t p : ends[c]) mark[p] = static_cast<int32_t>(c);
    auto read = [&](const std::vector<TNavosubdivisionPoint*>& List, std::vector<int32_t>& Numbers) {
      Numbers.reserve(List.size());
      for (const TNavosubdivisionPoint* p : List) {
        const int32_t i = PointNumber(p);
        if (i < 0 || mark[i] != static_cast<int32_t>(c)) return false;
        Numbers.push_back(i);
      }
      return true;
    };
    if (!read(Curves[c].Curve->SubdividedPoints(), Curves[c].Points) ||
        !read(Curves[c].Curve->Representatives(), Curves[c].Representatives)) {
      return false;
    }
  }
  return true;
}

// Reads the current level of S into tables: the control net itself when nothing is
// refined yet, otherwise the children of the control faces. False when the level holds
// what only the element-by-element refinement handles: faces of fewer than three or
// more than kMostCorners corners (after the control net: other than quadrilaterals,
// and triangles in quad-triangle mode), repeated corners or sides, elements outside the
// surface's lists, control faces refined apart from the rest, two triangles sharing two
// sides, curves on interior edges or through points off their own edges.
bool ReadLevel(const TNavoSubdivisionSurface& S, TFlatMesh& M, std::vector<TFlatCurve>& Curves) {
  M.Clear();
  Curves.clear();
  TLevelReader reader(S, M);
  reader.ReadPoints();
  return reader.ReadEdges() && reader.ReadFaces() && reader.ReadCurves(Curves);
}

// The curves after one step: between neighbours the edge point of the first of the
// curve's edges in the control list that joins them; the old numbers stand for the
// vertex points, which keep them.
void RefineCurves(const TFlatMesh& S, const std::vector<int32_t>& EdgePoints, std::vector<TFlatCurve>& Curves) {
  if (Curves.empty()) return;
  std::unordered_map<const TNavoSubdivisionControlCurve*, size_t> curveIndex;
  for (size_t c = 0; c < Curves.size(); ++c) curveIndex.emplace(Curves[c].Curve, c);
  std::vector<std::unordered_map<uint64_t, int32_t>> pairs(Curves.size());
  for (const int32_t e : S.ControlList) {
    const TFlatEdge& edge = S.Edges[e];
    if (S.CurveOf(e) == nullptr) continue;
    const auto it = curveIndex.find(S.CurveOf(e));
    if (it != curveIndex.end()) pairs[it->second].emplace(PairKey(edge.Start, edge.End), EdgePoints[e]);
  }
  for (size_t c = 0; c < Curves.size(); ++c) {
    const std::vector<int32_t>& old = Curves[c].Points;
    std::vector<int32_t> chain;
    chain.reserve(2 * old.size());
    for (size_t k = 0; k < old.size(); ++k) {
      if (k > 0) {
        const auto it = pairs[c].find(PairKey(old[k - 1], old[k]));
        if (it != pairs[c].end()) chain.push_back(it->second);
      }
      chain.push_back(old[k]);
    }
    Curves[c].Points.swap(chain);
  }
}

// Writes the last level as linked elements of the surface, in the order and with the
// memory layout of the element-by-element refinement: the elements of one control face
// are made together, and each child's share of the smoothing is added while its
// corners are at hand (unless the positions are final already).
class TLinkedOutput {
 public:
  // Points holds a null for every new point: each is made where the refinement first
  // meets it, and its smoothing sum is kept in that order. Coordinates holds the new
  // points' positions (before smoothing when Smooth); each point keeps its position
  // there. Types holds their vertex types.
  TLinkedOutput(TNavoSubdivisionSurface* Surface, std::vector<std::unique_ptr<TNavosubdivisionPoint>>& Points,
                const std::vector<std::unique_ptr<TNavoSubdivisionControlFace>>& ControlFaces,
                std::vector<std::unique_ptr<TNavoSubdivisionEdge>>& SurfaceEdges, size_t EdgeCount,
                TCoordinateTable& Coordinates, const TUnfilledTable<TNavoVertexType>& Types, bool Smooth,
                TRefinementScratch& Scratch)
      : FSurface(Surface),
        FPoints(Points),
        FControlFaces(ControlFaces),
        FSurfaceEdges(SurfaceEdges),
        FCoordinates(Coordinates),
        FTypes(Types),
        FSmooth(Smooth),
        FEdgeAt(Scratch.EdgeAt),
        FMade(Scratch.Made),
        FMadeIndex(Scratch.MadeIndex),
        FSums(Scratch.Sums),
        FAveraged(Scratch.Averaged) {
    FEdgeAt.clear();
    FEdgeAt.reserve(EdgeCount);
    FMade.clear();
    FMade.reserve(Points.size());
    FMadeIndex.resize(Points.size());
    FSums.Resize(0);
    if (FSmooth) FSums.Resize(Points.size());
  }

  TNavosubdivisionPoint* Point(int32_t P) {
    std::unique_ptr<TNavosubdivisionPoint>& slot = FPoints[P];
    if (slot == nullptr) {
      slot = std::make_unique<TNavosubdivisionPoint>(FSurface);
      slot->KeepCoordinateAt(&FCoordinates[P]);
      slot->SetVertexType(FTypes[P]);
      slot->SetListIndex(P);
      FMadeIndex[P] = static_cast<int32_t>(FMade.size());
      FMade.push_back(slot.get());
    }
    return slot.get();
  }

  void Prefetch(int32_t P) const { __builtin_prefetch(&FPoints[P]); }
  bool MakesEdges() const { return true; }
  bool CountsEdgeFaces() const { return false; }
  void BeginControlFace(int32_t C) {
    EndControlFace();
    FControl = FControlFaces[C].get();
  }
  int32_t NewEdge(int32_t A, int32_t B, uint8_t Flags, TNavoSubdivisionControlCurve* Curve, int32_t) {
    FNew = std::make_unique<TNavoSubdivisionEdge>(FSurface);
    TNavoSubdivisionEdge* edge = FNew.get();
    TNavosubdivisionPoint* a = Point(A);
    TNavosubdivisionPoint* b = Point(B);
    edge->SetStartPoint(a);
    edge->SetEndPoint(b);
    a->AppendEdge(edge);
    b->AppendEdge(edge);
    edge->SetControlEdge((Flags & TFlatMesh::kControl) != 0);
    edge->SetCreaseDirect((Flags & TFlatMesh::kCrease) != 0);
    edge->SetCurve(Curve);
    FEdgeAt.push_back(edge);
    return static_cast<int32_t>(FEdgeAt.size()) - 1;
  }
  void ListControl(int32_t) { FSurfaceEdges.push_back(std::move(FNew)); }
  void ListInterior(int32_t) { FControl->AdoptInteriorEdge(std::move(FNew)); }
  void ListPiece(int32_t E) { FControl->AddControlEdgePiece(FEdgeAt[E]); }
  void AddChild(const int32_t* Corners, const int32_t* Sides, const int32_t* Met, int32_t N) {
    auto child = std::make_unique<TNavoSubdivisionFace>(FSurface);
    TNavosubdivisionPoint* corners[4];
    TNavoSubdivisionEdge* sides[4];
    for (int32_t k = 0; k < N; ++k) {
      corners[k] = Point(Corners[k]);
      sides[k] = FEdgeAt[Sides[k]];
    }
    child->SetCornersAndSides(corners, sides, N);
    for (int32_t k = 0; k < N; ++k) corners[k]->AppendFace(child.get());
    for (int32_t k = 0; k < N; ++k) FEdgeAt[Met[k]]->AppendFace(child.get());
    if (FSmooth) {
      FSums.AddFace(
          static_cast<size_t>(N), [&](size_t k) { return corners[k]->Coordinate(); },
          [&](size_t k) { return FMadeIndex[Corners[k]]; });
    }
    FControl->AdoptChild(std::move(child));
  }

  // Makes the points no child met and smooths every point from the positions before:
  // the few that take their own rule, which reads their neighbours, are worked out
  // first; the others need only their sums and are moved in the same pass.
  void Finish(bool CalculationMesh) {
    MakeUnmetPoints();
    auto ownRule = [&](size_t J) {
      const TNavosubdivisionPoint* p = FMade[J];
      return FSums.UsesOwnRule(static_cast<int32_t>(J), p->VertexType(), p->NumberOfFaces(), p->NumberOfEdges(),
                               CalculationMesh);
    };
    FAveraged.clear();
    for (size_t j = 0; j < FMade.size(); ++j) {
      if (ownRule(j)) FAveraged.push_back(FMade[j]->Averaging());
    }
    size_t own = 0;
    for (size_t j = 0; j < FMade.size(); ++j) {
      TNavosubdivisionPoint* p = FMade[j];
      p->SetCoordinate(ownRule(j) ? FAveraged[own++] : FSums.Smoothed(static_cast<int32_t>(j), p->Coordinate()));
    }
  }

  // Makes the points no child met.
  void MakeUnmetPoints() {
    EndControlFace();
    for (size_t p = 0; p < FPoints.size(); ++p) Point(static_cast<int32_t>(p));
  }

 private:
  // The interior points of a control face are collected while its children are at hand.
  void EndControlFace() {
    if (FControl != nullptr) FControl->CollectInteriorPoints();
    FControl = nullptr;
  }

  TNavoSubdivisionSurface* FSurface;
  std::vector<std::unique_ptr<TNavosubdivisionPoint>>& FPoints;
  const std::vector<std::unique_ptr<TNavoSubdivisionControlFace>>& FControlFaces;
  std::vector<std::unique_ptr<TNavoSubdivisionEdge>>& FSurfaceEdges;
  TCoordinateTable& FCoordinates;
  const TUnfilledTable<TNavoVertexType>& FTypes;
  const bool FSmooth;
  std::vector<TNavoSubdivisionEdge*>& FEdgeAt;
  std::vector<TNavosubdivisionPoint*>& FMade;
  std::vector<int32_t>& FMadeIndex;  // by point number
  TSmoothingSums& FSums;
  std::vector<T3DCoordinate>& FAveraged;
  TNavoSubdivisionControlFace* FControl = nullptr;
  std::unique_ptr<TNavoSubdivisionEdge> FNew;
};

}  // namespace

bool TNavoSubdivisionSurface::RefineLevelsInTables(bool MayDeferElements) {
  if (!FRefinementOptions.RefineInTables) return false;
  // A level refined further is read from its elements.
  MakePendingElements();
  if (FPositions == nullptr) FPositions = std::make_unique<TPositionsPath>();
  TPositionsPath& path = *FPositions;
  path.Valid = false;
  path.Stencils.Clear();
  path.PlacedByStencils = false;
  path.LastMade = false;
  path.LevelCount = 0;
  const bool fromControlNet = FCurrentSubdivisionLevel == 0;
  std::vector<TFlatCurve> curves;
  if (!ReadLevel(*this, path.Levels[0], curves)) return false;
  // Every level is kept, so that moved control points can be followed by positions alone.
  int32_t l = 0;
  for (;;) {
    TFlatMesh& current = path.Levels[l];
    TNewPointNumbers& numbers = path.Numbers[l];
    NumberNewPoints(current, FSubdivisionMode, numbers);
    RefineCurves(current, numbers.EdgePoints, curves);
    if (FCurrentSubdivisionLevel + 1 >= FDesiredSubdivisionLevel || l + 1 >= TPositionsPath::kMostLevels) break;
    TFlatMesh& next = path.Levels[l + 1];
    RefineFlatMesh(current, FSubdivisionMode, numbers, FRefinementOptions, next);
    if (l == 0) current.ReleaseEdgeFaceCounts();
    SmoothFlatMesh(next, CalculationMesh, FRefinementOptions, path.ShareRoom);
    ++l;
    ++FCurrentSubdivisionLevel;
  }
  // Curves learn their refined chains as elements, so a net with curves gets them now.
  const bool defer = MayDeferElements && fromControlNet && curves.empty();
  if (!defer) RefineIntoElements(path.Levels[l], path.Numbers[l]);
  ++FCurrentSubdivisionLevel;
  path.LevelCount = l + 1;
  path.Valid = fromControlNet;
  if (defer) DeferElements();
  for (const TFlatCurve& curve : curves) {
    auto linked = [this](const std::vector<int32_t>& Numbers) {
      std::vector<TNavosubdivisionPoint*> result(Numbers.size());
      for (size_t k = 0; k < Numbers.size(); ++k) result[k] = FPoints[Numbers[k]].get();
      return result;
    };
    curve.Curve->SetRefinedChain(linked(curve.Points), linked(curve.Representatives));
  }
  return true;
}

void TNavoSubdivisionSurface::RefineIntoElements(const TFlatMesh& Source, const TNewPointNumbers& Numbers) {
  TRefinementScratch& scratch = FPositions->Scratch;
  for (auto& face : FControlFaces) {
    face->ClearChildren();
    face->ClearControlEdges();
  }
  ReleaseMeshElements(FEdges);
  ReleaseMeshElements(FPoints);
  // No point keeps its position in the table any more: it may be sized afresh.
  PlaceNewPoints(Source, Numbers, FRefinementOptions, FRefinedCoordinates, scratch.Types);
  FPoints.resize(FRefinedCoordinates.size());
  const size_t children = 4 * static_cast<size_t>(Source.FaceCount());
  FEdges.reserve(2 * Source.ControlList.size());
  TLinkedOutput output(this, FPoints, FControlFaces, FEdges, 2 * static_cast<size_t>(Source.EdgeCount()) + children,
                       FRefinedCoordinates, scratch.Types, true, scratch);
  RefineLevel(Source, FSubdivisionMode, Numbers, output);
  output.Finish(CalculationMesh);
}

void TNavoSubdivisionSurface::DeferElements() {
  for (auto& face : FControlFaces) {
    face->ClearChildren();
    face->ClearControlEdges();
  }
  ReleaseMeshElements(FEdges);
  ReleaseMeshElements(FPoints);
  TPositionsPath& path = *FPositions;
  // No point keeps its position in the table: it may be sized afresh.
  const auto count = static_cast<size_t>(path.Numbers[path.LevelCount - 1].Count);
  ReserveInLargePages(FRefinedCoordinates, count);
  FRefinedCoordinates.resize(count);
  FElementsPending = true;
  path.Replayed = false;
  try {
    FPositionsAfterMove.UpdateLastLevelPositions();
  } catch (...) {
    FElementsPending = false;
    throw;
  }
  // As after a replay, so that the next move may work out only what it moves.
  path.Replayed = true;
  path.ReplayedCalculation = CalculationMesh;
  path.ReplayedLimit = FinestOnLimit();
}

void TNavoSubdivisionSurface::MakePendingElements() {
  if (!FElementsPending) return;
  FElementsPending = false;
  TPositionsPath& path = *FPositions;
  const int32_t last = path.LevelCount - 1;
  const TFlatMesh& source = path.Levels[last];
  if (!path.LastMade || source.ControlFaceCount() != static_cast<int32_t>(FControlFaces.size()) ||
      path.Last.PointCount() != static_cast<int32_t>(FRefinedCoordinates.size())) {
    // The net changed under the tables without asking for a rebuild: the next reader
    // rebuilds rather than meeting elements of faces that are gone.
    SetBuild(false);
    return;
  }
  try {
    FPoints.resize(FRefinedCoordinates.size());
    const size_t children = 4 * static_cast<size_t>(source.FaceCount());
    FEdges.reserve(2 * source.ControlList.size());
    // The positions are final: the points only keep theirs where they lie.
    TLinkedOutput output(this, FPoints, FControlFaces, FEdges, 2 * static_cast<size_t>(source.EdgeCount()) + children,
                         FRefinedCoordinates, path.Last.Types, false, path.Scratch);
    RefineLevel(source, FSubdivisionMode, path.Numbers[last], output);
    output.MakeUnmetPoints();
  } catch (...) {
    // Half-made elements are given back; the tables still hold the level.
    for (auto& face : FControlFaces) {
      face->ClearChildren();
      face->ClearControlEdges();
    }
    ReleaseMeshElements(FEdges);
    ReleaseMeshElements(FPoints);
    FElementsPending = true;
    throw;
  }
}

void MakePendingElementsOf(const TNavoSubdivisionSurface* Surface) {
  if (Surface->ElementsPending()) const_cast<TNavoSubdivisionSurface*>(Surface)->MakePendingElements();
}

}  // namespace navo
