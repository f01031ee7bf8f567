// A level of the subdivided mesh as plain tables of numbers. The levels before the last
// one are only a step on the way: refining them in tables rather than as linked
// elements saves making and releasing several hundred thousand objects, and reads
// memory front to back. The tables keep every order the linked elements keep
// (lists, corners, the faces and edges around a point), so the last level, made into
// elements, is the same to the bit as one refined element by element.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/value_types.h"
#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_base.h"
#include "geometry/subdivision/subdivision_refinement_options.h"
#include "geometry/subdivision/unfilled_table.h"

namespace navo {

// An edge of a level in tables: its ends as made and its flags. The control curve it
// carries and the halves the next step makes of it are tables of their own, which the
// finest level, never refined further and never carrying curves, does without.
struct TFlatEdge {
  int32_t Start;
  int32_t End;
  uint8_t Flags;
};

// A face's share of the smooth rule for each corner: FaceShareWeight times its corner
// sum.
struct TFaceShare {
  double X, Y, Z;
};

// The most corners a face refined in tables may have (its spokes are kept on the stack).
constexpr int32_t kMostCorners = 16;

struct TFlatMesh {
  static constexpr uint8_t kCrease = 1;
  static constexpr uint8_t kControl = 2;

  // Points in the order of the surface's list (of the finest level, its smoothed points,
  // kept only where the limit reads them).
  TCoordinateTable Coordinates;
  TUnfilledTable<TNavoVertexType> Types;
  // Faces control face by control face, each one's children in order; a face's corners
  // and sides (side k joins corner k and k + 1) start at FaceFirst[f].
  std::vector<int32_t> ControlFaceFirst;   // one more than there are control faces
  TUnfilledTable<int32_t> FaceFirst;       // one more than there are faces
  TUnfilledTable<int32_t> Corners;
  TUnfilledTable<int32_t> Sides;
  TUnfilledTable<TFlatEdge> Edges;
  // Per edge the control curve it carries; empty while no edge carries one.
  std::vector<TNavoSubdivisionControlCurve*> Curves;
  // Per edge the halves a step makes of it, at its start and at its end, -1 until made:
  // filled afresh by each step that refines the level, and given back by a step into
  // tables when it is done (the level is kept for long, its halves are not read again).
  mutable std::vector<std::array<int32_t, 2>> Halves;
  // The lists the edges stand in: the surface's edges on the lines of the control net,
  // and per control face its interior edges and the pieces of its border it lists.
  std::vector<int32_t> ControlList;
  std::vector<int32_t> InteriorFirst;  // per control face, one more
  std::vector<int32_t> InteriorList;
  std::vector<int32_t> PiecesFirst;  // per control face, one more
  std::vector<int32_t> Pieces;
  // What meets each point, in the order the refinement joined them (only for levels the
  // tables refined themselves), and the number of faces of each edge. The finest level
  // keeps only the edges of crease points, and lists them only for those
  // (EdgesOfCreasesOnly): only their rules walk edges, and every edge of a refined level
  // is a side of a face, so the far ends of a point's edges are corners of its faces
  // anyway. Without crease points the finest level has no edges, nor offsets of them.
  TUnfilledTable<int32_t> PointFaceFirst;
  TUnfilledTable<int32_t> PointFaces;
  std::vector<int32_t> PointEdgeFirst;
  TUnfilledTable<int32_t> PointEdges;
  // Per edge its faces; the level read from the surface drops them once a step into
  // tables has read them (ReleaseEdgeFaceCounts), since only such a step reads them.
  std::vector<int32_t> EdgeFaceCounts;
  bool EdgesOfCreasesOnly = false;
  // Working room of the step that made the level, kept with it for the next rebuild
  // (the finest level gives its room back once its lists are made).
  TUnfilledTable<int32_t> Cursor;
  TCoordinateTable Smoothed;
  // Per face its share, written only for the faces a replay of moved points reads (the
  // smoothing of the whole level keeps the shares of two blocks of faces at a time, see
  // TShareWindow): only the pages those faces lie in are ever touched.
  TUnfilledTable<TFaceShare> Shares;
  // Per point what the smooth rule needs of the topology, found with the level's
  // incidence: the number of its faces that are triangles, or kOwnRule where the point
  // takes its own rule. Moving points leaves it as it is.
  static constexpr int32_t kOwnRule = -1;
  TUnfilledTable<int32_t> SmoothRule;
  // The order the smoothing visits the points in, found with SmoothRule: grouped by the
  // block of faces their last face lies in (kShareBlock faces to a block), each group in
  // the order of the points' last faces. The shares of a block are worked out just
  // before its group reads them, while they are still in the cache, and kept until the
  // group of the next block is done; in list order the old points, the edge points and
  // the face points would each sweep the shares of the whole level, and each share would
  // come from memory several times. SmoothBlockEnd[b] is where block b's group ends in
  // SmoothOrder.
  static constexpr int32_t kShareBlock = 4096;
  TUnfilledTable<int32_t> SmoothOrder;
  std::vector<int32_t> SmoothBlockEnd;

