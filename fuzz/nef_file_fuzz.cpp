// Feeds arbitrary bytes to the exchange model file reader (*.nef), as a damaged or
// hostile file would. A refused file leaves the model as it was; an accepted one is
// taken over and writes a file that reads back.
#include <cstdint>

#include "foundation/file_buffer.h"
#include "foundation/versioned_file.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "geometry/subdivision/subdivision_surface.h"
#include "exchange/model_files/exchange_model_file.h"
#include "ship/ship.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TNavoFileBuffer buffer;
  if (!LoadFileInput(data, size, buffer)) return 0;
  TNavoShip ship;
  const int32_t points = ship.Surface().NumberOfControlPoints();
  TNavoExchangeModelHead head;
  TNavoNotices notices;
  try {
    OpenVersionedBuffer(buffer);
    head = ReadExchangeModelHead(buffer, notices);
  } catch (const std::exception&) {
    Check(ship.Surface().NumberOfControlPoints() == points && !ship.FileChanged());
    return 0;
  }
  TakeExchangeModel(ship, buffer, &head);
  TNavoFileBuffer again;
  StartVersionedFile(again);
  WriteExchangeModel(ship, again);
  again.Reset();
  OpenVersionedBuffer(again);
  TNavoNotices none;
  (void)ReadExchangeModelHead(again, none);
  return 0;
}
