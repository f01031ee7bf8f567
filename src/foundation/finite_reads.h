// Numbers a reader takes from a file that must be numbers: a Single that is NaN or
// infinite is refused as damaged data, as the setters of such values refuse it, instead
// of reaching a calculation or a report ("NAN").
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <string>

#include "foundation/file_buffer.h"
#include "foundation/user_strings.h"
#include "foundation/value_rules.h"
#include "platform/value_types.h"

namespace navo {

// The refusal of a number that is not finite, without a field name.
inline std::string NonFiniteNumberText() { return GetUserString(5919); }

// A number read from a file that is not finite. Readers turn it into their own refusal
// of the record, before anything they read is kept.
class TNavoNonFiniteNumberError : public std::runtime_error {
 public:
  explicit TNavoNonFiniteNumberError(const std::string& Message = NonFiniteNumberText())
      : std::runtime_error(Message) {}
};

// Throws Error when Value (a Single, a point or a plane) is not finite.
template <class Error = TNavoNonFiniteNumberError, class T>
void RefuseNonFinite(const T& Value) {
  if (!IsFinite(Value)) throw Error(NonFiniteNumberText());
}

// The same, naming the field (a user-string number) in the refusal: "The hopper loading
// draught is not a number (NaN)."
template <class Error = TNavoNonFiniteNumberError, class T>
void RefuseNonFinite(const T& Value, int32_t FieldText) {
  if (IsFinite(Value)) return;
  double first = 0.0;
  if constexpr (std::is_same_v<T, float>)
    first = Value;
  else if constexpr (std::is_same_v<T, T3DCoordinate>)
    first = !std::isfinite(Value.X) ? Value.X : !std::isfinite(Value.Y) ? Value.Y : Value.Z;
  else
    first = std::numeric_limits<double>::quiet_NaN();
  throw Error(RefusalText(TNavoValueRule{.FieldText = FieldText}, first));
}

// Reads a Single, a point or a plane into Value. A value that is not finite throws Error
// (the reader's own refusal) and leaves Value as it was; a read past the end fails as the
// buffer's own reader does.
template <class Error = TNavoNonFiniteNumberError, class T>
void LoadFinite(TNavoFileBuffer& Source, T& Value) {
  T read{};
  Source.Load(read);
  RefuseNonFinite<Error>(read);
  Value = read;
}
// The same, naming the field (a user-string number) in the refusal.
template <class Error = TNavoNonFiniteNumberError, class T>
void LoadFinite(TNavoFileBuffer& Source, T& Value, int32_t FieldText) {
  T read{};
  Source.Load(read);
  RefuseNonFinite<Error>(read, FieldText);
  Value = read;
}

}  // namespace navo
