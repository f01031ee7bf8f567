/*
 * Builds the grid cells for one view at a time and lists the view type names for the drop-down.
 * Both read the same table of string numbers, so the texts offered and the text shown agree.
 */
#include "dialogs/tanks/arrangement_view_rows.h"

#include "foundation/user_strings.h"
#include "loading/solver/report_text.h"
#include "platform/colors.h"
#include "tanks/sections/arrangement_view.h"

namespace navo {

namespace {

// Indexed by the numeric value of TNavoViewType, so the entries must keep that enum's order and
// end at fvPlan.
constexpr int32_t kViewTypeNames[] = {215, 216, 217};  // body plan, profile, plan

}  // namespace

std::vector<std::string> ArrangementViewNames() {
  std::vector<std::string> names;
  for (int32_t name : kViewTypeNames) names.push_back(GetUserString(name));
  return names;
}

TNavoGridCell ArrangementViewCell(TNavoArrangementViewColumn Column, int32_t Row, const TNavo2DArrangementView* View) {
  using C = TNavoArrangementViewColumn;
  if (Row == 0) {
    TNavoGridCell head = HeaderRowCell(GetUserString(Column == C::View ? 622 : 236));
    head.Color = RGBColor(150, 150, 150);
    return head;
  }
  TNavoGridCell cell;
  if (View == nullptr) return cell;
  if (Column == C::View) {
    const TNavoViewType type = View->ViewType();
    cell.Kind = ctDropDown;
    cell.Caption = ">";
    // A type past fvPlan has no table entry; its cell keeps the drop-down but stays without text.
    if (type <= fvPlan) cell.Text = GetUserString(kViewTypeNames[type]);
    return cell;
  }
  cell.Align = taRightJustify;
  cell.Text = report_text::Number(View->Distance(), 3);
  cell.Editable = Column == C::Distance;
  return cell;
}

}  // namespace navo
