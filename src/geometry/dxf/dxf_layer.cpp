#include "geometry/dxf/dxf_layer.h"

#include <algorithm>
#include <cstdint>

namespace navo {

void TNavoDXFLayer::SetName(const std::string& Value) {
  // One "_" for each character the name may not hold: the bytes that go on a UTF-8
  // character ("ü" is two) add none.
  FName.clear();
  int32_t following = 0;  // continuation bytes still due to the character begun
  for (const char c : Value) {
    const auto byte = static_cast<uint8_t>(c);
    if (following > 0 && (byte & 0xC0) == 0x80) {
      --following;
      continue;
    }
    following = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    const bool kept = c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    FName += kept ? c : '_';
  }
}

TNavoDXFEntity* TNavoDXFLayer::AddEntity(std::unique_ptr<TNavoDXFEntity> Entity) {
  Entity->SetLayer(this);
  FEntities.push_back(std::move(Entity));
  return FEntities.back().get();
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
