// Feeds arbitrary bytes to the Carlsson hull reader, as a damaged or hostile file would.
// A file is refused with a reason and an empty hull, or read into five sections and
// thirteen bulkheads of N finite points each and eight stations, N bounded by the file.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "exchange/formats/carlsson_file.h"
#include "fuzz_check.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TNavoCarlssonRead read = ReadCarlssonFile(std::string_view(reinterpret_cast<const char*>(data), size));
  const TNavoCarlssonHull& hull = read.Hull;
  if (!read.Ok) {
    Check(!read.Error.empty() && hull.Sections.empty() && hull.Bulkheads.empty());
    return 0;
  }
  Check(hull.Sections.size() == 5 && hull.Bulkheads.size() == 13 && hull.Stations.size() == 8);
  Check(static_cast<size_t>(hull.PointsPerSection) * 18 * 3 * 2 <= size);  // a digit and a line end per value
  for (const auto* set : {&hull.Sections, &hull.Bulkheads})
    for (const auto& s : *set) {
      Check(s.size() == static_cast<size_t>(hull.PointsPerSection));
      for (const T3DCoordinate& p : s) Check(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z));
    }
  return 0;
}
