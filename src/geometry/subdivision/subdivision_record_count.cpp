/*
 * Checks a load at both ends: the count before its records are read, and the buffer's error state
 * afterwards.
 */
#include "geometry/subdivision/subdivision_record_count.h"

#include <string>

#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "geometry/geometry_error.h"

namespace navo {

int32_t ReadRecordCount(TNavoFileBuffer& Source, int32_t MinRecord, const std::string& What, const std::string& Where) {
  int32_t n = 0;
  Source.Load(n);
  // Dividing the bytes left avoids the overflow that n * MinRecord could run into. MinRecord must
  // be above zero; 100 bytes and records of 12 allow 8.
  if (n < 0 || n > Source.BytesLeft() / MinRecord) {
    throw TNavoGeometryError(FormatUserString(5985, {What, std::to_string(n), Where}));
  }
  return n;
}

void RefuseShortRead(const TNavoFileBuffer& Source, const std::string& Where) {
  if (!Source.Error()) return;
  const std::string file =
      Source.FileName().empty() ? GetUserString(5986) : FormatUserString(5987, {Source.FileName().string()});
  throw TNavoGeometryError(FormatUserString(5988, {file, Where}));
}

}  // namespace navo
