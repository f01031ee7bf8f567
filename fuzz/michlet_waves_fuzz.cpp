// Feeds arbitrary bytes to the wave-elevation reader, as a damaged or hostile file would.
// A file is refused with a reason and no rows, or read into rows of one length whose
// points are all finite; no count in the file sizes anything beyond what it holds.
#include <cstdint>
#include <string_view>

#include "exchange/formats/michlet_waves.h"
#include "fuzz_check.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TNavoMichletWavesRead read = ReadMichletWaves(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.Ok) {
    Check(!read.Error.empty() && read.Waves.Rows.empty());
    return 0;
  }
  Check(!read.Waves.Rows.empty());
  const size_t columns = read.Waves.Rows.front().size();
  Check(columns > 0 && read.Waves.Rows.size() * columns <= size);
  for (const auto& row : read.Waves.Rows) {
    Check(row.size() == columns);
    for (const T3DCoordinate& p : row) Check(IsFinite(p));
  }
  return 0;
}
