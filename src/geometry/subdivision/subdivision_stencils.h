// Every refined point as one weighted sum of control points: the rules of all the steps
// of a refinement in tables (new points, smoothing, the limit) multiplied out, once for a
// topology, so that moving many control points costs one pass over the refined points
// instead of a replay of every level. The weights are found by applying each rule to unit
// positions, so they are the rules' own; the sums differ from a replay only in rounding
// (a replay rounds to floats after every level), so a surface placed from stencils is not
// the same to the bit as one built afresh, and a net is placed from them only where it
// is large enough for the difference in time to matter.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/value_types.h"
#include "geometry/subdivision/subdivision_flat_changes.h"
#include "geometry/subdivision/unfilled_table.h"

namespace navo {

class TNavoWorkerPool;
struct TPositionsPath;

// The points are kept in runs of this many, each run made and applied by one thread:
// a run's rows need not be joined to the others', so no table is ever copied whole.
constexpr int32_t kStencilRunShift = 12;
constexpr int32_t kStencilRun = 1 << kStencilRunShift;

// The sums of one run of refined points: per point i of the run, from First[i] to
// First[i + 1], its control points, and from WeightFirst[i] on as many weights (points
// of the same weights share them). The control points' numbers are kept in two bytes
// where there are few enough (ShortIndex, Index then empty): a pass reads the whole
// table, so its size is its time.
// Where that is smaller, a run keeps shapes instead (First, WeightFirst and the numbers
// then empty): in a regular part of a net many points read control points at the same
// distances in number from their first, with the same weights. Shape s reads its point's
// first control point plus Offset[k] for k from ShapeFirst[s] to ShapeFirst[s + 1], with
// the weights from ShapeWeightFirst[s]. A pass goes shape by shape: point PlacedPoint[j]
// at place j (and Place[i] is point i's place); shape s's points are at the places from
// ShapePlaceFirst[s], first those in bundles of kStencilBundle whose first control points
// follow each other in number (BundleBase[b] and on, for bundles b from
// ShapeBundleFirst[s] to ShapeBundleFirst[s + 1]), then those alone, whose first control
// points are in AloneBase, in their order.
constexpr int32_t kStencilBundle = 8;

struct TStencilRun {
  std::vector<int32_t> First{0};
  std::vector<int32_t> Index;
  std::vector<uint16_t> ShortIndex;
  std::vector<int32_t> WeightFirst;
  std::vector<float> Weight;
  std::vector<int32_t> ShapeFirst;
  std::vector<int32_t> ShapeWeightFirst;
  std::vector<uint16_t> Offset;
  std::vector<uint16_t> PlacedPoint;
  std::vector<uint16_t> Place;
  std::vector<int32_t> ShapePlaceFirst;
  std::vector<int32_t> ShapeBundleFirst;
  std::vector<int32_t> BundleBase;
  std::vector<int32_t> AloneBase;

  int32_t PointCount() const {
    return static_cast<int32_t>(PlacedPoint.empty() ? First.size() - 1 : PlacedPoint.size());
  }
  bool HasShapes() const { return !PlacedPoint.empty(); }
  // Where a run keeps shapes: point I's shape and first control point.
  void ShapeOf(int32_t I, int32_t& Shape, int32_t& Base) const;
};

struct TPositionStencils {
  TPositionStencils();
  ~TPositionStencils();
  TPositionStencils(const TPositionStencils&) = delete;
  TPositionStencils& operator=(const TPositionStencils&) = delete;

  // Run r holds refined points r * kStencilRun onwards.
  std::vector<TStencilRun> Runs;
  int32_t PointCount = 0;
  // Per control point, from UsersFirst[c] to UsersFirst[c + 1], the refined points whose
  // sums hold it: made on the first move of a few points after a pass.
  std::vector<int32_t> UsersFirst;
  std::vector<int32_t> Users;
  // What they were made for: a calculation mesh (no smoothing), the limit.
  bool Made = false;
  bool Calculation = false;
  bool Limit = false;
  // The control points as four floats each (X, Y, Z, 0), gathered for each pass, and
  // as all their X, then all Y, then all Z, for the bundles.
  std::vector<float> Control;
  std::vector<float> ControlLanes;
  // Threads kept for the passes, made with the first; as many as ThreadsWanted (the
  // surface's options), 0 for one per processor this process may run on.
  std::unique_ptr<TNavoWorkerPool> Workers;
  unsigned ThreadsWanted = 0;

  void Clear();
  // The memory the sums hold (not the users of each control point), in bytes.
  size_t SumBytes() const;
  // The memory the users of the control points hold, in bytes.
  size_t UserBytes() const;
};

// Makes Stencils for the levels of Path as they stand (the positions do not matter): the
// last level's points from the control net, smoothed unless CalculationMesh, on the limit
// when Limit. Path must hold every level in tables, the last one made.
void MakePositionStencils(const TPositionsPath& Path, bool CalculationMesh, bool Limit, TPositionStencils& Stencils);

// Every refined point from Control (the control points' positions, in the net's order)
// into Result, which holds room for them all; then Then(Piece, Worker) for Piece 0 ..
// ThenPieces - 1, on the same threads, once every point is in. Each point is summed in
// a fixed order, so the result is the same whichever thread works it out.
void ApplyPositionStencils(TPositionStencils& Stencils, const std::vector<T3DCoordinate>& Control,
                           TCoordinateTable& Result, size_t ThenPieces = 0,
                           const std::function<void(size_t, unsigned)>& Then = {});

// Work(Run, Worker) for Run 0 .. Runs - 1 on the stencils' threads (the calling thread
// does it all where there is one run or no thread can start).
void RunOnStencilThreads(TPositionStencils& Stencils, size_t Runs, const std::function<void(size_t, unsigned)>& Work);

// The refined points whose sums hold a control point listed in Moved, worked out again
// from Control as ApplyPositionStencils would (the others keep what the last pass left);
// Points then lists them. The stencils must have been applied once.
void ApplyStencilsOfMoved(TPositionStencils& Stencils, const std::vector<int32_t>& Moved,
                          const std::vector<T3DCoordinate>& Control, TNumberSet& Points, TCoordinateTable& Result);

}  // namespace navo
