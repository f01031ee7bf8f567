// The deadweight check's totals, without widgets: the case's light ship, deadweight and
// total, then the deadweight the readings measure and the load on board the case misses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "controls/grid_cell.h"
#include "controls/grid_columns.h"
#include "dialogs/loading/dead_load.h"

namespace navo {

class TNavoLoadCase;

enum class TDeadweightTotalsCol : int32_t {
  Label,
  Weight,
  VerticalCentre,
  LongitudinalCentre,
  TransverseCentre,
  Count
};
inline constexpr TGridColumnRule kDeadweightTotalsColumns[] = {
    {298, 0.28f, taLeftJustify},  {36, 0.20f, taRightJustify},  {303, 0.15f, taRightJustify},
    {301, 0.20f, taRightJustify}, {302, 0.17f, taRightJustify},
};
inline constexpr int32_t kDeadweightTotalsRows = 6;
// The first row of the figures measured at the read waterline.
inline constexpr int32_t kMeasuredTotalsRow = 4;

// The text of Col in row Row; Case: null for none; Load: the dead load measured (none
// without readings: "-").
std::string DeadweightTotalsText(TNavoLoadCase* Case, const std::optional<TNavoDeadLoad>& Load,
                                 TDeadweightTotalsCol Col, int32_t Row, int32_t WeightDecimals);
void DeadweightTotalsLook(TDeadweightTotalsCol Col, int32_t Row, const TGridPalette& Palette, TNavoGridCell& Look);

}  // namespace navo
