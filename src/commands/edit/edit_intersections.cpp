// The cuts of the hull: keeping each family sorted, adding a range, and the dialog's step.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "commands/edit/modelling_commands.h"
#include "commands/shared_commands.h"
#include "foundation/user_strings.h"
#include "geometry/value_ranges.h"
#include "language/message_dialog.h"
#include "model/intersection.h"
#include "ship/ship.h"
#include "ship/undo_group.h"

namespace navo {

int32_t TNavoModellingCommands::Intersection_AddRange(TNavoIntersectionType IntType, float Start, float End,
                                                      float Interval) {
  if (!std::isfinite(Start) || !std::isfinite(End) || !std::isfinite(Interval)) {
    MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
    return 0;
  }
  const double step = std::max(std::fabs(static_cast<double>(Interval)), 0.0001);
  // The count once, the values from it: adding the step over and over never ends once
  // the step no longer changes the sum, and drifts before that.
  const double span = static_cast<double>(End) - Start;
  const double last = std::floor((span + 1e-5) / step);
  if (last < 0.0) return 0;
  const std::string count = std::to_string(static_cast<int64_t>(std::min(last + 1.0, 9e15)));
  // Beyond the most values a range holds the answer would never come: refused.
  if (last + 1.0 > kMaxValueRangeCount) {
    MessageDialog(GetUserString(222) + ": " + count, mtError, ButtonSet({mbOK}), 0);
    return 0;
  }
  // "Add multiple stations: 5000." and the usual question.
  const int32_t hint = 224 + 3 * std::clamp(static_cast<int32_t>(IntType) - static_cast<int32_t>(fiStation), 0, 3);
  if (last + 1.0 > kMaxRangeCuts && MessageDialog(GetUserString(hint) + ": " + count + ".\r\n" + GetUserString(87),
                                                  mtConfirmation, ButtonSet({mbYes, mbNo}), 0) != mrYes)
    return 0;
  int32_t added = 0;
  for (double i = 0.0; i <= last; i += 1.0)
    if (Intersection_Add(Edit(), IntType, static_cast<float>(Start + i * step)) != nullptr) ++added;
  return added;
}

bool TNavoModellingCommands::Intersection_Dialog() {
  TNavoShip& ship = *Owner();
  TNavoUndoGroup group(Edit(), GetUserString(370));
  const bool ok = Dialogs().EditIntersections(ship);
  if (ok) group.Commit(true);
  else group.Cancel(true);
  ship.UpdateHydrostatics();
  if (ship.Display().ShowHydrostaticData()) ship.Redraw();
  return ok;
}

}  // namespace navo
