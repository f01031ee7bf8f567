// The sources a load case does not use yet: the tanks, weight items, cranes or A-frames
// of a weight group that no item of the case refers to, for the editor's drop-downs, and
// adding every unused tank of the model to a case at once.
#pragma once

#include <vector>

#include "loading/loading_types.h"

namespace navo {

class TNavoLoadCase;
class TNavoWeightGroup;

// The objects of Kind (ltTank: tanks, ltWeightList: weight items, ltCrane, ltAFrame) in
// Group that no item of Case uses, in the model's order. Tank kinds other than ltTank
// count as ltTank.
std::vector<void*> AssembleUnusedItems(const TNavoLoadCase& Case, const TNavoWeightGroup* Group,
                                       TNavoLoadCaseItemType Kind);
// One empty tank item per tank of the model that Case does not use and whose weight
// group takes part in load cases (and is no light-ship group); true when any was added.
bool AddUnusedTanks(TNavoLoadCase& Case);

}  // namespace navo
