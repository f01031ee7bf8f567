/*
 * Gives the ordering grid its text and alignment; the number is the row's position, so it stays in
 * sequence after a drag.
 */
#include "dialogs/loading/load_case_order_rows.h"

#include "loading/load_case.h"

namespace navo {

std::string LoadCaseOrderText(const TNavoLoadCase& Case, TLoadCaseOrderCol Col, int32_t Row) {
  return Col == TLoadCaseOrderCol::Number ? std::to_string(Row) : Case.Description();
}

void LoadCaseOrderLook(TLoadCaseOrderCol Col, int32_t Row, TNavoGridCell& Look) {
  Look.Align = Row > 0 ? ColumnRule<TLoadCaseOrderCol>(kLoadCaseOrderColumns, Col).Align : taLeftJustify;
}

}  // namespace navo
