/*
 * Turns typed text into a loading figure, refusing bad input with one shared error message, and
 * wraps helpers that fill an output string so that callers get the text as a return value.
 */
#include "dialogs/loading/loading_cells.h"

#include <cmath>
#include <cstdint>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "language/message_dialog.h"
#include "platform/typed_number.h"

namespace navo {

bool ReadLoadingValue(const std::string& Text, float& Value) {
  const auto number = ReadTypedNumber(Text);
  // A NaN compares false with the limit, so only the finite test stops it.
  if (!number || !std::isfinite(static_cast<double>(*number)) ||
      std::fabs(static_cast<double>(*number)) > kMaxTypedLoadingValue) {
    MessageDialog(GetUserString(222), mtError, ButtonSet({mbOK}), 0);
    return false;
  }
  Value = static_cast<float>(*number);
  return true;
}

std::string LoadingNumber(double Value, int32_t Decimals) {
  std::string text;
  FormatValue(Decimals, text, static_cast<long double>(Value));
  return text;
}

std::string UnitText(void (*Label)(TNavoUnitType, std::string&), TNavoUnitType Units) {
  std::string text;
  Label(Units, text);
  return text;
}

}  // namespace navo
