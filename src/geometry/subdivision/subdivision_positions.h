// What the surface keeps of a refinement made in tables so that moving control points
// needs no new topology: every level before the last as tables, with the numbering of
// each step, and the working room of the last step. Replaying the steps on the tables
// puts every refined point where a whole rebuild would, to the bit, because it runs the
// same rules in the same order. The last level is replayed in tables as well and its
// results go to the table the linked points keep their positions in, so that a move
// walks arrays rather than objects and needs no new memory once the room has been used.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/value_types.h"
#include "geometry/subdivision/subdivision_averaging.h"
#include "geometry/subdivision/subdivision_flat_changes.h"
#include "geometry/subdivision/subdivision_flat_mesh.h"
#include "geometry/subdivision/subdivision_stencils.h"

namespace navo {

// Working storage of making the last level into linked elements, kept from one rebuild
// to the next like the element pools, so that a rebuild does not fault in fresh pages
// for it.
struct TRefinementScratch {
  TUnfilledTable<TNavoVertexType> Types;
  std::vector<TNavoSubdivisionEdge*> EdgeAt;
  std::vector<TNavosubdivisionPoint*> Made;
  std::vector<int32_t> MadeIndex;
  TSmoothingSums Sums;
  std::vector<T3DCoordinate> Averaged;
};

struct TPositionsPath {
  // Levels[0] is the level the tables were read from (the control net when Valid), the
  // last in use the one the linked elements were made from. The desired level is at
  // most 4, so at most four levels come before the last.
  static constexpr int32_t kMostLevels = 4;
  std::array<TFlatMesh, kMostLevels> Levels;
  std::array<TNewPointNumbers, kMostLevels> Numbers;
  int32_t LevelCount = 0;
  // True when Levels[0] is the control net and every later level came from the tables:
  // only then can positions alone be replayed.
  bool Valid = false;
  // The level of the linked elements in tables too, made on the first move after a
  // build (a build that is never followed by a move does not pay for it). Its points
  // on the limit surface go straight to the table the linked points read.
  TFlatMesh Last;
  bool LastMade = false;
  // Per control face each point of its faces in Last once (for its box).
  TControlFacePoints Boxes;
  // Set when the last replay went through to the end: every table then holds its
  // positions, so the next one may work out only the points that moved. What the last
  // replay was asked for: a calculation mesh, the limit.
  bool Replayed = false;
  bool ReplayedCalculation = false;
  bool ReplayedLimit = false;
  // Set when the last pass went through the stencils (and so left the levels before the
  // last as they were): the net's table and ControlPositions hold what it placed.
  bool PlacedByStencils = false;
  // Made on the first move of many points after the tables, and dropped with them.
  TPositionStencils Stencils;
  std::vector<T3DCoordinate> ControlPositions;
  std::vector<std::array<T3DCoordinate, 2>> ControlFaceBoxes;
  TChangedPointsWork Work;
  TNumberSet Changed, LimitWork, ControlFaces;
  // Working storage, kept with the tables: the linked elements' making, and the room of
  // the smoothing walk's face shares.
  TRefinementScratch Scratch;
  std::vector<TFaceShare> ShareRoom;
};

}  // namespace navo
