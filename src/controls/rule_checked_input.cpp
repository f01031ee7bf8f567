/*
 * Turns a refused number into an error dialog and a false result. A number is either tested
 * against its rule beforehand, or handed to a setter whose refusal is caught; the shorter
 * overloads supply the missing argument.
 */
#include "controls/rule_checked_input.h"

#include <cmath>
#include <limits>
#include <string>

#include "controls/num_input.h"
#include "platform/ui.h"

namespace navo {

bool AcceptedByRule(const TNavoValueRule& Rule, double Value) { return AcceptedByRule(Rule, Value, Rule.Field()); }

bool AcceptedByRule(const TNavoValueRule& Rule, double Value, const std::string& Field) {
  // A number beyond the Single's range becomes infinite when stored.
  if (Rule.Accepts(Value) && Rule.Accepts(static_cast<float>(Value))) return true;
  ShowErrorDialog(RefusalTextOfField(Rule, Value, Field));
  return false;
}

bool InputAcceptedByRule(TNavoNumInput& Input, const TNavoValueRule& Rule) {
  if (AcceptedByRule(Rule, static_cast<double>(Input.Value()))) return true;
  Input.setFocus();
  Input.selectAll();
  return false;
}

bool StoredOrRefusalShown(const std::function<void()>& Store) {
  // No typed number to name: the setter's refusal as it stands.
  return StoredOrRefusalShown(Store, std::numeric_limits<double>::quiet_NaN());
}

bool StoredOrRefusalShown(const std::function<void()>& Store, double Typed) {
  try {
    Store();
    // Only a refused value is caught below; other exceptions pass on to the caller.
    return true;
  } catch (const TNavoRefusedValueError& refusal) {
    // A typed 1e39 is finite but infinite as a Single, so the text is built from the typed number.
    // The NaN of the shorter overload fails the first test and keeps the setter's own text.
    const bool beyondSingle = std::isfinite(Typed) && !std::isfinite(refusal.Value());
    ShowErrorDialog(beyondSingle ? RefusalText(refusal.Rule(), Typed) : std::string(refusal.what()));
    return false;
  }
}

}  // namespace navo
