// The rows of the probabilistic damage cases dialog's zone grid: one row per zone
// boundary the user gives, numbered, with its location. Row 0 heads the columns.
#pragma once

#include <cstdint>

#include "controls/grid_cell.h"

namespace navo {

enum class TNavoZoneColumn : int32_t { Number, Location, Count };

TNavoGridCell ZoneHeaderCell(TNavoZoneColumn Column);
// RowNumber: the boundary's (from 1); Location null: a row without a boundary. Every
// cell is right aligned; locations are typed only while the zones are the user's own.
TNavoGridCell ZoneCell(TNavoZoneColumn Column, int32_t RowNumber, const float* Location, bool UserZones);

}  // namespace navo
