// Feeds arbitrary bytes to the tank-list file import, as a damaged or hostile *.vtl file
// would (compressed or not). A refused file leaves the model's tanks, groups and file
// version as they were; an accepted one adds tanks that name only groups of the model.
// Compressed inputs that declare more than 64 MB are skipped: the coder has its own target.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "foundation/file_buffer.h"
#include "fuzz_check.h"
#include "fuzz_model.h"
#include "platform/ui.h"
#include "ship/ship.h"

namespace {

using namespace navo;

TNavoShip& Model() {
  static TNavoShip* ship = [] {
    auto* model = NewFuzzModel("tank_list_fuzz");
    model->TankList().AddNewTank()->SetDescription("kept");
    return model;
  }();
  return *ship;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TNavoShip& ship = Model();
  static_cast<HeadlessUi&>(Ui()).Shown.clear();
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(data, size));
  buffer.RemoveCompressionStr();
  if (buffer.Compressed() && buffer.Count() >= 4) {
    int32_t declared = 0;
    std::memcpy(&declared, buffer.Data().data(), 4);
    if (declared > (64 << 20)) return 0;
  }
  const int32_t tanks = ship.TankList().NumberOfTanks();
  const int32_t groups = ship.NumberOfWeightGroups();
  const TNavoFileVersion version = ship.FileVersion();
  TNavoTankImportReport report;
  const bool read = ship.TankList().ImportTanks(buffer, report);
  Check(ship.FileVersion() == version);
  if (!read) {
    Check(ship.TankList().NumberOfTanks() == tanks && ship.NumberOfWeightGroups() == groups && !report.Message.empty());
    return 0;
  }
  Check(ship.TankList().NumberOfTanks() == tanks + report.Tanks);
  for (int32_t i = 0; i < ship.TankList().NumberOfTanks(); ++i) {
    const int32_t group = ship.TankList().Tank(i)->WeightGroupIndex();
    Check(group >= -1 && group < ship.NumberOfWeightGroups());
  }
  // Back to the one kept tank and the model's own groups for the next input.
  while (ship.TankList().NumberOfTanks() > tanks)
    (void)ship.TankList().Remove(ship.TankList().Tank(ship.TankList().NumberOfTanks() - 1));
  while (ship.NumberOfWeightGroups() > groups) (void)ship.WeightGroups().Extract(ship.NumberOfWeightGroups() - 1);
  return 0;
}
