#include "geometry/subdivision/subdivision_flat_mesh.h"

#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_flat_refinement.h"
#include "geometry/subdivision/subdivision_wide_smoothing.h"

namespace navo {

namespace {

// Offsets of a table grouped by key from the count of each key, and the fill cursor.
void OffsetsFromCounts(std::vector<int32_t>& First, TUnfilledTable<int32_t>& Cursor) {
  int32_t total = 0;
  for (size_t i = 0; i + 1 < First.size(); ++i) {
    const int32_t count = First[i];
    First[i] = total;
    total += count;
  }
  First.back() = total;
  Cursor.assign(First.begin(), First.end() - 1);
}

// Writes a level into tables; the finest level without what only a further step or the
// lists read, and without edges where it has no crease points to walk them.
class TTableOutput {
 public:
  TTableOutput(TFlatMesh& Result, bool Finest)
      : R(Result),
        FFinest(Finest),
        FEdges(!Finest || std::find(Result.Types.begin(), Result.Types.end(), svCrease) != Result.Types.end()) {}
  // True when a child made so far is a triangle.
  bool MadeTriangles() const { return FTriangles; }
  bool MakesEdges() const { return FEdges; }
  bool CountsEdgeFaces() const { return true; }

  void BeginControlFace(int32_t) {
    R.ControlFaceFirst.push_back(R.FaceCount());
    if (FFinest) return;
    R.InteriorFirst.push_back(static_cast<int32_t>(R.InteriorList.size()));
    R.PiecesFirst.push_back(static_cast<int32_t>(R.Pieces.size()));
  }
  int32_t NewEdge(int32_t A, int32_t B, uint8_t Flags, TNavoSubdivisionControlCurve* Curve, int32_t Faces) {
    // The finest level keeps only the edges its crease points walk.
    if (FFinest && R.Types[A] != svCrease && R.Types[B] != svCrease) return kNotKept;
    R.EdgeFaceCounts.push_back(Faces);
    return R.AddEdge(A, B, Flags, FFinest ? nullptr : Curve);
  }
  void Prefetch(int32_t) const {}
  void ListControl(int32_t E) {
    if (!FFinest) R.ControlList.push_back(E);
  }
  void ListInterior(int32_t E) {
    if (!FFinest) R.InteriorList.push_back(E);
  }
  void ListPiece(int32_t E) {
    if (!FFinest) R.Pieces.push_back(E);
  }
  void AddChild(const int32_t* Corners, const int32_t* Sides, const int32_t*, int32_t N) {
    FTriangles |= N == 3;
    for (int32_t k = 0; k < N; ++k) {
      R.Corners.push_back(Corners[k]);
      if (!FFinest) R.Sides.push_back(Sides[k]);
    }
    R.FaceFirst.push_back(static_cast<int32_t>(R.Corners.size()));
  }

