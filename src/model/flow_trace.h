// The triangle mesh a flow line runs on and the tracing itself: from the first hit of a
// ray, the free-stream direction (−x) projected onto the surface is followed from
// triangle to triangle until the line leaves the mesh or no step moves it on.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

class TNavoSubdivisionSurface;

class TNavoFlowMesh {
 public:
  // Steps a trace takes at most.
  static constexpr int32_t kMaxSteps = 5001;

  // Adds a point with its surface normal; its flow direction is the unit tangential part
  // of the free stream (zero where the surface faces the stream head on). A Sharp point
  // (on a crease) has no one normal: in each triangle it takes the triangle's own. Key
  // identifies the point: a point added again under the same key is found, not duplicated.
  int32_t AddPoint(const void* Key, const T3DCoordinate& Coordinate, const T3DCoordinate& Normal, bool Sharp = false);
  // Adds the fan triangles (P0, Pk−1, Pk) of a face given by point indices.
  void AddFace(std::span<const int32_t> Points);
  int32_t NumberOfPoints() const { return static_cast<int32_t>(FPoints.size()); }
  // The flow direction at Point as the triangle Triangle (−1 for none) sees it.
  T3DCoordinate FlowDirection(int32_t Point, int32_t Triangle = -1) const;

  // The traced line from the hit of the segment RayStart–RayEnd nearest its start; empty
  // when the segment misses the mesh. Consecutive points are distinct.
  std::vector<T3DCoordinate> Trace(const T3DCoordinate& RayStart, const T3DCoordinate& RayEnd);

 private:
  struct TPointData {
    T3DCoordinate Coord;
    T3DCoordinate FlowDir;
    bool Sharp;
    std::vector<int32_t> Triangles;
  };
  struct TTriangle {
    int32_t P[3];
    T3DPlane Plane;
    bool Valid;
    bool Processed;
  };
  struct TEdge {
    int32_t A = -1, B = -1;
    bool Is(int32_t P, int32_t Q) const { return (A == P && B == Q) || (A == Q && B == P); }
  };
  struct TStep {
    T3DCoordinate Position;
    T3DCoordinate Direction;
    TEdge Edge;
    int32_t Next = -1;
  };

  // The first hit of the ray: triangle and point; false when it misses.
  bool FirstHit(const T3DCoordinate& RayStart, const T3DCoordinate& RayEnd, int32_t& Triangle,
                T3DCoordinate& Hit) const;
  // The flow direction at P inside Triangle, blended from its corners.
  T3DCoordinate BlendedDirection(int32_t Triangle, const T3DCoordinate& P) const;
  // One step across Triangle from Position along Direction, entering over Entry; false
  // when no edge is crossed ahead.
  bool Step(int32_t Triangle, const T3DCoordinate& Position, const T3DCoordinate& Direction, const TEdge& Entry,
            TStep& Result) const;
  // For a position on a corner of Triangle where Step finds no way on (the stream leaves
  // the triangle at once, or runs along an edge): the step from another triangle at that
  // corner that moves the line on; false when none does.
  bool StepFromCorner(int32_t Triangle, const T3DCoordinate& Position, const T3DCoordinate& Direction,
                      TStep& Result) const;
  // The triangle other than Triangle that uses both ends of Edge; −1 on the boundary.
  int32_t Neighbour(int32_t Triangle, const TEdge& Edge) const;

  std::vector<TPointData> FPoints;
  std::vector<TTriangle> FTriangles;
  std::unordered_map<const void*, int32_t> FIndex;
};

// The flow mesh of the hull below Draft: the subdivided faces of the layers used in
// hydrostatics whose control face reaches down to Draft and that have a point at or
// below it; the modelled side only.
TNavoFlowMesh FlowMeshOfHull(TNavoSubdivisionSurface& Surface, float Draft);

// Cuts the end of a traced line at the draft: points beyond the first crossing upward
// are removed and the last one is moved onto z = Draft. A line that starts above the
// draft keeps its first point only.
void CutAtDraft(std::vector<T3DCoordinate>& Points, float Draft);

}  // namespace navo
