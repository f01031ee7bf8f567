// The deadweight check's tank page, without widgets: two header rows (names, then units),
// then a numbered row per tank with its density, fill, weight, sounding, ullage and the
// centre of its contents at the measured waterline.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "controls/grid_cell.h"
#include "dialogs/tanks/deadweight_tanks.h"
#include "geometry/units.h"

namespace navo {

enum class TNavoDeadweightTankColumn : int32_t {
  Number,
  Description,
  Density,
  Fill,  // % of the capacity
  Weight,
  Sounding,
  Ullage,
  VCG,
  LCG,
  TCG,
  Count
};

// The page's first tank row; the rows above it head the columns.
inline constexpr int32_t kFirstDeadweightTankRow = 2;

struct TNavoDeadweightTankRow {
  std::string Description;
  float Density = 0;
  float Weight = 0;
  int32_t WeightDecimals = 0;
  std::optional<TNavoTankContents> Contents;  // none: no figures (draft not calculated, or no tank)
  bool Open = false;         // fill, weight, sounding and ullage may be typed in
  bool DensityOpen = false;  // and the density too
};

// Tank is the tank of Row (none in the header rows); a tank row without figures shows its
// number only.
TNavoGridCell DeadweightTankCell(TNavoDeadweightTankColumn Column, int32_t Row, const TNavoDeadweightTankRow* Tank,
                                 TNavoUnitType Units);

}  // namespace navo
