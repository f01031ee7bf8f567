/*
 * Parses typed text, tests it as a double and only then narrows it to float.
 */
#include "dialogs/tanks/cell_values.h"

#include <cmath>
#include <cstdint>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "platform/typed_number.h"

namespace navo {

bool ReadLoadingValue(const std::string& Text, float& Value) {
  const auto number = ReadTypedNumber(Text);
  // Tested before narrowing: 1e39 is finite as a double but too large for a float, while 1e9
  // itself still passes.
  if (!number || !std::isfinite(static_cast<double>(*number)) ||
      std::fabs(static_cast<double>(*number)) > kMaxTypedLoadingValue) {
    MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
    return false;
  }
  Value = static_cast<float>(*number);
  return true;
}

}  // namespace navo
