// Numbers a reader takes from a file that must be numbers: a Single that is NaN or
// infinite is refused as damaged data, as the setters of such values refuse it, instead
// of reaching a calculation or a report ("NAN").
#pragma once

#include <stdexcept>
#include <string>

#include "foundation/file_buffer.h"
#include "platform/value_types.h"

namespace navo {

inline constexpr const char* kNonFiniteNumberText = "A number read from the file is not finite";

// A number read from a file that is not finite. Readers turn it into their own refusal
// of the record, before anything they read is kept.
class TNavoNonFiniteNumberError : public std::runtime_error {
 public:
  explicit TNavoNonFiniteNumberError(const std::string& Message = kNonFiniteNumberText)
      : std::runtime_error(Message) {}
};

// Throws Error when Value (a Single, a point or a plane) is not finite.
template <class Error = TNavoNonFiniteNumberError, class T>
void RefuseNonFinite(const T& Value) {
  if (!IsFinite(Value)) throw Error(kNonFiniteNumberText);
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

}  // namespace navo
