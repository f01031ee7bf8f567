// Deleting a hull layer: what refers to it by its place lets go first.
#include "ship/ship.h"

namespace navo {

bool TNavoShip::DeleteLayer(TNavoSubdivisionLayer& Layer) {
  const int32_t index = Layer.LayerIndex();
  if (index < 0 || FSurface->GetLayer(index) != &Layer) return false;
  FTankList->RemoveLayerReferences(index);
  FLoadCases->RemoveLayerReferences(&Layer);
  Layer.Delete();
  SetBuild(false);
  SetFileChanged(true);
  return true;
}

}  // namespace navo