 private:
  // The number of an edge made but not kept: not negative, so that the step takes it as
  // made.
  static constexpr int32_t kNotKept = INT32_MAX;
  TFlatMesh& R;
  const bool FFinest;
  const bool FEdges;
  bool FTriangles = false;
};

// The faces of each point in face order, filled in by walking the faces with the cursor
// at each point's next place, and the smoothing's order: a point is done when its last
// face is filled in, so the points come out grouped by the block of their last face. With
// Boxes, each control face's points as well: a point is new to a control face where it
// has no earlier face or its earlier face lies before the control face's first, which is
// the order a walk over the control face's faces first meets its points in.
template <bool WithBoxes>
void FillPointFaces(TFlatMesh& M, int32_t Done, TControlFacePoints* Boxes) {
  const int32_t faces = M.FaceCount();
  const int32_t blocks = std::max(1, (faces + TFlatMesh::kShareBlock - 1) / TFlatMesh::kShareBlock);
  M.SmoothBlockEnd.resize(static_cast<size_t>(blocks));
  const int32_t* faceFirst = M.FaceFirst.data();
  const int32_t* corners = M.Corners.data();
  int32_t* pointFaces = M.PointFaces.data();
  int32_t* at = M.Cursor.data();
  const int32_t* first = M.PointFaceFirst.data();
  const int32_t* end = first + 1;
  int32_t* visit = M.SmoothOrder.data();
  int32_t* boxPoints = nullptr;
  int32_t boxed = 0;
  if constexpr (WithBoxes) {
    // At most one entry per corner; only the pages written are ever touched.
    Boxes->Points.resize(M.Corners.size());
    boxPoints = Boxes->Points.data();
    Boxes->First.assign(1, 0);
    Boxes->First.reserve(static_cast<size_t>(M.ControlFaceCount()) + 1);
  }
  int32_t done = Done;
  int32_t block = 0;
  int32_t blockEnd = std::min(faces, TFlatMesh::kShareBlock);
  auto face = [&](int32_t F, int32_t ControlStart) __attribute__((always_inline)) {
    if (F == blockEnd) {
      M.SmoothBlockEnd[block++] = done;
      blockEnd = std::min(faces, blockEnd + TFlatMesh::kShareBlock);
    }
    for (int32_t i = faceFirst[F]; i < faceFirst[F + 1]; ++i) {
      const int32_t p = corners[i];
      const int32_t k = at[p]++;
      pointFaces[k] = F;
      // Without a branch: the entry is kept only when this was the point's last face.
      visit[done] = p;
      done += k + 1 == end[p];
      if constexpr (WithBoxes) {
        // The point's face before this one, or this one where it has none.
        const bool firstFace = k == first[p];
        boxPoints[boxed] = p;
        boxed += firstFace | (pointFaces[k - !firstFace] < ControlStart);
      }
    }
  };
  if constexpr (WithBoxes) {
    for (int32_t c = 0; c < M.ControlFaceCount(); ++c) {
      const int32_t controlStart = M.ControlFaceFirst[c];
      for (int32_t f = controlStart; f < M.ControlFaceFirst[c + 1]; ++f) face(f, controlStart);
      Boxes->First.push_back(boxed);
    }
    Boxes->Points.resize(static_cast<size_t>(boxed));
  } else {
    for (int32_t f = 0; f < faces; ++f) face(f, 0);
  }
  M.SmoothBlockEnd[block] = done;
}

// What meets each point, in the order the linked refinement records it: a point learns
// its faces as they are made and its edges as they are made (start first). With the
// faces come the smooth rules and the order the smoothing visits the points in: a
// refined level's faces are triangles and quadrilaterals only, and every edge it has is
// a side of a face (and every side an edge), so a point has no edges exactly where it has
// no faces, and the rule of each point is known as soon as its faces are counted. The
// finest level lists each control face's points in Boxes on the same walk.
void BuildIncidence(TFlatMesh& M, bool WithTriangles, TControlFacePoints* Boxes) {
  const int32_t points = M.PointCount();
  const int32_t faces = M.FaceCount();
  const int32_t edges = M.EdgeCount();

  ReserveInLargePages(M.PointFaceFirst, static_cast<size_t>(points) + 1);
  ReserveInLargePages(M.PointFaces, M.Corners.size());
  if (edges > 0 || !M.EdgesOfCreasesOnly) ReserveInLargePages(M.PointEdgeFirst, static_cast<size_t>(points) + 1);
  if (!M.EdgesOfCreasesOnly) ReserveInLargePages(M.PointEdges, 2 * static_cast<size_t>(edges));
  M.PointFaceFirst.assign(points + 1, 0);
  for (const int32_t p : M.Corners) ++M.PointFaceFirst[p];
  // Per point the number of its faces that are triangles, where the level has any.
  TUnfilledTable<int32_t>& rule = M.SmoothRule;
  if (WithTriangles) {
    rule.assign(static_cast<size_t>(points), 0);
    for (int32_t f = 0; f < faces; ++f) {
      if (M.CornerCount(f) != 3) continue;
      for (const int32_t p : M.FaceCorners(f)) ++rule[p];
    }
  } else {
    rule.resize(static_cast<size_t>(points));
  }
  // Offsets and rules; the points without faces go first, with the first block. The
  // cursor holds per point where its next face goes.
  TUnfilledTable<int32_t>& cursor = M.Cursor;
  cursor.resize(static_cast<size_t>(points));
  TUnfilledTable<int32_t>& order = M.SmoothOrder;
  // One entry more, written and never counted after the last point is done.
  order.resize(static_cast<size_t>(points) + 1);
  int32_t done = 0;
  int32_t total = 0;
  for (int32_t p = 0; p < points; ++p) {
    const int32_t count = M.PointFaceFirst[p];
    M.PointFaceFirst[p] = total;
    cursor[p] = total;
    total += count;
    const bool ownRule = TakesOwnRule(M.Types[p], count == 0, false, count == 0);
    rule[p] = ownRule ? TFlatMesh::kOwnRule : WithTriangles ? rule[p] : 0;
    if (count == 0) order[done++] = p;
  }
  M.PointFaceFirst[points] = total;
  M.PointFaces.resize(M.Corners.size());
  if (Boxes != nullptr) {
    FillPointFaces<true>(M, done, Boxes);
  } else {
    FillPointFaces<false>(M, done, nullptr);
  }
  order.resize(static_cast<size_t>(points));

  if (edges == 0 && M.EdgesOfCreasesOnly) {
    // No crease point keeps an edge: nothing walks them.
    M.PointEdgeFirst.clear();
    M.PointEdges.clear();
  } else {
    M.PointEdgeFirst.assign(points + 1, 0);
    // Where only crease points keep their edges, the others count none.
    const auto keeps = [&M](int32_t P) { return !M.EdgesOfCreasesOnly || M.Types[P] == svCrease; };
    for (const TFlatEdge& e : M.Edges) {
      M.PointEdgeFirst[e.Start] += keeps(e.Start);
      M.PointEdgeFirst[e.End] += keeps(e.End);
    }
    OffsetsFromCounts(M.PointEdgeFirst, cursor);
    M.PointEdges.resize(static_cast<size_t>(M.PointEdgeFirst.back()));
    for (int32_t e = 0; e < edges; ++e) {
      if (keeps(M.Edges[e].Start)) M.PointEdges[cursor[M.Edges[e].Start]++] = e;
      if (keeps(M.Edges[e].End)) M.PointEdges[cursor[M.Edges[e].End]++] = e;
    }
  }
  // The finest level is made afresh by each rebuild that needs it, and is the largest: its
  // room goes back rather than staying beside the smoothed points.
  if (M.EdgesOfCreasesOnly) TUnfilledTable<int32_t>().swap(cursor);
}

}  // namespace

void* AllocateTableRoom(size_t Bytes) {
  if (Bytes < kLargeTableBytes) return ::operator new(Bytes);
  // Whole large pages where that adds at most a quarter to the table (its last page is
  // then faulted in whole at its first write); otherwise its tail stays in small pages.
  constexpr size_t kLargePage = size_t{1} << 21;
  const size_t rounded = (Bytes + kLargePage - 1) & ~(kLargePage - 1);
  const size_t size = rounded - Bytes <= Bytes / 4 ? rounded : Bytes;
  void* room = nullptr;
  if (posix_memalign(&room, kLargePage, size) != 0) throw std::bad_alloc();
  AdviseLargePages(room, size);
  return room;
}

void ReleaseTableRoom(void* Room, size_t Bytes) noexcept {
  if (Bytes < kLargeTableBytes) {
    ::operator delete(Room);
    return;
  }
  std::free(Room);
}

void AdviseLargePages(const void* Data, size_t Bytes) {
  constexpr uintptr_t kLargePage = uintptr_t{1} << 21;
  const auto from = (reinterpret_cast<uintptr_t>(Data) + kLargePage - 1) & ~(kLargePage - 1);
  const auto to = (reinterpret_cast<uintptr_t>(Data) + Bytes) & ~(kLargePage - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void TFlatMesh::Clear() {
  for (auto* table : {&ControlFaceFirst, &ControlList, &InteriorFirst, &InteriorList, &PiecesFirst, &Pieces,
                      &PointEdgeFirst, &EdgeFaceCounts, &SmoothBlockEnd}) {
    table->clear();
  }
  for (auto* table :
       {&FaceFirst, &Corners, &Sides, &PointFaceFirst, &PointFaces, &PointEdges, &SmoothRule, &SmoothOrder}) {
    table->clear();
  }
  Coordinates.clear();
  Types.clear();
  Edges.clear();
  Curves.clear();
  Halves.clear();
  EdgesOfCreasesOnly = false;
}

void NumberNewPoints(const TFlatMesh& S, TNavoSubdivisionMode Mode, TNewPointNumbers& Numbers) {
  const bool quadTriangle = Mode == fmQuadTriangle;
  Numbers.EdgePoints.assign(S.EdgeCount(), -1);
  int32_t next = S.PointCount();
  for (const int32_t e : S.InteriorList) Numbers.EdgePoints[e] = next++;
  for (const int32_t e : S.ControlList) Numbers.EdgePoints[e] = next++;
  Numbers.FacePoints.assign(S.FaceCount(), -1);
  for (int32_t f = 0; f < S.FaceCount(); ++f) {
    if (!(quadTriangle && S.CornerCount(f) <= 3)) Numbers.FacePoints[f] = next++;
  }
  Numbers.Count = next;
  Numbers.EdgeEnds.clear();
}

void NumberEdgeEnds(const TFlatMesh& S, TNewPointNumbers& Numbers) {
  const int32_t edges = S.EdgeCount();
  const int32_t first = S.PointCount();
  std::vector<std::array<int32_t, 2>>& ends = Numbers.EdgeEnds;
  ends.assign(static_cast<size_t>(edges), {-1, -1});
  for (int32_t e = 0; e < edges; ++e) {
    const int32_t k = Numbers.EdgePoints[e] - first;
    if (k < 0 || k >= edges || ends[k][0] >= 0) {
      ends.clear();
      return;
    }
    ends[k] = {S.Edges[e].Start, S.Edges[e].End};
  }
}

void PlaceNewPositions(const TFlatMesh& S, const TNewPointNumbers& Numbers, const TNavoRefinementOptions& Options,
                       TCoordinateTable& Coordinates, TNavoVertexType* Types) {
  Coordinates.resize(Numbers.Count);
  std::copy(S.Coordinates.begin(), S.Coordinates.end(), Coordinates.begin());
  if (Types != nullptr) std::copy(S.Types.begin(), S.Types.end(), Types);
  const bool edgePointsInOrder = Numbers.EdgeEnds.size() == static_cast<size_t>(S.EdgeCount());
  if (Options.WideSmoothing && WideSmoothingAvailable()) {
    PlaceNewPositionsWide(S, Numbers, Coordinates.data(), Types);
    return;
  }
  if (edgePointsInOrder) {
    const T3DCoordinate* from = S.Coordinates.data();
    T3DCoordinate* to = Coordinates.data() + S.PointCount();
    for (const auto& [start, end] : Numbers.EdgeEnds) *to++ = EdgeMidpoint(from[start], from[end]);
    if (Types != nullptr) {
      for (int32_t e = 0; e < S.EdgeCount(); ++e) Types[Numbers.EdgePoints[e]] = EdgePointType(S.Edges[e]);
    }
  } else {
    for (int32_t e = 0; e < S.EdgeCount(); ++e) {
      const int32_t p = Numbers.EdgePoints[e];
      Coordinates[p] = EdgePointBeforeSmoothing(S, e);
      if (Types != nullptr) Types[p] = EdgePointType(S.Edges[e]);
    }
  }
  for (int32_t f = 0; f < S.FaceCount(); ++f) {
    const int32_t p = Numbers.FacePoints[f];
    if (p < 0) continue;
    Coordinates[p] = FacePointOf(S, f);
    if (Types != nullptr) Types[p] = svRegular;
  }
}

void PlaceNewPoints(const TFlatMesh& S, const TNewPointNumbers& Numbers, const TNavoRefinementOptions& Options,
                    TCoordinateTable& Coordinates, TUnfilledTable<TNavoVertexType>& Types) {
  ReserveInLargePages(Coordinates, static_cast<size_t>(Numbers.Count));
  Types.resize(Numbers.Count);
  PlaceNewPositions(S, Numbers, Options, Coordinates, Types.data());
}

namespace {

void RefineIntoTables(const TFlatMesh& Source, TNavoSubdivisionMode Mode, const TNewPointNumbers& Numbers,
                      const TNavoRefinementOptions& Options, TFlatMesh& Result, TControlFacePoints* Boxes) {
  const bool finest = Boxes != nullptr;
  // A quadrilateral makes 4 children with 4 sides each, and 4 new interior edges.
  const size_t children = 4 * static_cast<size_t>(Source.FaceCount());
  if (static_cast<int64_t>(children) > Options.MostFacesInTables) throw std::bad_alloc();
  Result.Clear();
  Result.EdgesOfCreasesOnly = finest;
  PlaceNewPoints(Source, Numbers, Options, Result.Coordinates, Result.Types);
  ReserveInLargePages(Result.FaceFirst, children + 1);
  ReserveInLargePages(Result.Corners, 4 * children);
  if (!finest) ReserveInLargePages(Result.Sides, 4 * children);
  const size_t edges = 2 * static_cast<size_t>(Source.EdgeCount()) + children;
  if (!finest) {
    ReserveInLargePages(Result.Edges, edges);
    ReserveInLargePages(Result.EdgeFaceCounts, edges);
  }
  // The halves of the edges on the control lines go to the control list instead.
  if (!finest) ReserveInLargePages(Result.InteriorList, edges - 2 * Source.ControlList.size());
  Result.FaceFirst.push_back(0);
  TTableOutput output(Result, finest);
  RefineLevel(Source, Mode, Numbers, output);
  ReleaseHalves(Source);
  // The closing offsets.
  output.BeginControlFace(Source.ControlFaceCount());
  BuildIncidence(Result, output.MadeTriangles(), Boxes);
}

}  // namespace

void RefineFlatMesh(const TFlatMesh& Source, TNavoSubdivisionMode Mode, const TNewPointNumbers& Numbers,
                    const TNavoRefinementOptions& Options, TFlatMesh& Result) {
  RefineIntoTables(Source, Mode, Numbers, Options, Result, nullptr);
}

void RefineFinestFlatMesh(const TFlatMesh& Source, TNavoSubdivisionMode Mode, const TNewPointNumbers& Numbers,
                          const TNavoRefinementOptions& Options, TFlatMesh& Result, TControlFacePoints& Boxes) {
  RefineIntoTables(Source, Mode, Numbers, Options, Result, &Boxes);
}

// Each face's share is worked out once, and each point adds those of its faces in face
// order, which is the order a walk over the faces adds them in: the same sums without a
// table of sums to clear and scatter into. The faces go block by block, and after each
// block the points whose faces are then all done (the level's smooth rules and order,
// found with its incidence).
void SmoothFlatMeshInto(const TFlatMesh& Mesh, const TCoordinateTable& Before, const TNavoRefinementOptions& Options,
                        std::vector<TFaceShare>& Room, TCoordinateTable& Result) {
  const int32_t points = Mesh.PointCount();
  const int32_t faceCount = Mesh.FaceCount();
  Result.resize(points);
  // The room of two blocks' shares, kept for the next smoothing; zeroed once, so that a
  // four-lane read past a block's last share reads a number.
  Room.resize(2 * static_cast<size_t>(TShareWindow::kRoom));
  TShareWindow window(Mesh, Before.data(), Room.data());
  if (Options.WideSmoothing && WideSmoothingAvailable()) {
    SmoothBlocksWide(Mesh, Before.data(), window, Result.data());
    return;
  }
  const T3DCoordinate* coordinates = Before.data();
  const int32_t* faceFirst = Mesh.FaceFirst.data();
  const int32_t* allCorners = Mesh.Corners.data();
  const TFlatMeshForm form{Mesh, coordinates};
  const int32_t* order = Mesh.SmoothOrder.data();
  const int32_t* rules = Mesh.SmoothRule.data();
  T3DCoordinate* smoothed = Result.data();
  int32_t next = 0;
  int32_t f = 0;
  int32_t block = 0;
  for (const int32_t groupEnd : Mesh.SmoothBlockEnd) {
    window.BeginBlock(block++);
    const int32_t blockEnd = std::min(faceCount, f + TFlatMesh::kShareBlock);
    for (; f < blockEnd; ++f) {
      *window.Slot(f) = FaceShareOf(allCorners + faceFirst[f], faceFirst[f + 1] - faceFirst[f], coordinates);
    }
    for (; next < groupEnd; ++next) {
      const int32_t p = order[next];
      smoothed[p] = SmoothedPoint(form, window, rules[p], p);
    }
  }
}

void SmoothFlatMesh(TFlatMesh& Mesh, bool CalculationMesh, const TNavoRefinementOptions& Options,
                    std::vector<TFaceShare>& Room) {
  if (CalculationMesh) return;
  SmoothFlatMeshInto(Mesh, Mesh.Coordinates, Options, Room, Mesh.Smoothed);
  Mesh.Coordinates.swap(Mesh.Smoothed);
}

void LimitFlatMesh(const TFlatMesh& Mesh, TCoordinateTable& Result) {
  const TFlatMeshForm form{Mesh, Mesh.Coordinates.data()};
  const int32_t points = Mesh.PointCount();
  Result.resize(points);
  // Each point reads the corners of its faces, which lie all over the level: ask for
  // the faces' places a little ahead, and for their corners once those are known.
  constexpr size_t kAhead = 16;
  const size_t incidences = Mesh.PointFaces.size();
  for (int32_t p = 0; p < points; ++p) {
    const auto first = static_cast<size_t>(Mesh.PointFaceFirst[p]);
    for (size_t k = first + kAhead; k < first + kAhead + 4 && k + kAhead < incidences; ++k) {
      __builtin_prefetch(&Mesh.FaceFirst[Mesh.PointFaces[k + kAhead]]);
      __builtin_prefetch(&Mesh.Corners[Mesh.FaceFirst[Mesh.PointFaces[k]]]);
    }
    Result[p] = LimitPosition(form, p);
  }
}

void ForgetHalves(const TFlatMesh& Mesh) { Mesh.Halves.assign(Mesh.Edges.size(), {-1, -1}); }

void ReleaseHalves(const TFlatMesh& Mesh) { std::vector<std::array<int32_t, 2>>().swap(Mesh.Halves); }

}  // namespace navo
