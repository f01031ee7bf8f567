// The columns of the criteria editor's property grid and what each cell of a criterion
// row shows there: the row's label, its value (a number, a check box, a drop-down or a
// button) and its unit (or a button). Row 0 of the grid heads it with the criterion's
// description; the rows below come from the criterion's row table (criterion_rows.h).
#pragma once

#include <cstdint>

#include "controls/grid_cell.h"

namespace navo {

class TNavoCriterionbase;
struct TNavoCriterionRow;

enum class TNavoCriterionColumn : int32_t { Label, Value, Unit, Count };

// Row 0: "Description" and the criterion's description on a dark grey header.
TNavoGridCell CriterionHeaderCell(TNavoCriterionColumn Column, const TNavoCriterionbase& Item);
// Locked: the criterion may not change (locked or built in); Current: the cell is the
// grid's current one. Sub-headers and check boxes show their label only. Controls are
// greyed while their row is not live, and a control of a changeable criterion stands
// out in the window colour unless current. Only the value column takes typing.
TNavoGridCell CriterionCell(TNavoCriterionColumn Column, const TNavoCriterionRow& Row, const TNavoCriterionbase& Item,
                            bool Locked, bool Current);
// Whether the row's condition lets the user change it now (the lock aside).
bool CriterionRowIsLive(const TNavoCriterionRow& Row, const TNavoCriterionbase& Item);
// A button row's value, or a unit shown as a button.
bool CriterionCellIsButton(TNavoCriterionColumn Column, const TNavoCriterionRow& Row);

}  // namespace navo
