// Feeds arbitrary bytes to the Carene reader and the point-list reader, as damaged or
// hostile files would: a refused Carene file yields nothing, a read one curves of at least
// two finite points; the point list takes only lines of three finite numbers.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "exchange/formats/carene_file.h"
#include "exchange/formats/point_list.h"
#include "fuzz_check.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TNavoCareneRead read = ReadCareneFile(text);
  if (!read.Ok) {
    Check(!read.Error.empty() && read.Curves.empty() && read.Line >= 1);
  } else {
    Check(!read.Curves.empty());
    for (const auto& curve : read.Curves) {
      Check(curve.size() >= 2);
      for (const T3DCoordinate& p : curve) Check(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z));
    }
  }
  const auto points = ReadPointList(text);
  Check(points.size() * 6 <= size + 1);  // three numbers and two blanks at least, per line
  for (const T3DCoordinate& p : points) Check(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z));
  return 0;
}
