// The damage settings walked by their own field lists (model_registry.cpp lists them):
// the deterministic bulkheads and damage extents with the cases generated from them, the
// probabilistic subdivision length, draughts, settings, zones and cases, and the oil
// outflow's draughts. Generated cases keep their tanks: they stand where the same damage
// now stands on the changed hull, a mirror in y's on the other side. What was worked out
// from the hull before (solutions, the subdivision waterline) is let go.
#include <string>
#include <utility>
#include <vector>

#include "damage/damage_settings.h"
#include "damage/damage_stability.h"
#include "damage/det_damage_case.h"
#include "damage/oil_outflow/oil_outflow.h"
#include "damage/probabilistic/damage_zone.h"
#include "damage/probabilistic/prob_damage_case.h"
#include "damage/probabilistic/prob_damage_stability.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "ship/model_registry.h"
#include "ship/ship.h"
#include "ship/ship_damage.h"

namespace navo {

namespace {

TNavoHolderName DamageCaseHolder(const TNavoDamageCase& Case) {
  return [&Case] { return FormatUserString(7303, {Case.GetDescription()}); };
}

constexpr TNavoProbDamDraftType kDrafts[] = {fdLightService, fdPartial, fdSummer};

}  // namespace

void WalkDeterministicDamage(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoDamageStability& damage = Ship.DamageStability();
  TNavoDamageStabilityPreferences& settings = damage.Preferences();
  Walk.Record([] { return GetUserString(7302); }, [&](TNavoFieldTransfer& t) { settings.Transfer(t); });
  // A mirror along the ship reverses the bulkheads' order: the setter keeps them
  // ascending. The cases moved with the settings: they need no new generation.
  Walk.Then([&] { settings.SetBulkheads(TFloatArray(settings.Bulkheads())); });
  for (int32_t i = 0; i < damage.NumberOfPortCases(); ++i) {
    TNavoDetDamageCase& c = *damage.GetPortCase(i);
    Walk.Record(DamageCaseHolder(c), [&](TNavoFieldTransfer& t) { c.Transfer(t); });
  }
  for (int32_t i = 0; i < damage.NumberOfStarboardCases(); ++i) {
    TNavoDetDamageCase& c = *damage.GetStarboardCase(i);
    Walk.Record(DamageCaseHolder(c), [&](TNavoFieldTransfer& t) { c.Transfer(t); });
  }
  if (Walk.Mirrors(1)) Walk.Then([&damage] { damage.TradeSides(); });
  // The damages' drawing's waterline was cut from the hull before the change.
  Walk.Then([&damage] { damage.ForgetSubdivisionWaterline(); });
}

void WalkProbabilisticDamage(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoProbDamageStability& prob = Ship.ProbabilisticDamageStability();
  TNavoProbDamagePreferences& settings = prob.Preferences();
  const auto name = [] { return GetUserString(7304); };
  // A walk reads no tank, wind silhouette or warning.
  const std::vector<TNavoTank*> tanks;
  std::vector<std::string> warnings;
  Walk.Record(name, [&](TNavoFieldTransfer& t) { prob.TransferHead(t); });
  Walk.Record(name, [&](TNavoFieldTransfer& t) { settings.Transfer(t, tanks, 0, warnings); });
  // The user's zone limits stay sorted along the ship, a mirror's too.
  Walk.Then([&] { settings.SetUserZones(settings.UserZones); });
  // A draught never set stays unset; one that follows has its intact condition derived
  // again at the next run.
  for (const auto& [draft, text] : {std::pair{fdLightService, 7305}, {fdPartial, 7306}, {fdSummer, 7307}}) {
    TNavoProbDamageDraftSettings& subdivision = prob.DraftSettings(draft);
    if (!subdivision.DraftSet && subdivision.Draft == 0.0f) continue;
    Walk.Record([text] { return GetUserString(text); }, [&](TNavoFieldTransfer& t) { subdivision.Transfer(t); });
    Walk.Then([&subdivision] { subdivision.Initialized = false; });
  }
  for (TNavoHydrostaticsHeel side : {hhPort, hhStarboard}) {
    int32_t index = 0;
    for (const auto& zone : prob.Zones(side)) {
      Walk.Record([index] { return FormatUserString(7320, {std::to_string(index + 1)}); },
                  [&](TNavoFieldTransfer& t) { zone->Transfer(t, tanks, warnings); });
      ++index;
    }
    for (const auto& damage : prob.Cases(side)) WalkProbabilisticCase(*damage, Walk);
  }
  if (Walk.Mirrors(0)) Walk.Then([&prob] { prob.TurnEndForEnd(); });
  if (Walk.Mirrors(1)) Walk.Then([&prob] { prob.TradeSides(); });
  // The b-values' waterline was cut from the hull before the change.
  Walk.Then([&prob] { prob.ForgetSubdivisionWaterline(); });
}

void WalkProbabilisticCase(TNavoProbDamageCase& Case, TNavoRecordWalk& Walk) {
  Walk.Record(DamageCaseHolder(Case), [&](TNavoFieldTransfer& t) { Case.Transfer(t); });
  // What was solved on the hull before the change is solved again on the changed one.
  for (TNavoProbDamDraftType draft : kDrafts)
    if (TNavoProbDamageCaseSolutionSet* set = Case.SolutionSet(draft))
      Walk.Record(DamageCaseHolder(Case), [set](TNavoFieldTransfer& t) { set->Transfer(t); });
  Walk.Then([&Case] {
    for (TNavoProbDamDraftType draft : kDrafts) Case.ClearSolution(draft, -1);
  });
}

// The oil outflow's draughts and depth are heights on the hull; its terminals and
// breadths are measured anew from the hull at each run.
void WalkOilOutflow(TNavoShip& Ship, TNavoRecordWalk& Walk) {
  TNavoProbOilOutflow& outflow = Ship.ProbabilisticOilOutFlow();
  Walk.Record([] { return GetUserString(7308); }, [&](TNavoFieldTransfer& t) { outflow.Transfer(t); });
}

}  // namespace navo
