// Reads arbitrary bytes as the hull surface's block of a model file, at a file version
// taken from the first byte, as a damaged model file would hand it over. Loading may
// reject the block but must not crash, hang or allocate beyond what the bytes can
// describe; whatever loads holds points within the model space, and saves and builds.
#include <cstdint>
#include <span>

#include "foundation/file_buffer.h"
#include "foundation/model_space.h"
#include "fuzz_check.h"
#include "geometry/geometry_error.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace navo;
  if (size < 1) return 0;
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(data + 1, size - 1));
  buffer.SetVersion(static_cast<TNavoFileVersion>(data[0] % (static_cast<int>(CurrentFileVersion) + 1)));
  buffer.Reset();
  TNavoSubdivisionSurface surface;
  try {
    surface.LoadBinary(buffer);
  } catch (const TNavoGeometryError&) {
    return 0;
  }
  for (int32_t i = 0; i < surface.NumberOfControlPoints(); ++i)
    Check(InModelSpace(surface.GetControlPoint(i)->Coordinate()));
  TNavoFileBuffer again;
  again.SetVersion(buffer.Version());
  surface.SaveBinary(again);
  if (surface.NumberOfControlFaces() <= 200) {
    surface.SetDesiredSubdivisionLevel(1);
    surface.Rebuild();
  }
  return 0;
}
