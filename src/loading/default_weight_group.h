// The group a reader gives to members whose file stored none.
#pragma once

#include <string>

namespace navo {

class TNavoLoadingHost;
class TNavoWeightGroup;

// The model's first group of that description and light-ship flag; a new default group
// when it has none. A file read again so adds no second group.
TNavoWeightGroup* DefaultWeightGroup(TNavoLoadingHost& Host, const std::string& Description, bool PartOfLightShip);

}  // namespace navo
