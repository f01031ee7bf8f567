// The tank arrangement's list of views, without widgets: per view its type, picked from a
// drop-down, and its distance, typed in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/grid_cell.h"

namespace navo {

class TNavo2DArrangementView;

enum class TNavoArrangementViewColumn : int32_t { View, Distance, Count };

// The view types the drop-down offers, in the order of TNavoViewType (body plan, profile,
// plan).
std::vector<std::string> ArrangementViewNames();

// Row 0 heads the columns; a row without a view shows nothing.
TNavoGridCell ArrangementViewCell(TNavoArrangementViewColumn Column, int32_t Row, const TNavo2DArrangementView* View);

}  // namespace navo
