// The rows of the project settings' two grids: the draft marks (a description, a
// location, whether the mark is used, shown and mirrored, its keel plate thickness and
// the bottom and top of its scale) and the permeability of each compartment type for
// damage stability. Row 0 of each heads the columns.
#pragma once

#include <cstdint>

#include "controls/grid_cell.h"

namespace navo {

class TNavoDraftMark;
struct TNavoDamagePermeability;

enum class TNavoDraftMarkColumn : int32_t {
  Number, Description, Location, Use, Visible, Symmetric, KeelThickness, ZMin, ZMax, Count
};

// Centred column names.
TNavoGridCell DraftMarkHeaderCell(TNavoDraftMarkColumn Column);
// RowNumber: the mark's (from 1); Mark null: a row without a mark. Use, Visible and
// Symmetric are check boxes, the last two greyed while the mark is not used; the other
// values are typed while the mark is used.
TNavoGridCell DraftMarkCell(TNavoDraftMarkColumn Column, int32_t RowNumber, const TNavoDraftMark* Mark);

enum class TNavoPermeabilityColumn : int32_t { Number, CompartmentType, Permeability, Count };

TNavoGridCell PermeabilityHeaderCell(TNavoPermeabilityColumn Column);
// Entry null: a row without an entry. Only the permeability is typed.
TNavoGridCell PermeabilityCell(TNavoPermeabilityColumn Column, int32_t RowNumber, const TNavoDamagePermeability* Entry);

}  // namespace navo
