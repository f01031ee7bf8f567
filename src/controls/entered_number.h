// Numbers the user typed into a window: read as the kernel reads them (ValidFloat,
// ValidInteger), or within bounds as the loading windows read a model value, and a text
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

// The largest magnitude a typed weight, position or density may have: more than a
// single-precision model value holds with any sense.
inline constexpr double kMaxTypedLoadingValue = 1.0e9;

// A model value typed into a cell or an input: either decimal separator, finite and no
// larger in magnitude than Bound. Anything else is refused (false, after the message)
// and Value is left alone.
bool EnteredBoundedFloat(const std::string& Text, float& Value, double Bound = kMaxTypedLoadingValue);

// A number typed into a cell for a setter that keeps its own rule (StoredOrRefusalShown):
// either decimal separator, finite; a text that is none is refused with "Invalid value".
bool EnteredNumber(const std::string& Text, double& Value);

// A number typed into a cell that must keep to Rule: "Invalid value" for a text that is
// no number, the rule's refusal for one outside it; Value is set only when accepted.
bool EnteredRuledFloat(const std::string& Text, const TNavoValueRule& Rule, float& Value);

}  // namespace navo
