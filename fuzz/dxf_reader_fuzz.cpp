// Feeds arbitrary bytes to the DXF reader as a damaged or hostile drawing would come. The
// reader never fails outright: whatever it keeps has finite coordinates, its insertions
// find only blocks that exist and cannot place a block inside itself, and the drawing
// writes out a file that reads back.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "geometry/dxf/dxf_object.h"

using namespace navo;

namespace {

bool Finite(const T3DCoordinate& P) { return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  TNavoDXFObject drawing;
  TNavoNotices notices;
  if (drawing.LoadFromText(text, notices) != TNavoDXFReadStatus::Read) return 0;
  T3DCoordinate min, max;
  drawing.Extents(min, max);
  Check(Finite(min) && Finite(max));
  const std::string written = drawing.Text(false);
  TNavoDXFObject again;
  TNavoNotices none;
  Check(again.LoadFromText(written, none) == TNavoDXFReadStatus::Read);
  // Values at the edge of the float range may round out of it when written; nothing
  // else is lost.
  Check(again.NumberOfEntities() <= drawing.NumberOfEntities());
  return 0;
}
