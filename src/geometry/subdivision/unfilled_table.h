// A table whose new entries are left as the memory holds them: resizing it does not
// write zeros first. For the refinement's large tables, which are written in full right
// after they are sized; clearing them first would touch every page twice and cost as
// much as writing them. Entries added with a value (push_back, assign, insert) are
// written as usual.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "platform/value_types.h"

namespace navo {

// Room for a table of Bytes. A large one starts on a large page and asks the system to
// back it with large pages: a first build writes tens of megabytes of fresh tables, and
// faulting them in a few large pages rather than thousands of small ones is much of its
// time. Smaller tables come from the heap as usual.
constexpr size_t kLargeTableBytes = size_t{1} << 20;
void* AllocateTableRoom(size_t Bytes);
// Gives back room AllocateTableRoom gave for the same Bytes.
void ReleaseTableRoom(void* Room, size_t Bytes) noexcept;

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

  T* allocate(size_t N) {
    if (N > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateTableRoom(N * sizeof(T)));
  }
  void deallocate(T* P, size_t N) noexcept { ReleaseTableRoom(P, N * sizeof(T)); }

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
