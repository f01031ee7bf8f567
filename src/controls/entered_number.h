// Numbers the user typed into a window: read as the kernel reads them (ValidFloat,
// ValidInteger), or for a setter or a rule that keeps the number's range, and a text
// that is none is refused with user string 222 "Invalid value" in the suite's message
// dialog, shown here by the window's side and never by the kernel.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/value_rules.h"

namespace navo {

// Value holds the number read from Text (0 when it is none); false after the message.
bool EnteredFloat(const std::string& Text, float& Value);
bool EnteredInteger(const std::string& Text, int32_t& Value);

// A number typed into a cell for a setter that keeps its own rule (StoredOrRefusalShown):
// either decimal separator, finite; a text that is none is refused with "Invalid value".
bool EnteredNumber(const std::string& Text, double& Value);

// A number typed into a cell that must keep to Rule: "Invalid value" for a text that is
// no number, the rule's refusal for one outside it; Value is set only when accepted.
bool EnteredRuledFloat(const std::string& Text, const TNavoValueRule& Rule, float& Value);

}  // namespace navo
