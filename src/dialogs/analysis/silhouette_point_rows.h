// The rows of the wind silhouette window's point grid: one row per point of the active
// item's contour, numbered, with its X and Z coordinates and whether it is a knuckle.
// Row 0 heads the columns.
#pragma once

#include <cstdint>

#include "controls/grid_cell.h"
#include "geometry/coordinates.h"

namespace navo {

enum class TNavoSilhouettePointColumn : int32_t { Number, X, Z, Knuckle, Count };

TNavoGridCell SilhouettePointHeaderCell(TNavoSilhouettePointColumn Column);
// RowNumber: the point's (from 1); Point null: a row without a point. The knuckle is a
// check box; the coordinates are typed.
TNavoGridCell SilhouettePointCell(TNavoSilhouettePointColumn Column, int32_t RowNumber, const T3DCoordinate* Point,
                                  bool IsKnuckle);
// The coordinate of the column set to Value; false, Point unchanged, for a column
// without one.
bool SetSilhouettePointCoordinate(TNavoSilhouettePointColumn Column, T3DCoordinate& Point, float Value);

}  // namespace navo
