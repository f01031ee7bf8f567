// Guards for reading the model's records: stored counts are checked against the bytes
// left before anything is allocated, and damaged references end the read.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "foundation/file_buffer.h"

namespace navo {

// The ship model's errors: an index outside a list, a record that cannot be read.
class TNavoModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A model record that cannot be read: a count that cannot be true, or a reference to
// something the record does not hold. The model refuses the whole file.
class TNavoModelReadError : public TNavoModelError {
 public:
  using TNavoModelError::TNavoModelError;
};

// Reads an Int32 count of records of at least MinRecordSize bytes each. A count that is
// negative or needs more bytes than are left throws TNavoModelReadError; a count that
// could not be read at all (end of data) is 0, with the buffer's error set.
inline int32_t LoadCount(TNavoFileBuffer& Source, int32_t MinRecordSize) {
  int32_t n = 0;
  Source.Load(n);
  if (Source.Error()) return 0;
  const int64_t left = Source.BytesLeft();
  if (n < 0 || static_cast<int64_t>(n) * (MinRecordSize > 0 ? MinRecordSize : 1) > left)
    throw TNavoModelReadError("Invalid count in model record");
  return n;
}

// Reads an ordinal and refuses values outside 0 .. Last.
template <class E>
E LoadOrdinal(TNavoFileBuffer& Source, int32_t Last) {
  int32_t value = 0;
  Source.Load(value);
  if (value < 0 || value > Last) throw TNavoModelReadError("Invalid value in model record");
  return static_cast<E>(value);
}

}  // namespace navo
