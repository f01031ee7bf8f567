// Following moved control points by positions alone: the refined mesh keeps its
// elements and the tables of the levels before the last, and only the coordinates are
// worked out again, by the same rules and in the same order as a whole rebuild.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_positions.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/subdivision/subdivision_surface_positions.h"

namespace navo {
namespace {

// The linked points, edges and faces lie all over memory, so a walk over them asks for
// each this many ahead of its turn: it then waits on memory once per several, not for each.
constexpr size_t kObjectsAhead = 24;

}  // namespace

// True while the control net is the one the tables were read from: the same points
// with the same vertex types, the same edges with the same crease flags and curves.
// Types and flags can be set without a rebuild being asked for; then the tables are
// stale and only a whole rebuild is right.
bool TNavoSubdivisionPositions::PositionsPathHolds() const {
  const std::unique_ptr<TPositionsPath>& path = FSurface.FPositions;
  const size_t refined = FSurface.RefinedPointCount();
  if (path == nullptr || !path->Valid || path->LevelCount < 1 || refined == 0) return false;
  if (!FSurface.FCopiedControlFaces.empty()) return false;
  const auto& controlPoints = FSurface.FControlPoints;
  const auto& controlEdges = FSurface.FControlEdges;
  const auto& controlFaces = FSurface.FControlFaces;
  const TFlatMesh& net = path->Levels[0];
  if (net.PointCount() != FSurface.NumberOfControlPoints() ||
      net.EdgeCount() != static_cast<int32_t>(controlEdges.size()) ||
      net.ControlFaceCount() != static_cast<int32_t>(controlFaces.size())) {
    return false;
  }
  for (int32_t i = 0; i < net.PointCount(); ++i) {
    if (net.Types[i] != controlPoints[i]->VertexType()) return false;
  }
  // Point number i of the tables is the control point now at i: compared as pointers, so
  // that the walk reads no point but through the list.
  auto at = [&controlPoints](int32_t I) -> const TNavosubdivisionPoint* { return controlPoints[I].get(); };
  // The edges, their flags, curves and ends in one pass over the linked edges.
  for (int32_t e = 0; e < net.EdgeCount(); ++e) {
    if (static_cast<size_t>(e) + kObjectsAhead < controlEdges.size()) {
      const auto* ahead = reinterpret_cast<const char*>(controlEdges[static_cast<size_t>(e) + kObjectsAhead].get());
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    const TFlatEdge& edge = net.Edges[e];
    const TNavoSubdivisionControlEdge& control = *controlEdges[e];
    if (((edge.Flags & TFlatMesh::kCrease) != 0) != control.Crease() || net.CurveOf(e) != control.Curve() ||
        control.StartPoint() != at(edge.Start) || control.EndPoint() != at(edge.End)) {
      return false;
    }
  }
  // The faces, corner by corner.
  for (int32_t c = 0; c < net.ControlFaceCount(); ++c) {
    if (static_cast<size_t>(c) + kObjectsAhead < controlFaces.size()) {
      __builtin_prefetch(&controlFaces[static_cast<size_t>(c) + kObjectsAhead]->Points());
    }
    const TNavoSubdivisionControlFace& face = *controlFaces[c];
    const int32_t f = net.ControlFaceFirst[c];
    if (net.ControlFaceFirst[c + 1] != f + 1 || net.CornerCount(f) != face.NumberOfpoints()) return false;
    const auto corners = net.FaceCorners(f);
    for (int32_t k = 0; k < face.NumberOfpoints(); ++k) {
      if (face.GetPoint(k) != at(corners[k])) return false;
    }
  }
  return path->Numbers[path->LevelCount - 1].Count == static_cast<int32_t>(refined) &&
         FSurface.FRefinedCoordinates.size() == refined;
}

namespace {

// Boxes grown four lanes at a time (X, Y, Z and a spare): minps(P, Min) is "P < Min ? P
// : Min" lane by lane, GrowExtents' own comparison, so NaNs and signed zeros come out as
// there. A point is read as four floats, the fourth from the next point, except the
// table's last, which is read alone.
#if defined(__SSE2__)
struct TBoxLanes {
  __m128 Min, Max;
};

inline __m128 PointLanes(const T3DCoordinate* Placed, int32_t Last, int32_t P) {
  if (P < Last) return _mm_loadu_ps(&Placed[P].X);
  return _mm_setr_ps(Placed[P].X, Placed[P].Y, Placed[P].Z, 0.0f);
}

inline void GrowLanes(__m128 P, TBoxLanes& Box) {
  Box.Min = _mm_min_ps(P, Box.Min);
  Box.Max = _mm_max_ps(P, Box.Max);
}

inline void StoreBox(const TBoxLanes& Box, T3DCoordinate& Min, T3DCoordinate& Max) {
  alignas(16) float min[4], max[4];
  _mm_store_ps(min, Box.Min);
  _mm_store_ps(max, Box.Max);
  Min = T3DCoordinate{min[0], min[1], min[2]};
  Max = T3DCoordinate{max[0], max[1], max[2]};
}
#endif

// The boxes of two point lists walked side by side: each box still grows point by point
// in its own list's order, as on its own, but the two chains of comparisons overlap.
// Each box starts at its list's first point.
void TwoBoxes(const int32_t* A, int32_t CountA, const int32_t* B, int32_t CountB, const T3DCoordinate* Placed,
              int32_t PlacedCount, T3DCoordinate& MinA, T3DCoordinate& MaxA, T3DCoordinate& MinB,
              T3DCoordinate& MaxB) {
  const int32_t both = std::min(CountA, CountB);
#if defined(__SSE2__)
  const int32_t last = PlacedCount - 1;
  TBoxLanes a, b;
  a.Min = a.Max = PointLanes(Placed, last, A[0]);
  b.Min = b.Max = PointLanes(Placed, last, B[0]);
  for (int32_t k = 1; k < both; ++k) {
    GrowLanes(PointLanes(Placed, last, A[k]), a);
    GrowLanes(PointLanes(Placed, last, B[k]), b);
  }
  for (int32_t k = both; k < CountA; ++k) GrowLanes(PointLanes(Placed, last, A[k]), a);
  for (int32_t k = both; k < CountB; ++k) GrowLanes(PointLanes(Placed, last, B[k]), b);
  StoreBox(a, MinA, MaxA);
  StoreBox(b, MinB, MaxB);
#else
  MinA = MaxA = Placed[A[0]];
  MinB = MaxB = Placed[B[0]];
  for (int32_t k = 1; k < both; ++k) {
    GrowExtents(Placed[A[k]], MinA, MaxA);
    GrowExtents(Placed[B[k]], MinB, MaxB);
  }
  for (int32_t k = both; k < CountA; ++k) GrowExtents(Placed[A[k]], MinA, MaxA);
  for (int32_t k = both; k < CountB; ++k) GrowExtents(Placed[B[k]], MinB, MaxB);
#endif
}

// The box of a point list, grown point by point in its order from its first point.
void OneBox(const int32_t* A, int32_t Count, const T3DCoordinate* Placed, int32_t PlacedCount, T3DCoordinate& Min,
            T3DCoordinate& Max) {
#if defined(__SSE2__)
  const int32_t last = PlacedCount - 1;
  TBoxLanes box;
  box.Min = box.Max = PointLanes(Placed, last, A[0]);
  for (int32_t k = 1; k < Count; ++k) GrowLanes(PointLanes(Placed, last, A[k]), box);
  StoreBox(box, Min, Max);
#else
  Min = Max = Placed[A[0]];
  for (int32_t k = 1; k < Count; ++k) GrowExtents(Placed[A[k]], Min, Max);
#endif
}

// The boxes of control faces Begin .. End - 1 into Boxes, Boxes[0] the first's, from the
// points of their faces (First and Points as the path's Boxes), two at a time where both
// have points, so that the chains of comparisons of the two overlap; a face without
// points keeps what Boxes held.
void BoxesOfFaces(const int32_t* First, const int32_t* Points, int32_t Begin, int32_t End,
                  const TCoordinateTable& Placed, std::array<T3DCoordinate, 2>* Boxes) {
  const T3DCoordinate* placed = Placed.data();
  const auto count = static_cast<int32_t>(Placed.size());
  auto one = [&](int32_t C) {
    if (First[C] != First[C + 1]) {
      OneBox(Points + First[C], First[C + 1] - First[C], placed, count, Boxes[C - Begin][0], Boxes[C - Begin][1]);
    }
  };
  int32_t c = Begin;
  for (; c + 1 < End; c += 2) {
    if (First[c] != First[c + 1] && First[c + 1] != First[c + 2]) {
      TwoBoxes(Points + First[c], First[c + 1] - First[c], Points + First[c + 1], First[c + 2] - First[c + 1], placed,
               count, Boxes[c - Begin][0], Boxes[c - Begin][1], Boxes[c + 1 - Begin][0], Boxes[c + 1 - Begin][1]);
    } else {
      one(c);
      one(c + 1);
    }
  }
  if (c < End) one(c);
}

}  // namespace

bool TNavoSubdivisionPositions::UpdatePositions() {
  if (!PositionsPathHolds()) return false;
  TPositionsPath& path = *FSurface.FPositions;
  const bool limit = FSurface.FinestOnLimit();
  const bool calculation = FSurface.CalculationMesh;
  // After a pass through the stencils the levels before the last are as the last replay
  // left them: a move of a few points then goes through the stencils as well.
  const bool placedByStencils = path.PlacedByStencils && path.Stencils.Made &&
                                path.Stencils.Calculation == calculation && path.Stencils.Limit == limit;
  const bool few = path.LastMade && (path.Replayed || placedByStencils) && path.ReplayedCalculation == calculation &&
                   path.ReplayedLimit == limit && FewPointsMoved();
  path.Replayed = false;
  path.PlacedByStencils = false;
  const bool stencils = few ? placedByStencils : PositionsFromStencils();
  // Both stencil passes take their threads from the surface's options as they are now.
  path.Stencils.ThreadsWanted = FSurface.FRefinementOptions.StencilThreads;
  if (few && stencils) {
    UpdateMovedPositionsFromStencils();
  } else if (few) {
    UpdateMovedPositions();
  } else if (stencils) {
    UpdatePositionsFromStencils();
  } else {
    UpdateAllPositions();
  }
  FSurface.CalculateSurfaceBoxes();
  FSurface.RebuildControlCurves();
  path.Replayed = !stencils;
  path.PlacedByStencils = stencils;
  path.ReplayedCalculation = calculation;
  path.ReplayedLimit = limit;
  return true;
}

// True when few enough control points moved since the last replay that working out only
// what they move pays; their numbers are then in the path's Changed.
bool TNavoSubdivisionPositions::FewPointsMoved() {
  TPositionsPath& path = *FSurface.FPositions;
  const TFlatMesh& net = path.Levels[0];
  TNumberSet& changed = path.Changed;
  changed.Begin(net.PointCount());
  // Beyond this share of the net, a move touches most of the refined points anyway.
  const size_t most = static_cast<size_t>(net.PointCount()) / 16 + 1;
  for (int32_t i = 0; i < net.PointCount(); ++i) {
    const T3DCoordinate p = FSurface.FControlPoints[i]->Coordinate();
    if (std::memcmp(&p, &net.Coordinates[i], sizeof p) == 0) continue;
    changed.Add(i);
    if (changed.Size() > most) return false;
  }
  return true;
}

// The points that moved and what they move, level by level; the rest stays as the last
// replay left it.
void TNavoSubdivisionPositions::UpdateMovedPositions() {
  TPositionsPath& path = *FSurface.FPositions;
  const bool calculation = FSurface.CalculationMesh;
  TFlatMesh& net = path.Levels[0];
  TNumberSet& changed = path.Changed;
  for (const int32_t i : changed.List()) net.Coordinates[i] = FSurface.FControlPoints[i]->Coordinate();
  const int32_t last = path.LevelCount - 1;
  for (int32_t l = 0; l < last; ++l) {
    TFlatMesh& next = path.Levels[l + 1];
    ReplayChangedPoints(path.Levels[l], path.Numbers[l], next, calculation, next.Coordinates, path.Work, changed);
  }
  TFlatMesh& level = path.Last;
  TCoordinateTable& placed = FSurface.FRefinedCoordinates;
  // Smoothed points go where the limit reads them, or straight to the linked points.
  const bool limit = FSurface.FinestOnLimit();
  ReplayChangedPoints(path.Levels[last], path.Numbers[last], level, calculation, limit ? level.Coordinates : placed,
                      path.Work, changed);
  if (limit) {
    LimitOfChangedPoints(level, placed, changed, path.LimitWork);
  } else if (calculation) {
    for (const int32_t i : changed.List()) placed[i] = level.Coordinates[i];
  }
  BoxesOfControlFacesWith(changed);
}

// The boxes of the control faces that the refined points listed in Moved lie in.
void TNavoSubdivisionPositions::BoxesOfControlFacesWith(const TNumberSet& Moved) {
  TPositionsPath& path = *FSurface.FPositions;
  const TFlatMesh& level = path.Last;
  TNumberSet& controlFaces = path.ControlFaces;
  controlFaces.Begin(level.ControlFaceCount());
  const auto firstFace = level.ControlFaceFirst.begin();
  const auto endFace = level.ControlFaceFirst.end();
  for (const int32_t i : Moved.List()) {
    for (const int32_t f : level.PointFacesOf(i)) {
      controlFaces.Add(static_cast<int32_t>(std::upper_bound(firstFace, endFace, f) - firstFace) - 1);
    }
  }
  for (const int32_t c : controlFaces.List()) BoxOfControlFaceFromTables(c, FSurface.FRefinedCoordinates);
}

// Control face C's box from the points of its faces in the tables: the same points as
// its interior points, so the same box.
void TNavoSubdivisionPositions::BoxOfControlFaceFromTables(int32_t C, const TCoordinateTable& Placed) {
  const TPositionsPath& path = *FSurface.FPositions;
  std::array<T3DCoordinate, 2> box;
  BoxesOfFaces(path.Boxes.First.data(), path.Boxes.Points.data(), C, C + 1, Placed, &box);
  SetControlFaceBoxes(C, C + 1, &box);
}

// Every point replayed from the control net.
void TNavoSubdivisionPositions::UpdateAllPositions() {
  TPositionsPath& path = *FSurface.FPositions;
  const TNavoRefinementOptions& options = FSurface.FRefinementOptions;
  TFlatMesh& net = path.Levels[0];
  for (int32_t i = 0; i < net.PointCount(); ++i) net.Coordinates[i] = FSurface.FControlPoints[i]->Coordinate();
  for (int32_t l = 0; l + 1 < path.LevelCount; ++l) {
    TFlatMesh& next = path.Levels[l + 1];
    // The types are the topology's, unchanged since the tables were made.
    if (path.Numbers[l].EdgeEnds.empty()) NumberEdgeEnds(path.Levels[l], path.Numbers[l]);
    PlaceNewPositions(path.Levels[l], path.Numbers[l], options, next.Coordinates);
    SmoothFlatMesh(next, FSurface.CalculationMesh, options, path.ShareRoom);
  }
  UpdateLastLevelPositions();
}

size_t TNavoSubdivisionPositions::StencilSumBytes() const {
  const std::unique_ptr<TPositionsPath>& path = FSurface.FPositions;
  return path != nullptr && path->Stencils.Made ? path->Stencils.SumBytes() : 0;
}

size_t TNavoSubdivisionPositions::StencilUserBytes() const {
  const std::unique_ptr<TPositionsPath>& path = FSurface.FPositions;
  return path != nullptr && path->Stencils.Made ? path->Stencils.UserBytes() : 0;
}

bool TNavoSubdivisionPositions::PositionsFromStencils() const {
  // One level replayed reads about as much as a pass over its stencils would: they
  // would only add their memory, which for a large net is several times the net's.
  return FSurface.FPositions->LastMade && FSurface.FPositions->LevelCount >= 2 &&
         static_cast<int64_t>(FSurface.RefinedPointCount()) >= FSurface.FRefinementOptions.FewestPointsForStencils;
}

// Every point from the control net in one pass, through the stencils of the topology.
void TNavoSubdivisionPositions::UpdatePositionsFromStencils() {
  TPositionsPath& path = *FSurface.FPositions;
  const bool calculation = FSurface.CalculationMesh;
  TPositionStencils& stencils = path.Stencils;
  const bool limit = FSurface.FinestOnLimit();
  if (!stencils.Made || stencils.Calculation != calculation || stencils.Limit != limit) {
    MakePositionStencils(path, calculation, limit, stencils);
  }
  std::vector<T3DCoordinate>& control = path.ControlPositions;
  const auto& controlPoints = FSurface.FControlPoints;
  control.resize(controlPoints.size());
  // The net's table keeps what was placed, so that the next move finds the points moved.
  TFlatMesh& net = path.Levels[0];
  for (size_t i = 0; i < control.size(); ++i) {
    if (i + kObjectsAhead < control.size()) controlPoints[i + kObjectsAhead]->PrefetchCoordinate();
    net.Coordinates[i] = control[i] = controlPoints[i]->Coordinate();
  }
  // The boxes of the control faces, worked out on the stencils' threads once the points
  // are in: each box grows point by point in its own order, whichever thread works it out.
  const int32_t faces = path.Last.ControlFaceCount();
  path.ControlFaceBoxes.resize(static_cast<size_t>(faces));
  constexpr int32_t kFacesInRun = 256;
  auto boxes = [&path, faces, this](size_t Run, unsigned) {
    const int32_t begin = static_cast<int32_t>(Run) * kFacesInRun;
    BoxesOfFaces(path.Boxes.First.data(), path.Boxes.Points.data(), begin, std::min(faces, begin + kFacesInRun),
                 FSurface.FRefinedCoordinates, path.ControlFaceBoxes.data() + begin);
  };
  ApplyPositionStencils(stencils, control, FSurface.FRefinedCoordinates,
                        static_cast<size_t>((faces + kFacesInRun - 1) / kFacesInRun), boxes);
  SetControlFaceBoxes(0, faces, path.ControlFaceBoxes.data());
}

// The points whose sums hold a moved control point, through the stencils, and the boxes
// of the control faces they lie in.
void TNavoSubdivisionPositions::UpdateMovedPositionsFromStencils() {
  TPositionsPath& path = *FSurface.FPositions;
  TFlatMesh& net = path.Levels[0];
  std::vector<T3DCoordinate>& control = path.ControlPositions;
  const auto& controlPoints = FSurface.FControlPoints;
  for (const int32_t i : path.Changed.List()) net.Coordinates[i] = control[i] = controlPoints[i]->Coordinate();
  TNumberSet& moved = path.LimitWork;
  ApplyStencilsOfMoved(path.Stencils, path.Changed.List(), control, moved, FSurface.FRefinedCoordinates);
  BoxesOfControlFacesWith(moved);
}

// The level of the linked elements, in tables, from the level before it as it stands:
// the same rules in the same order as when its elements were made.
void TNavoSubdivisionPositions::UpdateLastLevelPositions() {
  TPositionsPath& path = *FSurface.FPositions;
  const TNavoRefinementOptions& options = FSurface.FRefinementOptions;
  const bool calculation = FSurface.CalculationMesh;
  const int32_t last = path.LevelCount - 1;
  TFlatMesh& level = path.Last;
  // The positions before smoothing go where a replay of the changed points reads them:
  // the level's coordinates in a calculation mesh, its room for them otherwise.
  TCoordinateTable& before = calculation ? level.Coordinates : level.Smoothed;
  const bool limit = FSurface.FinestOnLimit();
  if (!path.LastMade) {
    try {
      RefineFinestFlatMesh(path.Levels[last], FSurface.FSubdivisionMode, path.Numbers[last], options, level,
                           path.Boxes);
    } catch (...) {
      // What was made of the tables is given back; the linked mesh is untouched.
      level = TFlatMesh{};
      throw;
    }
    path.LastMade = true;
    if (last == 0) path.Levels[0].ReleaseEdgeFaceCounts();
    if (!calculation) before.swap(level.Coordinates);
  } else {
    if (path.Numbers[last].EdgeEnds.empty()) NumberEdgeEnds(path.Levels[last], path.Numbers[last]);
    PlaceNewPositions(path.Levels[last], path.Numbers[last], options, before);
  }
  // The linked points read their positions from this table, which keeps its size.
  TCoordinateTable& placed = FSurface.FRefinedCoordinates;
  if (calculation) {
    std::copy(before.begin(), before.end(), placed.begin());
  } else if (limit) {
    SmoothFlatMeshInto(level, before, options, path.ShareRoom, level.Coordinates);
    LimitFlatMesh(level, placed);
  } else {
    // Straight into the table: only the limit reads the smoothed level as a whole, so
    // without it the level keeps no room for its smoothed points.
    SmoothFlatMeshInto(level, before, options, path.ShareRoom, placed);
    TCoordinateTable().swap(level.Coordinates);
  }
  BoxesOfControlFacesFromTables(placed);
}

// Every control face's box from the points of its faces in the tables, a few hundred
// faces at a time, so that a large net needs no table of all the boxes.
void TNavoSubdivisionPositions::BoxesOfControlFacesFromTables(const TCoordinateTable& Placed) {
  const TPositionsPath& path = *FSurface.FPositions;
  const int32_t faces = path.Last.ControlFaceCount();
  std::array<std::array<T3DCoordinate, 2>, 256> boxes;
  for (int32_t begin = 0; begin < faces; begin += static_cast<int32_t>(boxes.size())) {
    const int32_t end = std::min(faces, begin + static_cast<int32_t>(boxes.size()));
    BoxesOfFaces(path.Boxes.First.data(), path.Boxes.Points.data(), begin, end, Placed, boxes.data());
    SetControlFaceBoxes(begin, end, boxes.data());
  }
}

// Control faces Begin .. End - 1 given their boxes, Boxes[0] the first's, where they have
// points in the tables; the others their boxes from their own points.
void TNavoSubdivisionPositions::SetControlFaceBoxes(int32_t Begin, int32_t End,
                                                  const std::array<T3DCoordinate, 2>* Boxes) {
  const TPositionsPath& path = *FSurface.FPositions;
  for (int32_t c = Begin; c < End; ++c) {
    if (path.Boxes.First[c] == path.Boxes.First[c + 1]) {
      FSurface.FControlFaces[c]->CalcExtents();
    } else {
      FSurface.FControlFaces[c]->SetExtents(Boxes[c - Begin][0], Boxes[c - Begin][1]);
    }
  }
}

}  // namespace navo
