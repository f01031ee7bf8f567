// Memory for the many small elements of a refined mesh (points, edges, faces): handed
// out from large blocks in the order they are made, so neighbours of a level lie close
// together, and reused after release without going back to the system. Used on the GUI
// thread only, as the whole surface is. Under AddressSanitizer every element comes from
// the ordinary allocator, so that the tests still see each use after release.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace navo {

class TElementPool {
 public:
  explicit TElementPool(size_t Size) : FSize(Size < sizeof(void*) ? sizeof(void*) : Size) {}
  TElementPool(const TElementPool&) = delete;
  TElementPool& operator=(const TElementPool&) = delete;

  void* Allocate();
  void Release(void* P);

 private:
  size_t FSize;
  void* FFree = nullptr;
  std::vector<std::unique_ptr<std::byte[]>> FBlocks;
};

#if defined(__SANITIZE_ADDRESS__)
#define NAVO_POOLED_ELEMENTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NAVO_POOLED_ELEMENTS 0
#else
#define NAVO_POOLED_ELEMENTS 1
#endif
#else
#define NAVO_POOLED_ELEMENTS 1
#endif

}  // namespace navo
