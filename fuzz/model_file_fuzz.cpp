// Feeds arbitrary bytes to the ship model's readers, as a damaged or hostile model file or
// preferences file would. Byte 0 chooses the reader: 0 the model record as it stands,
// 1 the model record in compressed form, 2 the preferences record; the rest is the data.
// A refused file must leave the model as it was, byte for byte, and readable again.
// Compressed inputs that declare more than 64 MB of data are skipped: the coder may
// expand a short stream that far (its own target covers it), and the model's readers
// are what this target is about.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "foundation/file_buffer.h"
#include "foundation/model_space.h"
#include "fuzz_model.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "ship/ship.h"
#include "platform/ui.h"

namespace {

using namespace navo;

TNavoShip& Model() {
  static TNavoShip* ship = NewFuzzModel("model_fuzz");
  return *ship;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TNavoShip& ship = Model();
  static_cast<HeadlessUi&>(Ui()).Shown.clear();
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(data + 1, size - 1));
  switch (data[0] % 3) {
    case 0:
    case 1: {
      const bool compressed = data[0] % 3 == 1;
      if (compressed && size >= 5) {
        int32_t declared = 0;
        std::memcpy(&declared, data + 1, 4);
        if (declared > (64 << 20)) return 0;
      }
      buffer.SetCompressed(compressed);
      TNavoFileBuffer before;
      ship.SaveBinary(before);
      if (ship.LoadBinary(buffer)) {
        // What a file gives the hull lies within the model space.
        const TNavoSubdivisionSurface& hull = ship.Surface();
        for (int32_t i = 0; i < hull.NumberOfControlPoints(); ++i)
          if (!InModelSpace(hull.GetControlPoint(i)->Coordinate())) std::abort();
      } else {
        TNavoFileBuffer again;
        ship.SaveBinary(again);
        // The kept model is the one that was open, byte for byte, and stays readable.
        const auto kept = again.ValidBytes(), was = before.ValidBytes();
        if (!std::equal(kept.begin(), kept.end(), was.begin(), was.end())) std::abort();
        if (!ship.LoadBinary(again)) std::abort();
      }
      break;
    }
    default:
      ship.Preferences().LoadFromBuffer(buffer);
      break;
  }
  return 0;
}
