// Memory for the many small elements of a refined mesh (points, edges, faces): handed
// out from large aligned blocks in the order they are made, so neighbours of a level lie
// close together and a level is read front to back. Releasing an element only counts it
// off its block; a block whose elements are all gone is kept and reused from its start,
// so rebuilding the mesh neither searches a free list nor faults in fresh pages. Used on
// the GUI thread only, as the whole surface is. Under AddressSanitizer every element
// comes from the ordinary allocator, so that the tests still see each use after release.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace navo {

class TElementPool {
 public:
  TElementPool(size_t Size, size_t Alignment);
  ~TElementPool();
  TElementPool(const TElementPool&) = delete;
  TElementPool& operator=(const TElementPool&) = delete;

  void* Allocate();
  // P must come from Allocate of any pool: the block it lies in knows its pool.
  static void Release(void* P);

 private:
  struct TBlock;
  TBlock* TakeBlock();

  size_t FSize;
  size_t FPerBlock;
  TBlock* FCurrent = nullptr;
  TBlock* FSpare = nullptr;  // empty blocks, chained
  std::vector<TBlock*> FBlocks;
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