  // Counted by the types: the finest level keeps no coordinates of its own without the
  // limit.
  int32_t PointCount() const { return static_cast<int32_t>(Types.size()); }
  int32_t FaceCount() const { return static_cast<int32_t>(FaceFirst.size()) - 1; }
  int32_t EdgeCount() const { return static_cast<int32_t>(Edges.size()); }
  int32_t ControlFaceCount() const { return static_cast<int32_t>(ControlFaceFirst.size()) - 1; }
  int32_t CornerCount(int32_t F) const { return FaceFirst[F + 1] - FaceFirst[F]; }
  std::span<const int32_t> FaceCorners(int32_t F) const {
    return {Corners.data() + FaceFirst[F], static_cast<size_t>(CornerCount(F))};
  }
  std::span<const int32_t> PointFacesOf(int32_t P) const {
    return {PointFaces.data() + PointFaceFirst[P], static_cast<size_t>(PointFaceFirst[P + 1] - PointFaceFirst[P])};
  }
  TNavoSubdivisionControlCurve* CurveOf(int32_t E) const { return Curves.empty() ? nullptr : Curves[E]; }
  // True when point P has no edges (asked of the faces where only crease points keep
  // their edges: a refined level's edges are all sides of faces).
  bool HasNoEdges(int32_t P) const {
    if (EdgesOfCreasesOnly) return PointFaceFirst[P + 1] == PointFaceFirst[P];
    return PointEdgeFirst[P + 1] == PointEdgeFirst[P];
  }
  std::span<const int32_t> PointEdgesOf(int32_t P) const {
    if (PointEdgeFirst.empty()) return {};
    return {PointEdges.data() + PointEdgeFirst[P], static_cast<size_t>(PointEdgeFirst[P + 1] - PointEdgeFirst[P])};
  }
  // A new edge from A to B, its curve listed only once some edge carries one.
  int32_t AddEdge(int32_t A, int32_t B, uint8_t Flags, TNavoSubdivisionControlCurve* Curve) {
    if (Curve != nullptr && Curves.empty()) Curves.assign(Edges.size(), nullptr);
    if (!Curves.empty()) Curves.push_back(Curve);
    Edges.push_back(TFlatEdge{A, B, Flags});
    return EdgeCount() - 1;
  }
  // Empties every table, keeping its room.
  void Clear();
  // Gives back the room of the edges' face counts: for the level read from the surface
  // once the next level or the finest one has been made from it in tables. Refining it
  // into linked elements does not read them; refining it into tables again needs the
  // level read afresh.
  void ReleaseEdgeFaceCounts() { std::vector<int32_t>().swap(EdgeFaceCounts); }
};

// Per control face each point of its faces once, in the order its faces and their
// corners first meet it: the points its box grows over.
struct TControlFacePoints {
  std::vector<int32_t> First;  // per control face, one more
  TUnfilledTable<int32_t> Points;
};

// Asks the system to back the whole pages inside [Data, Data + Bytes) with large pages
// when it has them: a level of a large net is then faulted in a few hundred pages rather
// than tens of thousands. Only advice; call it before the memory is first written.
void AdviseLargePages(const void* Data, size_t Bytes);

// Room for N entries in Table, in large pages where the room is new. N must be what the
// table will hold, not a bound: a large page is faulted in whole at its first write, so
// room asked and never filled would be resident all the same.
template <class T, class A>
void ReserveInLargePages(std::vector<T, A>& Table, size_t N) {
  if (N <= Table.capacity()) return;
  Table.reserve(N);
  AdviseLargePages(Table.data(), N * sizeof(T));
}

// The numbers of the next level's points: the old points keep theirs, then come an
// edge point per edge (the interior lists in order, then the control list) and a face
// point per face (none for a triangle in quad-triangle mode).
struct TNewPointNumbers {
  int32_t Count = 0;
  std::vector<int32_t> EdgePoints;
  std::vector<int32_t> FacePoints;
  // The ends of the edges in the order of their new points, which are numbered one after
  // another from the level's point count: placing positions again walks these pairs
  // front to back instead of the level's edges with all they carry. Empty until
  // NumberEdgeEnds; numbering the points again empties it.
  std::vector<std::array<int32_t, 2>> EdgeEnds;
};
void NumberNewPoints(const TFlatMesh& S, TNavoSubdivisionMode Mode, TNewPointNumbers& Numbers);
// Fills the numbers' EdgeEnds for S (left empty where the edge points are not numbered
// one after another).
void NumberEdgeEnds(const TFlatMesh& S, TNewPointNumbers& Numbers);
// The new points' positions before smoothing, by number, and where Types is given (room
// for every point of the next level) their vertex types on the same walk.
void PlaceNewPositions(const TFlatMesh& S, const TNewPointNumbers& Numbers, const TNavoRefinementOptions& Options,
                       TCoordinateTable& Coordinates, TNavoVertexType* Types = nullptr);
// The same and the new points' vertex types.
void PlaceNewPoints(const TFlatMesh& S, const TNewPointNumbers& Numbers, const TNavoRefinementOptions& Options,
                    TCoordinateTable& Coordinates, TUnfilledTable<TNavoVertexType>& Types);

// One subdivision step into tables, with what meets each point and the faces of each
// edge counted. Source must be sound (see the surface's reading of a level into tables).
void RefineFlatMesh(const TFlatMesh& Source, TNavoSubdivisionMode Mode, const TNewPointNumbers& Numbers,
                    const TNavoRefinementOptions& Options, TFlatMesh& Result);
// The same for the finest level, which is only smoothed, projected to the limit and
// boxed, never refined further nor read for its lists: it is made without the sides of
// its faces, the lists of its edges and their curves, and keeps the edges of crease
// points only. Boxes gets each control face's points, found while the points' faces are
// listed.
void RefineFinestFlatMesh(const TFlatMesh& Source, TNavoSubdivisionMode Mode, const TNewPointNumbers& Numbers,
                          const TNavoRefinementOptions& Options, TFlatMesh& Result, TControlFacePoints& Boxes);

// Smooths every point of a level made by RefineFlatMesh, from the positions before. Room
// holds the face shares of the walk, kept by the caller for the next smoothing.
void SmoothFlatMesh(TFlatMesh& Mesh, bool CalculationMesh, const TNavoRefinementOptions& Options,
                    std::vector<TFaceShare>& Room);
// The same from the positions before at Before (not the level's own coordinates) into
// Result, another table; the level's coordinates are neither read nor written.
void SmoothFlatMeshInto(const TFlatMesh& Mesh, const TCoordinateTable& Before, const TNavoRefinementOptions& Options,
                        std::vector<TFaceShare>& Room, TCoordinateTable& Result);
// Every point of a level made by RefineFlatMesh on the limit surface, into Result.
void LimitFlatMesh(const TFlatMesh& Mesh, TCoordinateTable& Result);
// The tables as a mesh form for the shared smoothing rules, with the points at
// Positions (the level's own coordinates, or the same points elsewhere).
struct TFlatMeshForm {
  const TFlatMesh& M;
  const T3DCoordinate* Positions;
  T3DCoordinate Coordinate(int32_t P) const { return Positions[P]; }
  TNavoVertexType Type(int32_t P) const { return M.Types[P]; }
  std::span<const int32_t> Edges(int32_t P) const { return M.PointEdgesOf(P); }
  std::span<const int32_t> Faces(int32_t P) const { return M.PointFacesOf(P); }
  bool Crease(int32_t E) const { return (M.Edges[E].Flags & TFlatMesh::kCrease) != 0; }
  int32_t EdgeFaceCount(int32_t E) const { return M.EdgeFaceCounts[E]; }
  int32_t Other(int32_t E, int32_t P) const { return M.Edges[E].Start == P ? M.Edges[E].End : M.Edges[E].Start; }
  std::span<const int32_t> Corners(int32_t F) const { return M.FaceCorners(F); }
};

// The vertex type of the new point of edge E: a crease point on a crease.
inline TNavoVertexType EdgePointType(const TFlatEdge& E) {
  return (E.Flags & TFlatMesh::kCrease) != 0 ? svCrease : svRegular;
}

// Edge E's new point before smoothing.
inline T3DCoordinate EdgePointBeforeSmoothing(const TFlatMesh& S, int32_t E) {
  return EdgeMidpoint(S.Coordinates[S.Edges[E].Start], S.Coordinates[S.Edges[E].End]);
}

// Face F's new point.
inline T3DCoordinate FacePointOf(const TFlatMesh& S, int32_t F) {
  const auto corners = S.FaceCorners(F);
  if (corners.size() == 4) {
    // The common quadrilateral without the loop: the same sums in the same order, and a
    // quarter, which is exact, for the division.
    const T3DCoordinate& a = S.Coordinates[corners[0]];
    const T3DCoordinate& b = S.Coordinates[corners[1]];
    const T3DCoordinate& c = S.Coordinates[corners[2]];
    const T3DCoordinate& d = S.Coordinates[corners[3]];
    const double x = 0.0 + static_cast<double>(a.X) + b.X + c.X + d.X;
    const double y = 0.0 + static_cast<double>(a.Y) + b.Y + c.Y + d.Y;
    const double z = 0.0 + static_cast<double>(a.Z) + b.Z + c.Z + d.Z;
    return T3DCoordinate{static_cast<float>(x * 0.25), static_cast<float>(y * 0.25), static_cast<float>(z * 0.25)};
  }
  return CornerMean(corners.size(), [&](size_t k) { return S.Coordinates[corners[k]]; });
}

// The share of the face with the N corners listed at Corners, its points at Positions.
inline TFaceShare FaceShareOf(const int32_t* Corners, int32_t N, const T3DCoordinate* Positions) {
  const auto n = static_cast<size_t>(N);
  const double share = FaceShareWeight(n);
  if (N == 4) {
    // The common quadrilateral without the loop: the same sums in the same order.
    const T3DCoordinate& a = Positions[Corners[0]];
    const T3DCoordinate& b = Positions[Corners[1]];
    const T3DCoordinate& c = Positions[Corners[2]];
    const T3DCoordinate& d = Positions[Corners[3]];
    const double x = 0.0 + static_cast<double>(a.X) + b.X + c.X + d.X;
    const double y = 0.0 + static_cast<double>(a.Y) + b.Y + c.Y + d.Y;
    const double z = 0.0 + static_cast<double>(a.Z) + b.Z + c.Z + d.Z;
    return TFaceShare{share * x, share * y, share * z};
  }
  const TAveragingSum sum = CornerSum(n, [&](size_t k) { return Positions[Corners[k]]; });
  return TFaceShare{share * sum.X, share * sum.Y, share * sum.Z};
}

// The shares of the faces of two blocks of a level (kShareBlock faces each, the block
// being smoothed and the one before it), for the smoothing of the whole level: a point's
// faces mostly lie in these, and a share of a face further back is worked out again from
// its corners, which gives the same bits. Each block's room has one entry more, so that
// a share may be written and read as four lanes.
class TShareWindow {
 public:
  static constexpr int32_t kRoom = TFlatMesh::kShareBlock + 1;
  TShareWindow(const TFlatMesh& Mesh, const T3DCoordinate* Positions, TFaceShare* Room)
      : FMesh(Mesh), FPositions(Positions), FRoom(Room) {}
  // Block B's faces go in next (the block two before it is forgotten).
  void BeginBlock(int32_t B) { FFirstKept = std::max(0, B - 1) * TFlatMesh::kShareBlock; }
  // An even block's faces from the room's start, an odd one's kRoom further on: the
  // face's place in two blocks, one more in an odd block.
  TFaceShare* Slot(int32_t F) {
    static_assert((TFlatMesh::kShareBlock & (TFlatMesh::kShareBlock - 1)) == 0);
    const auto f = static_cast<uint32_t>(F);
    return FRoom + (f & (2 * TFlatMesh::kShareBlock - 1)) + ((f / TFlatMesh::kShareBlock) & 1);
  }
  bool Holds(int32_t F) const { return F >= FFirstKept; }
  TFaceShare operator()(int32_t F) {
    if (Holds(F)) return *Slot(F);
    const int32_t first = FMesh.FaceFirst[F];
    return FaceShareOf(FMesh.Corners.data() + first, FMesh.FaceFirst[F + 1] - first, FPositions);
  }

