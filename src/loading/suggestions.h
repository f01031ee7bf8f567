// Proposals that bring a listing load case upright by changing one item: a new weight for
// a tank item, or a new transverse position for a weight, so that the case's centre of
// gravity comes above its centre of buoyancy. Both work on the solved upright state,
// which the caller passes in.
#pragma once

#include <cstdint>

#include "platform/value_types.h"

namespace navo {

class TNavoLoadCase;
class TNavoLoadCaseItem;

// The transverse part of a solved upright condition.
struct TNavoSuggestionBasis {
  float ActualWeight = 0.0f;
  float BuoyancyY = 0.0f;  // centre of buoyancy
  float GravityY = 0.0f;   // upright centre of gravity
  int32_t WeightDecimals = 3;
};

// The basis of a solved case: its weight, the centre of buoyancy of its upright entry
// and its upright centre of gravity. A case without an upright entry gives a basis with
// nothing to compensate.
TNavoSuggestionBasis SuggestionBasisOf(TNavoLoadCase& Case, int32_t WeightDecimals = 3);

// The heeling moment to compensate, in weight × length: displacement × (B − G) across
// the ship, 0 when they lie within 1e-4 of each other.
double SuggestionHeelingMoment(const TNavoSuggestionBasis& Basis);

// A weight for a tank item that removes the moment (within the tank's capacity, at
// least 0); whether it differs from the current weight by one shown decimal. Items that
// are not calculated tanks get none.
bool SuggestedWeight(TNavoLoadCaseItem& Item, const TNavoSuggestionBasis& Basis, float& NewWeight);
// The item's upright centre moved across so that it removes the moment; whether it moved
// by more than 0.001. Tank items, the light ship and open hoppers get none.
bool SuggestedLocation(TNavoLoadCaseItem& Item, const TNavoSuggestionBasis& Basis, T3DCoordinate& NewLocation);

}  // namespace navo
