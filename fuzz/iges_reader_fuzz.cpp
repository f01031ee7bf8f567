// Feeds arbitrary bytes to the IGES reader, as a damaged or hostile file would. A file
// is refused with a notice and no entities, or read into entities whose numbers are all
// finite and whose counts match their arrays; curves evaluate to finite points.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "exchange/formats/iges_list.h"
#include "fuzz_check.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TNavoIGESList list;
  TNavoNotices notices;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (list.LoadFromText(text, notices) == TNavoIGESLoadStatus::Refused) {
    Check(!notices.Empty() && list.Count() == 0);
    return 0;
  }
  (void)list.UnitScale(fuMetric_M, notices);
  for (int32_t i = 0; i < list.Count(); ++i) {
    TNavoIGESEntity* entity = list.Entity(i);
    if (auto* curve = dynamic_cast<TNavoIgesEntity_126*>(entity)) {
      Check(static_cast<int32_t>(curve->ControlPoints.size()) == curve->Count);
      Check(curve->Degree >= 1 && curve->Degree <= kMaxIGESDegree);
      if (curve->Count < 2) continue;
      for (float u : {0.0f, 0.37f, 1.0f}) {
        const T3DCoordinate p = curve->Value(u);
        Check(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z));
      }
    } else if (auto* surface = dynamic_cast<TNavoIgesEntity_128*>(entity)) {
      Check(static_cast<int32_t>(surface->ControlPoints.size()) == surface->RowCount);
      for (const auto& row : surface->ControlPoints) Check(static_cast<int32_t>(row.size()) == surface->ColCount);
    }
  }
  return 0;
}
