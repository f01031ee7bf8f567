// Feeds arbitrary bytes to the geometry part file reader (*.part), as a damaged or
// hostile file would. The reader checks the whole file; only a complete part is added
// to a surface, which then takes it without failing.
#include <cstdint>

#include "foundation/file_buffer.h"
#include "foundation/versioned_file.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "exchange/model_files/part_file.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TNavoFileBuffer buffer;
  if (!LoadFileInput(data, size, buffer)) return 0;
  TNavoPartFile part;
  try {
    UnpackBuffer(buffer);
    part = ReadPartFile(buffer);
  } catch (const std::exception&) {
    return 0;
  }
  TNavoSubdivisionSurface surface;
  AddPart(surface, part, fuMetric_M);
  Check(surface.NumberOfLayers() >= static_cast<int32_t>(part.Layers.size()));
  return 0;
}
