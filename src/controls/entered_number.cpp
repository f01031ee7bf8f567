#include "controls/entered_number.h"

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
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

}  // namespace navo
