// Feeds arbitrary bytes to the external tank file import, as a damaged or hostile *.vet
// file would. A refused file leaves the tank's mesh as it was; an accepted mesh writes
// a file that reads back with the same faces.
#include <cmath>
#include <cstdint>
#include <vector>

#include "foundation/file_buffer.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "tanks/tank_external.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TNavoFileBuffer buffer;
  if (!LoadFileInput(data, size, buffer)) return 0;
  TNavoTankExternal tank;
  tank.Surface().AddFace(std::vector<T3DCoordinate>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  std::string message;
  if (!tank.ImportGeometry(buffer, message)) {
    Check(tank.Surface().NumberOfFaces() == 1 && !message.empty());
    return 0;
  }
  const int32_t faces = tank.Surface().NumberOfFaces();
  // An accepted mesh lies within any ship: its volume is a number.
  Check(std::isfinite(tank.Surface().MaxVolume()));
  TNavoFileBuffer file;
  try {
    tank.ExportGeometry(file);
  } catch (const std::exception&) {
    return 0;  // a face ring too long for its record
  }
  TNavoTankExternal again;
  Check(again.ImportGeometry(file, message) && again.Surface().NumberOfFaces() == faces);
  return 0;
}
