#include "geometry/dxf/dxf_layer.h"

#include <algorithm>

namespace navo {

void TNavoDXFLayer::SetName(const std::string& Value) {
  FName = Value;
  for (char& c : FName) {
    const bool kept = c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!kept) c = '_';
  }
}

TNavoDXFEntity* TNavoDXFLayer::AddEntity(std::unique_ptr<TNavoDXFEntity> Entity) {
  Entity->SetLayer(this);
  FEntities.push_back(std::move(Entity));
  return FEntities.back().get();
}

void TNavoDXFLayer::DeleteEntity(const TNavoDXFEntity* Entity) {
  auto it = std::find_if(FEntities.begin(), FEntities.end(), [&](const auto& e) { return e.get() == Entity; });
  if (it != FEntities.end()) FEntities.erase(it);
}

void TNavoDXFLayer::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  for (const auto& entity : FEntities) entity->Extents(Min, Max);
}

void TNavoDXFLayer::Draw(TNavoViewportInterface& Viewport) const {
  for (const auto& entity : FEntities) entity->Draw(Viewport);
}

void TNavoDXFLayer::SaveToDXF(TNavoDXFOutput& F) const {
  for (const auto& entity : FEntities) entity->SaveToDXF(F, FName);
}

}  // namespace navo
