// Numbers a reader takes from a file that must be numbers: a Single that is NaN or
// infinite is refused as damaged data, as the setters of such values refuse it, instead
// of reaching a calculation or a report ("NAN").
#pragma once

#include <cmath>
#include <stdexcept>

#include "foundation/file_buffer.h"

namespace navo {

// A number read from a file that is not finite. Readers turn it into their own refusal
// of the record, before anything they read is kept.
class TNavoNonFiniteNumberError : public std::runtime_error {
 public:
  TNavoNonFiniteNumberError() : std::runtime_error("A number read from the file is not finite") {}
};

// Reads a Single (or the Singles of a coordinate) into Value. A value that is not finite
// throws TNavoNonFiniteNumberError and leaves Value as it was; a read past the end fails
// as the buffer's own reader does.
inline void LoadFinite(TNavoFileBuffer& Source, float& Value) {
  float read = 0.0f;
  Source.Load(read);
  if (!std::isfinite(read)) throw TNavoNonFiniteNumberError();
  Value = read;
}

inline void LoadFinite(TNavoFileBuffer& Source, T2DCoordinate& Value) {
  T2DCoordinate read{};
  Source.Load(read);
  if (!std::isfinite(read.X) || !std::isfinite(read.Y)) throw TNavoNonFiniteNumberError();
  Value = read;
}

inline void LoadFinite(TNavoFileBuffer& Source, T3DCoordinate& Value) {
  T3DCoordinate read{};
  Source.Load(read);
  if (!std::isfinite(read.X) || !std::isfinite(read.Y) || !std::isfinite(read.Z)) throw TNavoNonFiniteNumberError();
  Value = read;
}

}  // namespace navo
