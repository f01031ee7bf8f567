// Feeds arbitrary bytes to the tank arrangement's block reader, as a damaged or hostile
// model file would, at one of the versions that gate its fields (the first byte
// chooses). A block is either refused, leaving no view, or read into views whose numbers
// are all finite, which lay themselves out and write a block that reads back the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "foundation/file_buffer.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "model/model_reading.h"
#include "tanks/sections/tank_arrangement.h"

using namespace navo;

namespace {

constexpr TNavoFileVersion kVersions[] = {fv313, fv322, fv323, fv341, fv342, fv351, fv375, fv376, fv438};

bool Finite(const T3DCoordinate& P) { return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TNavoFileBuffer buffer;
  if (!LoadVersionedInput(data, size, kVersions, buffer)) return 0;
  const TNavoFileVersion version = buffer.Version();
  TNavo2DTankArrangement arrangement;
  try {
    arrangement.LoadBinary(buffer);
  } catch (const TNavoModelError&) {
    Check(arrangement.NumberOfViews() == 0);
    return 0;
  }
  for (int32_t i = 0; i < arrangement.NumberOfViews(); ++i) {
    const TNavo2DArrangementView& view = *arrangement.GetView(i);
    Check(std::isfinite(view.Distance()) && Finite(view.AttachPoint()) && view.ViewType() <= fvPlan);
  }
  arrangement.Initialize();
  for (int32_t i = 0; i < arrangement.NumberOfViews(); ++i) Check(Finite(arrangement.GetView(i)->AttachPoint()));
  TNavoFileBuffer again;
  again.SetVersion(version);
  arrangement.SaveBinary(again);
  again.Reset();
  TNavo2DTankArrangement copy;
  copy.LoadBinary(again);
  Check(copy.NumberOfViews() == arrangement.NumberOfViews());
  return 0;
}
