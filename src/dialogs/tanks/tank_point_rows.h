// The tank windows' point grids, without widgets: a header row, then a numbered row per
// point with a column per coordinate. A row past the points shows nothing and takes
// nothing typed.
#pragma once

#include <cstdint>

#include "controls/grid_cell.h"
#include "geometry/coordinates.h"  // TNavoPlaneType
#include "platform/value_types.h"
#include "tanks/sounding_pipe.h"

namespace navo {

// A sounding pipe's points and whether the pipe bends at each. Only a pipe entered by hand
// is typed into.
enum class TNavoSoundingPipeColumn : int32_t { Number, X, Y, Z, Knuckle, Count };
TNavoGridCell SoundingPipeCell(TNavoSoundingPipeColumn Column, int32_t Row, const TNavoSoundingPipePoint* Point,
                               bool Manual);

// The crease points of an external tank's mesh.
enum class TNavoMeshPointColumn : int32_t { Number, X, Y, Z, Count };
TNavoGridCell MeshPointCell(TNavoMeshPointColumn Column, int32_t Row, const T3DCoordinate* Point);

// An extrusion curve's points as X and Y within its plane, headed by the model axes the
// plane lies along; points count from 0.
enum class TNavoExtrusionCurveColumn : int32_t { Number, PlaneX, PlaneY, Count };
TNavoGridCell ExtrusionCurveCell(TNavoExtrusionCurveColumn Column, int32_t Row, const T3DCoordinate* Point,
                                 TNavoPlaneType Plane);

// The outline of a tank's overflow.
enum class TNavoOverflowColumn : int32_t { Number, X, Y, Count };
TNavoGridCell OverflowCell(TNavoOverflowColumn Column, int32_t Row, const T2DCoordinate* Point);

// The coordinate of Point that Column holds and the user types into; null for a column
// that holds none.
float* EditedCoordinate(T3DCoordinate& Point, TNavoSoundingPipeColumn Column);
float* EditedCoordinate(T3DCoordinate& Point, TNavoMeshPointColumn Column);
float* EditedCoordinate(T3DCoordinate& Point, TNavoExtrusionCurveColumn Column);
float* EditedCoordinate(T2DCoordinate& Point, TNavoOverflowColumn Column);

}  // namespace navo
