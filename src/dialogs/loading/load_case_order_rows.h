// The load-case ordering window's grid, without widgets: a row per load case, numbered,
// with its description; rows are dragged, never typed in.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"
#include "controls/grid_columns.h"

namespace navo {

class TNavoLoadCase;

enum class TLoadCaseOrderCol : int32_t { Number, Description, Count };
inline constexpr TGridColumnRule kLoadCaseOrderColumns[] = {{0, 0.10f, taRightJustify}, {298, 0.90f, taLeftJustify}};

// The text of Col in the row of Case, the grid's row Row.
std::string LoadCaseOrderText(const TNavoLoadCase& Case, TLoadCaseOrderCol Col, int32_t Row);
void LoadCaseOrderLook(TLoadCaseOrderCol Col, int32_t Row, TNavoGridCell& Look);

}  // namespace navo
