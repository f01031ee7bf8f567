#include "controls/rule_checked_input.h"

#include "controls/num_input.h"
#include "platform/ui.h"

namespace navo {

bool AcceptedByRule(const TNavoValueRule& Rule, double Value) {
  // A number beyond the Single's range becomes infinite when stored.
  if (Rule.Accepts(Value) && Rule.Accepts(static_cast<float>(Value))) return true;
  ShowErrorDialog(RefusalText(Rule, Value));
  return false;
}

bool InputAcceptedByRule(TNavoNumInput& Input, const TNavoValueRule& Rule) {
  if (AcceptedByRule(Rule, static_cast<double>(Input.Value()))) return true;
  Input.setFocus();
  Input.selectAll();
  return false;
}

}  // namespace navo
