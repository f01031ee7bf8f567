// Deleting a hull layer: what refers to it by its place lets go first.
#include "ship/ship.h"

#include "model/cfd_mesh.h"

namespace navo {

bool TNavoShip::DeleteLayer(TNavoSubdivisionLayer& Layer) {
  const int32_t index = Layer.LayerIndex();
  // Refuses a layer that is not this surface's own at that index, before anything is touched.
  if (index < 0 || FSurface->GetLayer(index) != &Layer) return false;
  // References go while the index and the pointer still name this layer.
  FTankList->RemoveLayerReferences(index);
  FLoadCases->RemoveLayerReferences(&Layer);
  for (int32_t i = 0; i < FCFDMeshes.Count(); ++i) FCFDMeshes[i]->RemoveLayer(&Layer);
  Layer.Delete();
  SetBuild(false);
  SetFileChanged(true);
  return true;
}

int32_t TNavoShip::DeleteEmptyLayers() {
  TNavoSubdivisionLayer* active = FSurface->ActiveLayer();
  int32_t deleted = 0;
  // Going down keeps the indices still to visit valid. Of three empty layers, 2 and 1 go and 0
  // stays, as one layer must remain.
  for (int32_t i = FSurface->NumberOfLayers() - 1; i >= 0 && FSurface->NumberOfLayers() > 1; --i) {
    TNavoSubdivisionLayer* layer = FSurface->GetLayer(i);
    if (layer->Count() > 0) continue;
    // Forgotten before deletion; the last remaining layer then becomes active.
    if (layer == active) active = nullptr;
    if (DeleteLayer(*layer)) ++deleted;
  }
  if (active == nullptr && FSurface->NumberOfLayers() > 0) active = FSurface->GetLayer(FSurface->NumberOfLayers() - 1);
  if (active != nullptr) FSurface->SetActiveLayer(active);
  return deleted;
}

}  // namespace navo
