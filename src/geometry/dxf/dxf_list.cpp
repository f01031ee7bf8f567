/*
 * Owns a set of drawings and draws or measures them as one. The list holds them through
 * unique_ptr, so the pointers that Add, Insert and GetItem return are borrowed and end with Delete
 * or Clear. The viewport is a plain pointer the list does not own, and Redraw does nothing until
 * one is set.
 */
#include "geometry/dxf/dxf_list.h"

#include <algorithm>
#include <filesystem>

#include "foundation/user_string_format.h"
#include "geometry/geometry_error.h"

namespace navo {

std::string TNavoDXFList::FileName() const {
  std::filesystem::path path(FFileName);
  path.replace_extension(FExtention);
  return path.string();
}

TNavoDXFObject* TNavoDXFList::Add(std::unique_ptr<TNavoDXFObject> DXFObject) {
  FList.push_back(std::move(DXFObject));
  return FList.back().get();
}

TNavoDXFObject* TNavoDXFList::Insert(int32_t Index, std::unique_ptr<TNavoDXFObject> DXFObject) {
  // A negative Index inserts at the front and one past the end appends; unlike GetItem, nothing is
  // raised.
  const size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(Index, 0)), 0, FList.size());
  return FList.insert(FList.begin() + static_cast<std::ptrdiff_t>(at), std::move(DXFObject))->get();
}

void TNavoDXFList::Delete(const TNavoDXFObject* DXFObject) {
  auto it = std::find_if(FList.begin(), FList.end(), [&](const auto& d) { return d.get() == DXFObject; });
  if (it != FList.end()) FList.erase(it);
}

TNavoDXFObject* TNavoDXFList::GetItem(int32_t Index) const {
  if (Index < 0 || Index >= Count())
    throw TNavoGeometryError(FormatUserString(5968, {std::to_string(Index)}));
  return FList[static_cast<size_t>(Index)].get();
}

void TNavoDXFList::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  bool any = false;
  Min = {1e10f, 1e10f, 1e10f};
  Max = {-1e10f, -1e10f, -1e10f};
  for (const auto& drawing : FList) {
    // A drawing without entities would add its empty starting box of ±1e8.
    if (drawing->NumberOfEntities() == 0) continue;
    T3DCoordinate min, max;
    drawing->Extents(min, max);
    // The box is still inverted (1e8 against −1e8) when the drawing's entities added no point;
    // growing by it would stretch the result to ±1e8.
    if (min.X > max.X) continue;
    GrowExtents(min, Min, Max);
    GrowExtents(max, Min, Max);
    any = true;
  }
  if (!any) {
    Min = {-1, -1, -1};
    Max = {1, 1, 1};
  }
}

void TNavoDXFList::DrawToViewport(TNavoViewportInterface& Viewport) const {
  for (const auto& drawing : FList) drawing->Draw(&Viewport);
}

void TNavoDXFList::Redraw() const {
  if (FViewport != nullptr) DrawToViewport(*FViewport);
}

}  // namespace navo
