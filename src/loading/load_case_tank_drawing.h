// A load case's tanks as the tank arrangement draws them: each tank of a tank-like item
// filled to the item's fluid plane, and the arrangement rendered so into a bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "model/weight_group.h"
#include "platform/bitmap.h"
#include "tanks/sections/tank_arrangement.h"

namespace navo {

class TNavoLoadCase;

// The tanks of the case's tank-like items in item order, each with its item's fluid plane
// and filling (tank properties computed where they are not yet). Group, when given, keeps
// the items of that weight group only; a non-empty Types keeps the items whose weight
// group is of one of those types.
std::vector<TNavoFilledTank> LoadCaseFilledTanks(TNavoLoadCase& Case, const TNavoWeightGroup* Group = nullptr,
                                                 const std::vector<TNavoWeightGroupType>& Types = {});

// The arrangement drawn for the case at the drawing's aspect within Width × Height, no
// text lower than SmallestTextHeight pixels (0: as the drawing's scale gives).
TBitmap DrawLoadCaseToBitmap(TNavo2DTankArrangement& Arrangement, TNavoLoadCase& Case, int32_t Width,
                             int32_t Height, int32_t SmallestTextHeight = 0);

}  // namespace navo
