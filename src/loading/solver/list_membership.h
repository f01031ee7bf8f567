// Lists of pointers that the solver keeps in the order it first met their members.
#pragma once

#include <algorithm>
#include <vector>

namespace navo {

template <typename T>
bool ListContains(const std::vector<T>& List, const T& Item) {
  return std::find(List.begin(), List.end(), Item) != List.end();
}

// Appends Item unless the list holds it already.
template <typename T>
void AddOnce(std::vector<T>& List, const T& Item) {
  if (!ListContains(List, Item)) List.push_back(Item);
}

}  // namespace navo
