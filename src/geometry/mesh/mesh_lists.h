// Small helpers for the mesh's lists of element pointers, shared by the mesh's sources.
#pragma once

#include <algorithm>
#include <vector>

namespace navo {

// Orders mesh elements by creation serial.
template <class T>
bool BySerial(const T* A, const T* B) {
  return A->Serial() < B->Serial();
}

template <class T>
void AddOnce(std::vector<T*>& List, T* Item) {
  if (std::find(List.begin(), List.end(), Item) == List.end()) List.push_back(Item);
}

// Removes the first occurrence of Item, if any.
template <class T>
void RemoveOnce(std::vector<T*>& List, const T* Item) {
  const auto it = std::find(List.begin(), List.end(), Item);
  if (it != List.end()) List.erase(it);
}

template <class T>
bool Contains(const std::vector<T*>& List, const T* Item) {
  return std::find(List.begin(), List.end(), Item) != List.end();
}

}  // namespace navo
