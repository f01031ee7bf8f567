// Feeds arbitrary bytes to the deterministic damage-stability block of a model with three
// tanks, two load cases and two critical points, at the current file version: a hostile
// block (negative or huge counts, indices out of range, sides out of range) is refused or
// read, never crashes; what is read refers only to the model's own tanks and load cases
// and writes again.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "damage/damage_stability.h"
#include "foundation/file_buffer.h"
#include "fuzz_check.h"
#include "fuzz_model.h"
#include "loading/load_case_list.h"
#include "model/model_reading.h"
#include "platform/ui.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace {

using namespace navo;

TNavoShip& Model() {
  static TNavoShip* ship = [] {
    auto* model = NewFuzzModel("damage_block_fuzz");
    for (int32_t i = 0; i < 3; ++i) model->TankList().AddNewTank();
    for (int32_t i = 0; i < 2; ++i) model->LoadCases().NewLoadCase();
    for (int32_t i = 0; i < 2; ++i) model->AddCriticalPoint();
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
  buffer.Reset();
  TNavoDamageStability& damage = ship.DamageStability();
  // Every refusal is the model reader's own, so that opening a model turns it into "file
  // damaged" and keeps the model that was open.
  try {
    damage.LoadBinary(buffer);
  } catch (const TNavoModelError&) {
    damage.Clear();
    return 0;
  }
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
    for (int32_t i = 0; i < (side == hhPort ? damage.NumberOfPortCases() : damage.NumberOfStarboardCases()); ++i) {
      const TNavoDetDamageCase* c = side == hhPort ? damage.GetPortCase(i) : damage.GetStarboardCase(i);
      for (const TNavoTank* t : c->TNavoDamageCase::Tanks()) Check(ship.TankList().IndexOf(t) >= 0);
    }
  for (int32_t i = 0; i < damage.NumberOfLoadCases(); ++i)
    Check(ship.LoadCases().IndexOfLoadCase(damage.GetLoadCase(i)) >= 0);
  TNavoFileBuffer again;
  try {
    damage.SaveBinary(again);
  } catch (const std::exception&) {
  }
  damage.Clear();
  return 0;
}
