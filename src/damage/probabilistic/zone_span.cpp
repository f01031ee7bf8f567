#include "damage/probabilistic/zone_span.h"

#include <algorithm>

#include "geometry/sorting.h"

namespace navo {

namespace {

// Tank and value of the span, the smaller value kept for a tank met again.
struct TSpanValue {
  const TNavoTank* Tank;
  float Value;
};

void KeepSmaller(std::vector<TSpanValue>& Met, const TNavoTank* Tank, float Value) {
  for (TSpanValue& m : Met)
    if (m.Tank == Tank) {
      m.Value = std::min(m.Value, Value);
      return;
    }
  Met.push_back({Tank, Value});
}

void SortDistinct(TFloatArray& Values) {
  auto n = static_cast<int32_t>(Values.size());
  SortValues(Values, n, true);
  Values.resize(static_cast<size_t>(n));
}

}  // namespace

bool SpanExists(const TNavoProbDamageZoneList& Zones, int32_t FirstZone, int32_t NZones) {
  const auto count = static_cast<int64_t>(Zones.size());
  return FirstZone >= 1 && NZones >= 1 && static_cast<int64_t>(FirstZone) + NZones - 1 <= count;
}

bool AssembleBValues(const TNavoProbDamageZoneList& Zones, int32_t FirstZone, int32_t NZones, double HalfBreadth,
                     const TNavoProbDamageZone::TCounts& Counts, TFloatArray& Values) {
  Values.clear();
  const bool exists = SpanExists(Zones, FirstZone, NZones);
  std::vector<TSpanValue> met;
  if (exists)
    for (int32_t z = FirstZone; z < FirstZone + NZones; ++z) {
      const TNavoProbDamageZone& zone = *Zones[static_cast<size_t>(z - 1)];
      for (int32_t i = 0; i < zone.NumberOfTanks(); ++i)
        if (!Counts || Counts(zone.GetTank(i))) KeepSmaller(met, zone.GetTank(i), zone.BValue(i));
    }
  for (const TSpanValue& m : met) Values.push_back(m.Value);
  Values.push_back(0.0f);
  Values.push_back(static_cast<float>(HalfBreadth));
  SortDistinct(Values);
  return exists;
}

bool AssembleHValues(const TNavoProbDamageZoneList& Zones, int32_t FirstZone, int32_t NZones,
                     const TNavoProbDamageZone::TCounts& Counts, double MaxDamageHeight, double MinDraft,
                     TFloatArray& Values, float& HMax) {
  Values.clear();
  HMax = 0.0f;
  float lowest = 1e10f;
  const bool exists = SpanExists(Zones, FirstZone, NZones);
  std::vector<TSpanValue> met;
  if (exists)
    for (int32_t z = FirstZone; z < FirstZone + NZones; ++z) {
      const TNavoProbDamageZone& zone = *Zones[static_cast<size_t>(z - 1)];
      for (int32_t i = 0; i < zone.NumberOfTanks(); ++i) {
        const float h = zone.HValue(i);
        lowest = std::min(lowest, h);
        if (!Counts || Counts(zone.GetTank(i))) KeepSmaller(met, zone.GetTank(i), h);
      }
      HMax = std::max(HMax, zone.HMax());
    }
  for (const TSpanValue& m : met) Values.push_back(m.Value);
  Values.push_back(std::min(lowest, static_cast<float>(MaxDamageHeight)));
  Values.push_back(HMax);
  SortDistinct(Values);
  if (Values.size() > 1) Values.front() = 0.0f;
  while (Values.size() > 2 && Values[1] < MinDraft) Values.erase(Values.begin() + 1);
  return exists;
}

double PiFactor(const TNavoSubdivisionRules& Rules, const TNavoProbDamageZoneList& Zones, int32_t AftZone,
                int32_t AdjacentZones, int32_t PenetrationIndex, const TFloatArray& BValues, bool& Valid) {
  const auto nb = static_cast<int32_t>(BValues.size());
  Valid = SpanExists(Zones, AftZone, AdjacentZones) && PenetrationIndex >= 1 && PenetrationIndex <= nb - 1;
  if (!Valid) return 0.0;
  const double bIn = BValues[static_cast<size_t>(PenetrationIndex - 1)];
  const double bOut = BValues[static_cast<size_t>(PenetrationIndex)];
  const auto f = [&](int32_t aft, int32_t forward) {
    const double xa = Zones[static_cast<size_t>(aft - 1)]->X1, xb = Zones[static_cast<size_t>(forward - 1)]->X2;
    return Rules.PFactor(xa, xb) * (Rules.RFactor(xa, xb, bOut) - Rules.RFactor(xa, xb, bIn));
  };
  // f(a, b): the chance that a damage lies within zones a .. b and reaches between the two
  // penetrations. This case's damage opens exactly zones j .. j + n - 1, so it reaches into
  // both end zones: the damages within the span are taken less those that keep clear of
  // the aft end zone and those that keep clear of the forward one; the damages that keep
  // clear of both were taken off twice and come back once.
  const int32_t j = AftZone, n = AdjacentZones;
  double pi = f(j, j + n - 1);
  if (n > 1) pi -= f(j, j + n - 2) + f(j + 1, j + n - 1);
  if (n > 2) pi += f(j + 1, j + n - 2);
  return pi;
}

double IntervalVFactor(const TNavoSubdivisionRules& Rules, double D, const TFloatArray& HValues, int32_t M,
                       double HMax, bool& Valid) {
  Valid = M >= 1 && M < static_cast<int32_t>(HValues.size());
  if (!Valid) return 0.0;
  const double v = Rules.VFactor(D, HValues[static_cast<size_t>(M)], HMax) -
                   Rules.VFactor(D, HValues[static_cast<size_t>(M - 1)], HMax);
  return std::max(v, 0.0);
}

}  // namespace navo
