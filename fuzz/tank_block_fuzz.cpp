// Feeds arbitrary bytes to the tank block reader, as a damaged or hostile model file
// would, at one of the versions that gate its fields (the first byte chooses). A block is
// either refused with a model or geometry error, leaving the tank empty, or read into a
// tank that measures itself and writes a block that reads back the same.
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <span>

#include "foundation/file_buffer.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "geometry/geometry_error.h"
#include "model/model_reading.h"
#include "tanks/tank.h"

using namespace navo;

namespace {

constexpr TNavoFileVersion kVersions[] = {fv300, fv310, fv311, fv314, fv321, fv333, fv345,
                                          fv346, fv348, fv349, fv412, fv415, fv436, fv438};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TNavoFileBuffer buffer;
  if (!LoadVersionedInput(data, size, kVersions, buffer)) return 0;
  const TNavoFileVersion version = buffer.Version();
  TNavoTank tank(nullptr, nullptr);
  try {
    tank.LoadBinary(buffer);
  } catch (const TNavoModelError&) {
    Check(tank.NumberOfCompartments() == 0 && tank.NumberOfOverflows() == 0);
    return 0;
  } catch (const TNavoGeometryError&) {
    Check(tank.NumberOfCompartments() == 0 && tank.NumberOfOverflows() == 0);
    return 0;
  }
  // What is read lies within any ship: its measures are numbers.
  Check(std::isfinite(tank.GetMaxVolume()));
  (void)tank.Permeability();
  TNavoTankProperties properties;
  tank.CalcMinMaxValues({0, 0, 1, 0}, true, properties);
  Check(std::isfinite(properties.Weight) && std::isfinite(properties.FSM_GM) && IsFinite(properties.COG));
  TNavoFileBuffer again;
  again.SetVersion(version);
  try {
    tank.SaveBinary(again);
  } catch (const TNavoGeometryError&) {
    return 0;  // a face ring too long for its record
  }
  again.Reset();
  TNavoTank copy(nullptr, nullptr);
  copy.LoadBinary(again);
  Check(copy.NumberOfCompartments() == tank.NumberOfCompartments() &&
        copy.NumberOfOverflows() == tank.NumberOfOverflows());
  return 0;
}
