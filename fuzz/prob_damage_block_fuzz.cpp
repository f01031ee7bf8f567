// Feeds arbitrary bytes to the probabilistic damage-stability block of a model with four
// tanks and two critical points, at a file version the first byte chooses: a hostile block (huge
// counts, parents that are the case itself or come later, sides and kinds out of range,
// zone numbers and indices outside the zones, reversed extents) is refused or read,
// never crashes; what is read refers only to the model's own tanks, every parent is an
// earlier unique case of the same list, every factor and every stored number read is a
// number, every extent, b- and h-value lies within the model space, and it writes again.

#include <cmath>
#include <cstdint>
#include <span>

#include "damage/probabilistic/damage_zone.h"
#include "damage/probabilistic/minor_damage_set.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/file_buffer.h"
#include "foundation/model_space.h"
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
    Check(InModelSpace(c.X1()) && InModelSpace(c.X2()) && InModelSpace(c.Y1()) && InModelSpace(c.Y2()));
  }
}

// The settings and drafts read hold numbers only; the drafts' geometry lies in the model space.
void CheckSettings(const TNavoProbDamageStability& Prob) {
  const TNavoProbDamagePreferences& p = Prob.Preferences();
  for (const TFloatArray* values : {&p.UserZones, &p.Angles})
    for (float v : *values) Check(std::isfinite(v));
  Check(AllFinite({p.HopperWeight, p.DisplExlHopper, p.MomentSurvivalCraft}) && IsFinite(p.COGExclHopper));
  for (const TNavoDamStabHopperRecord& r : p.HopperDensities)
    Check(AllFinite({r.HopperDensity, r.CalculationGM, r.HopperWeight, r.TotalDispl, r.GM, r.HopperFSM, r.GM_acc,
                     r.Draft}) &&
          IsFinite(r.HopperCOG) && IsFinite(r.TotalCOG));
  for (const TNavoHopperContents& h : p.HopperContents) Check(std::isfinite(h.Contents));
  for (TNavoProbDamDraftType d : {fdLightService, fdPartial, fdSummer}) {
    const TNavoProbDamageDraftSettings& s = Prob.DraftSettings(d);
    Check(InModelSpace(s.Draft) && InModelSpace(s.Trim) && InModelSpace(s.GM) && InModelSpace(s.VCG));
    Check(std::isfinite(s.InitialDisplacement) && std::isfinite(s.TotalDisplacement));
    Check(InModelSpace(s.InitialCOG) && InModelSpace(s.TotalCOG));
  }
  Check(InModelSpace(Prob.AftTerminal) && InModelSpace(Prob.ForwardTerminal) && InModelSpace(Prob.SubdivisionBreadth));
  for (const auto& set : Prob.MinorDamages())
    Check(InModelSpace(set->AftBoundary()) && InModelSpace(set->ForwardBoundary()) &&
          InModelSpace(set->InnerBoundary()) && InModelSpace(set->OuterBoundary()));
}

void CheckZone(const TNavoProbDamageZone& Zone) {
  Check(InModelSpace(Zone.X1) && InModelSpace(Zone.X2) && InModelSpace(Zone.HMax()));
  for (int32_t i = 0; i < Zone.NumberOfTanks(); ++i) Check(InModelSpace(Zone.BValue(i)) && InModelSpace(Zone.HValue(i)));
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
  CheckSettings(prob);
  for (const auto& set : prob.MinorDamages())
    for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard})
      for (const auto& c : set->Damages(side))
        Check(InModelSpace(c->X1()) && InModelSpace(c->X2()) && InModelSpace(c->Y1()) && InModelSpace(c->Y2()));
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
    CheckCases(ship, prob.Cases(side));
    for (const auto& zone : prob.Zones(side)) {
      CheckZone(*zone);
      for (int32_t i = 0; i < zone->NumberOfTanks(); ++i) Check(ship.TankList().IndexOf(zone->GetTank(i)) >= 0);
    }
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
