/*
 * Turns typed text into numbers and tells the user when it cannot. The reading is done first, and
 * its outcome passes through one helper that shows the message and hands the same answer back to
 * the caller.
 */
#include "controls/entered_number.h"

#include <cmath>

#include "controls/rule_checked_input.h"
#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "platform/typed_number.h"
#include "platform/ui.h"

namespace navo {

namespace {

constexpr int32_t kInvalidValueString = 222;

bool RefusedUnlessValid(bool Valid) {
  if (!Valid) ShowErrorDialog(GetUserString(kInvalidValueString));
  return Valid;
}

}  // namespace

bool EnteredFloat(const std::string& Text, float& Value) { return RefusedUnlessValid(ValidFloat(Text, Value)); }

bool EnteredInteger(const std::string& Text, int32_t& Value) { return RefusedUnlessValid(ValidInteger(Text, Value)); }

bool EnteredNumber(const std::string& Text, double& Value) {
  const auto number = ReadTypedNumber(Text);
  // Returning here leaves the caller's Value untouched.
  if (!RefusedUnlessValid(number.has_value())) return false;
  Value = static_cast<double>(*number);
  return true;
}

bool EnteredRuledFloat(const std::string& Text, const TNavoValueRule& Rule, float& Value) {
  const auto number = ReadTypedNumber(Text);
  if (!RefusedUnlessValid(number.has_value())) return false;
  // The rule judges the number before it is narrowed to float, and only an accepted one is stored.
  if (!AcceptedByRule(Rule, static_cast<double>(*number))) return false;
  Value = static_cast<float>(*number);
  return true;
}

}  // namespace navo
