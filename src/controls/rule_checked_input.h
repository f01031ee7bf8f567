// Typed numbers checked against the rule of the field they go to (foundation/value_rules.h),
// so that a window refuses what the model's file would refuse, saying which field, what
// was typed and its range, instead of a model that can no longer be opened.
#pragma once

#include "foundation/value_rules.h"

namespace navo {

class TNavoNumInput;

// True when Rule takes Value, both as typed and as the Single the model stores; otherwise
// the refusal (RefusalText) is shown as an error and false returned.
bool AcceptedByRule(const TNavoValueRule& Rule, double Value);
// The same for the number Input shows; on a refusal the focus goes to Input, its text
// selected, so that the user can type the number again.
bool InputAcceptedByRule(TNavoNumInput& Input, const TNavoValueRule& Rule);

}  // namespace navo
