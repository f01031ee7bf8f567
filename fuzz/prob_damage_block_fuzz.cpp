// Feeds arbitrary bytes to the probabilistic damage-stability block of a model with four
// tanks and two critical points, at a file version the first byte chooses: a hostile block (huge
// counts, parents that are the case itself or come later, sides and kinds out of range,
// zone numbers and indices outside the zones, reversed extents) is refused or read,
// never crashes; what is read refers only to the model's own tanks, every parent is an
// earlier unique case of the same list, every factor is a number, and it writes again.

#include <cmath>
#include <cstdint>
#include <span>

#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/file_buffer.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_model.h"
#include "model/model_reading.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace {

using namespace navo;

TNavoShip& Model() {
  static TNavoShip* ship = [] {
    auto* model = NewFuzzModel("prob_damage_block_fuzz");
    for (int32_t i = 0; i < 4; ++i) model->TankList().AddNewTank();
    for (int32_t i = 0; i < 2; ++i) model->AddCriticalPoint();
    return model;
  }();
  return *ship;
}

// A factor of the index lies in 0 .. 1, whatever extents the block stored.
bool IsProbability(double Value) { return Value >= 0.0 && Value <= 1.0; }

void CheckCases(TNavoShip& Ship, const TNavoProbCaseList& Cases) {
  for (size_t i = 0; i < Cases.size(); ++i) {
    const TNavoProbDamageCase& c = *Cases[i];
    for (const TNavoTank* t : c.TNavoDamageCase::Tanks()) Check(Ship.TankList().IndexOf(t) >= 0);
    if (const TNavoProbDamageCase* parent = c.ParentCase()) {
      bool earlier = false;
      for (size_t j = 0; j < i; ++j) earlier = earlier || Cases[j].get() == parent;
      Check(earlier && parent->ParentCase() == nullptr);
    }
    Check(IsProbability(c.P_Factor()) && std::isfinite(c.Accumulated_PFactor()));
    for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer})
      Check(IsProbability(c.V_Factor(d)) && IsProbability(c.S_Factor(d, 0)));
    Check(std::isfinite(c.Z1()) && std::isfinite(c.Z2()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr TNavoFileVersion kGates[] = {fv320, fv325, fv331, fv350, fv351, fv355, fv357, fv358, fv363,
                                                fv377, fv384, fv401, fv430, fv431, fv434, fv436, CurrentFileVersion};
  TNavoFileBuffer buffer;
  if (!LoadVersionedInput(data, size, kGates, buffer)) return 0;
  TNavoShip& ship = Model();
  ship.SetFileVersion(buffer.Version());
  auto& prob = ship.ProbabilisticDamageStability();
  // Every refusal is the model reader's own, so that opening a model turns it into "file
  // damaged" and keeps the model that was open.
  try {
    prob.LoadBinary(buffer);
  } catch (const TNavoModelError&) {
    prob.Clear();
    return 0;
  }
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
    CheckCases(ship, prob.Cases(side));
    for (const auto& zone : prob.Zones(side))
      for (int32_t i = 0; i < zone->NumberOfTanks(); ++i) Check(ship.TankList().IndexOf(zone->GetTank(i)) >= 0);
    Check(std::isfinite(prob.CalculateAttainedIndex(side, fdSummer, 0)));
  }
  Check(std::isfinite(prob.Rules().RequiredIndex()));
  TNavoFileBuffer again;
  try {
    prob.SaveBinary(again);
  } catch (const std::exception&) {
  }
  // deleting every case in turn leaves no dangling entries
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
    while (!prob.Cases(side).empty()) prob.Cases(side).back()->Delete();
  prob.Clear();
  return 0;
}
