// Typed numbers checked against the rule of the field they go to (foundation/value_rules.h),
// so that a window refuses what the model's file would refuse, saying which field, what
// was typed and its range, instead of a model that can no longer be opened.
#pragma once

#include <functional>
#include <string>

#include "foundation/value_rules.h"

namespace navo {

class TNavoNumInput;

// True when Rule takes Value, both as typed and as the Single the model stores; otherwise
// the refusal (RefusalText) is shown as an error and false returned.
bool AcceptedByRule(const TNavoValueRule& Rule, double Value);
// The same naming Field, a field named only while the program runs (RefusalTextOfField).
bool AcceptedByRule(const TNavoValueRule& Rule, double Value, const std::string& Field);
// The same for the number Input shows; on a refusal the focus goes to Input, its text
// selected, so that the user can type the number again.
bool InputAcceptedByRule(TNavoNumInput& Input, const TNavoValueRule& Rule);

// Runs Store, which hands a number to the setter that keeps its rule and refuses one
// outside it (TNavoRefusedValueError): true when the setter took it; otherwise the
// setter's refusal is shown as an error and false returned. A window need not know the
// rule: the setter says why.
bool StoredOrRefusalShown(const std::function<void()>& Store);
// The same for the number Typed as the user typed it: one beyond the Single's range,
// which reaches the setter as an infinity, is named as typed.
bool StoredOrRefusalShown(const std::function<void()>& Store, double Typed);

}  // namespace navo
