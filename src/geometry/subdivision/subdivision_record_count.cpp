#include "geometry/subdivision/subdivision_record_count.h"

#include <string>

#include "foundation/file_buffer.h"
#include "geometry/geometry_error.h"

namespace navo {

int32_t ReadRecordCount(TNavoFileBuffer& Source, int32_t MinRecord, const char* What, const char* Where) {
  int32_t n = 0;
  Source.Load(n);
  if (n < 0 || n > Source.BytesLeft() / MinRecord) {
    throw TNavoGeometryError("Invalid number of " + std::string(What) + " (" + std::to_string(n) + ") in " +
                             Where + ".");
  }
  return n;
}

void RefuseShortRead(const TNavoFileBuffer& Source, const char* Where) {
  if (!Source.Error()) return;
  const std::string file =
      Source.FileName().empty() ? std::string("the data") : "the file \"" + Source.FileName().string() + "\"";
  throw TNavoGeometryError("Unexpected end of " + file + " in " + Where + ": nothing was loaded.");
}

}  // namespace navo
