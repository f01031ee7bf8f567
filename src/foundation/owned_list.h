// Look-ups in a list that owns its items by std::unique_ptr: the item at an index,
// where an item stands, and taking an item out (destroyed, or handed to the caller).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace navo {

// The item at Index; nullptr when Index lies outside the list.
template <class T>
T* OwnedAt(const std::vector<std::unique_ptr<T>>& List, int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(List.size())) return nullptr;
  return List[static_cast<size_t>(Index)].get();
}

// Where Item stands in List; -1 when it is not there.
template <class T, class U>
int32_t OwnedIndexOf(const std::vector<std::unique_ptr<T>>& List, const U* Item) {
  for (size_t i = 0; i < List.size(); ++i)
    if (List[i].get() == Item) return static_cast<int32_t>(i);
  return -1;
}

// Takes Item out of List and destroys it; nothing when it is not there.
template <class T, class U>
void OwnedErase(std::vector<std::unique_ptr<T>>& List, const U* Item) {
  if (const int32_t at = OwnedIndexOf(List, Item); at >= 0) List.erase(List.begin() + at);
}

// Takes Item out of List and hands it to the caller, so that it outlives the list's
// update; nullptr when it is not there.
template <class T, class U>
std::unique_ptr<T> OwnedExtract(std::vector<std::unique_ptr<T>>& List, const U* Item) {
  const int32_t at = OwnedIndexOf(List, Item);
  if (at < 0) return nullptr;
  std::unique_ptr<T> taken = std::move(List[static_cast<size_t>(at)]);
  List.erase(List.begin() + at);
  return taken;
}

}  // namespace navo
