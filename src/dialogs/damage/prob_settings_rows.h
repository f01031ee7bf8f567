// The rows of the probabilistic settings' four grids: the subdivision draughts, the minor
// (bottom) damage sets, a dredger's spoil densities and its hopper contents. Each grid
// names its columns; per column these say what a cell of a row shows, how it looks and
// whether it takes typing. Row 0 of each grid is its header row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "controls/grid_cell.h"
#include "damage/probabilistic/prob_types.h"

namespace navo {

class TNavoProbDamageDraftSettings;
class TNavoProbDamageMinorDamageSet;
struct TNavoDamStabHopperRecord;
struct TNavoHopperContents;

// ---- the subdivision draughts: light service, partial and deepest, one row each ----
enum class TNavoDraughtColumn : int32_t { Name, Draught, Trim, Displacement, GM, VCG, Count };

// The draught of grid row Row (1 to 3); nothing for the header and beyond.
std::optional<TNavoProbDamDraftType> DraughtAtRow(int32_t Row);
// "Light service draught", "Partial draught" or "Deepest subdivision draught".
std::string DraughtName(TNavoProbDamDraftType Draft);
// Bold on the face colour.
TNavoGridCell DraughtHeaderCell(TNavoDraughtColumn Column);
// Settings null: the draught's name only. The light service and deepest draughts are
// typed, the partial one follows from them; the trim is typed at the light service
// draught only, and a dredger's GM at the partial and deepest draughts comes from its
// hopper loading.
TNavoGridCell DraughtCell(TNavoDraughtColumn Column, TNavoProbDamDraftType Draft,
                          const TNavoProbDamageDraftSettings* Settings, int32_t WeightDecimals, bool Dredger);

// ---- the minor (bottom) damage sets ----
enum class TNavoMinorDamageColumn : int32_t {
  Number, Description, Type, Aft, Forward, Inside, Outside, Side, Damages, Count
};

TNavoGridCell MinorDamageHeaderCell(TNavoMinorDamageColumn Column);
// RowNumber: the set's; Set null: a row without a set. An outer boundary at the
// shell shows "SHELL". The description, box and side are edited under the SOLAS 2009
// rules only; the kind of damage follows from the rules.
TNavoGridCell MinorDamageCell(TNavoMinorDamageColumn Column, int32_t RowNumber, const TNavoProbDamageMinorDamageSet* Set,
                              bool Solas2009);

// ---- a dredger's spoil densities ----
enum class TNavoDensityColumn : int32_t { Number, Density, GM, Use, Count };

TNavoGridCell DensityHeaderCell(TNavoDensityColumn Column);
// Record null: a row without a density. Only a dredger's densities are edited.
TNavoGridCell DensityCell(TNavoDensityColumn Column, int32_t RowNumber, const TNavoDamStabHopperRecord* Record,
                          bool Dredger);

// ---- a dredger's hopper contents ----
enum class TNavoHopperColumn : int32_t { Number, Hopper, Spoil, Count };

TNavoGridCell HopperHeaderCell(TNavoHopperColumn Column);
// Entry null: a row without a hopper. The spoil's weight is typed.
TNavoGridCell HopperCell(TNavoHopperColumn Column, int32_t RowNumber, const TNavoHopperContents* Entry,
                         int32_t WeightDecimals);

}  // namespace navo
