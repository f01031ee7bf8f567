// Feeds arbitrary bytes to the PolyCad reader, as a damaged or hostile file would. A file
// is refused with a reason and nothing read, or read into surfaces whose points match
// their counts, no more points than the file has lines, every coordinate finite.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "exchange/formats/polycad_file.h"
#include "fuzz_check.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TNavoPolyCadRead read = ReadPolyCadFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.Ok) {
    Check(!read.Error.empty() && read.File.Surfaces.empty() && read.File.Contours.empty());
    return 0;
  }
  size_t points = 0;
  for (const TNavoPolyCadSurface& s : read.File.Surfaces) {
    Check(s.Columns > 1 && s.Rows > 1 && s.Points.size() == static_cast<size_t>(s.Columns));
    for (const auto& column : s.Points) {
      Check(column.size() == static_cast<size_t>(s.Rows));
      for (const T3DCoordinate& p : column) Check(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z));
      points += column.size();
    }
  }
  Check(points * 8 <= size + 1);  // every point takes a line of at least four words
  return 0;
}
