// A number that broke its rule put within it, in one place for every number that is put
// right rather than refused (a computed setting, a permeability beyond none or all), so
// that each is put right the same way and says so the same way.
#pragma once

#include "foundation/value_rules.h"

namespace navo {

class TNavoNotices;

// Puts Value within Rule when it breaks it: to the nearest bound the rule takes, and a
// number that is no number to 0 (or the nearest the rule takes to 0). Notices, when
// given, says so, naming the field, what it came to and what it became; a reader or a
// setter that has nobody to tell passes none. True when Value was changed.
bool PutWithinRule(const TNavoValueRule& Rule, float& Value, TNavoNotices* Notices);

}  // namespace navo
