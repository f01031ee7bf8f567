#include "loading/default_weight_group.h"

#include "loading/loading_host.h"
#include "model/weight_group.h"

namespace navo {

TNavoWeightGroup* DefaultWeightGroup(TNavoLoadingHost& Host, const std::string& Description, bool PartOfLightShip) {
  for (int32_t i = 0; i < Host.NumberOfWeightGroups(); ++i) {
    TNavoWeightGroup* g = Host.GetWeightGroup(i);
    if (g != nullptr && g->Description() == Description && g->PartOfLightShip() == PartOfLightShip) return g;
  }
  return Host.AddDefaultWeightGroup(Description, PartOfLightShip);
}

}  // namespace navo
