// A table whose new entries are left as the memory holds them: resizing it does not
// write zeros first. For the refinement's large tables, which are written in full right
// after they are sized; clearing them first would touch every page twice and cost as
// much as writing them. Entries added with a value (push_back, assign, insert) are
// written as usual.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/value_types.h"

namespace navo {

template <class T>
class TUnfilledAllocator : public std::allocator<T> {
 public:
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  using value_type = T;
  template <class U>
  struct rebind {
    using other = TUnfilledAllocator<U>;
  };
  TUnfilledAllocator() noexcept = default;
  template <class U>
  TUnfilledAllocator(const TUnfilledAllocator<U>&) noexcept {}

  // Sizing up leaves the entry as it is; a value given is copied in.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* P, Args&&... Values) {
    ::new (static_cast<void*>(P)) U(std::forward<Args>(Values)...);
  }
};

template <class T, class U>
bool operator==(const TUnfilledAllocator<T>&, const TUnfilledAllocator<U>&) noexcept {
  return true;
}

template <class T>
using TUnfilledTable = std::vector<T, TUnfilledAllocator<T>>;

// Positions of a level or of the refined points.
using TCoordinateTable = TUnfilledTable<T3DCoordinate>;

}  // namespace navo
