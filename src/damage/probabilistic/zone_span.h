// The values of a span of adjacent damage zones of one side: the assembled b-values
// (transverse penetration limits) and h-values (vertical limits), and the factors pi
// and v of a damage of that span. Zones are numbered from 1; a span or an index
// outside the zones or values gives 0 and reports it, rather than counting another
// interval.
#pragma once

#include <memory>
#include <vector>

#include "damage/probabilistic/damage_zone.h"
#include "damage/probabilistic/subdivision_rules.h"

namespace navo {

using TNavoProbDamageZoneList = std::vector<std::unique_ptr<TNavoProbDamageZone>>;

// True when zones FirstZone .. FirstZone + NZones − 1 exist.
bool SpanExists(const TNavoProbDamageZoneList& Zones, int32_t FirstZone, int32_t NZones);

// The b-values of the span: each tank (that Counts, when given) with the smallest of
// its zones' values, then 0 and HalfBreadth; sorted, neighbours within 1e-5 merged.
bool AssembleBValues(const TNavoProbDamageZoneList& Zones, int32_t FirstZone, int32_t NZones, double HalfBreadth,
                     const TNavoProbDamageZone::TCounts& Counts, TFloatArray& Values);

// The h-values of the span, starting at 0, and the top of its tanks. Values up to
// MinDraft (the light-service draft, or the partial one under the old rules) after
// the first are dropped while more than two remain.
bool AssembleHValues(const TNavoProbDamageZoneList& Zones, int32_t FirstZone, int32_t NZones,
                     const TNavoProbDamageZone::TCounts& Counts, double MaxDamageHeight, double MinDraft,
                     TFloatArray& Values, float& HMax);

// The probability of a damage of the span reaching exactly the transverse interval
// (b[k−1], b[k]); not clamped. Valid is false when the span or k is outside.
double PiFactor(const TNavoSubdivisionRules& Rules, const TNavoProbDamageZoneList& Zones, int32_t AftZone,
                int32_t AdjacentZones, int32_t PenetrationIndex, const TFloatArray& BValues, bool& Valid);

// The probability that the damage reaches the vertical interval (h[m−1], h[m]) at
// draft D, at least 0. Valid is false when m is outside the values.
double IntervalVFactor(const TNavoSubdivisionRules& Rules, double D, const TFloatArray& HValues, int32_t M,
                       double HMax, bool& Valid);

}  // namespace navo
