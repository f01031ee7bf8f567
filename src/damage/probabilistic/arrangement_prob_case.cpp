#include "damage/probabilistic/arrangement_prob_case.h"


namespace navo {

bool TNavoProbArrangementCase::MinorDamageSet(TNavoMinorDamageBounds& Bounds) const {
  const TNavoProbDamageMinorDamageSet* set = FCase.MinorDamageSet();
  if (set == nullptr) return false;
  Bounds = {set->AftBoundary(), set->ForwardBoundary(), set->InnerBoundary(), set->OuterBoundary(), set->Side()};
  return true;
}

std::vector<TNavoTank*> TNavoProbArrangementCase::Tanks() const {
  return {FCase.Tanks().begin(), FCase.Tanks().end()};
}

std::vector<TNavoDamageZoneSpan> TNavoProbArrangementCase::DamageZones(TNavoHydrostaticsHeel Side) const {
  std::vector<TNavoDamageZoneSpan> spans;
  for (const auto& zone : FOwner.Zones(Side)) spans.push_back({zone->X1, zone->X2});
  return spans;
}

}  // namespace navo