 private:
  const TFlatMesh& FMesh;
  const T3DCoordinate* FPositions;
  TFaceShare* FRoom;
  int32_t FFirstKept = 0;
};

// Point P smoothed: its own rule, or the shares of its faces, ShareOf(face), added in
// face order.
template <class ShareOfFace>
T3DCoordinate SmoothedPoint(const TFlatMeshForm& Form, ShareOfFace&& ShareOf, int32_t Rule, int32_t P) {
  if (Rule == TFlatMesh::kOwnRule) return PointAveraging(Form, P);
  TAveragingSum sum;
  const int32_t* faces = Form.M.PointFaces.data();
  const int32_t end = Form.M.PointFaceFirst[P + 1];
  if (end - Form.M.PointFaceFirst[P] == 4) {
    // The common point of four faces without the loop: the same sums in the same order.
    const TFaceShare a = ShareOf(faces[end - 4]);
    const TFaceShare b = ShareOf(faces[end - 3]);
    const TFaceShare c = ShareOf(faces[end - 2]);
    const TFaceShare d = ShareOf(faces[end - 1]);
    sum.X = 0.0 + a.X + b.X + c.X + d.X;
    sum.Y = 0.0 + a.Y + b.Y + c.Y + d.Y;
    sum.Z = 0.0 + a.Z + b.Z + c.Z + d.Z;
    return SmoothedFromShares(sum, 4, Rule, Form.Positions[P]);
  }
  for (int32_t k = Form.M.PointFaceFirst[P]; k < end; ++k) {
    const TFaceShare share = ShareOf(faces[k]);
    sum.X += share.X;
    sum.Y += share.Y;
    sum.Z += share.Z;
  }
  return SmoothedFromShares(sum, end - Form.M.PointFaceFirst[P], Rule, Form.Positions[P]);
}

// Forgets the halves a step made of the level's edges: each step that refines the level
// starts with it.
void ForgetHalves(const TFlatMesh& Mesh);
// Gives back the room of the halves.
void ReleaseHalves(const TFlatMesh& Mesh);

}  // namespace navo
