#include "geometry/subdivision/element_pool.h"

#include <new>

#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_face.h"
#include "geometry/subdivision/subdivision_point.h"

namespace navo {

namespace {

// Blocks are aligned to their size, so an element finds its block's header by masking
// its address.
constexpr size_t kBlockSize = size_t{1} << 20;
constexpr size_t kHeaderSize = 64;  // a multiple of every element's alignment
constexpr size_t kPrefetchAhead = 8;

// The pools live until the end of the program, after every surface.
template <class T>
TElementPool& PoolOf() {
  static TElementPool pool(sizeof(T), alignof(T));
  return pool;
}

// Subclasses (the control elements) are larger and few: they use the ordinary heap.
template <class T>
void* AllocateElement(size_t Size) {
  if (NAVO_POOLED_ELEMENTS && Size == sizeof(T)) return PoolOf<T>().Allocate();
  return ::operator new(Size);
}

template <class T>
void ReleaseElement(void* P, size_t Size) {
  if (NAVO_POOLED_ELEMENTS && Size == sizeof(T)) {
    TElementPool::Release(P);
  } else {
    ::operator delete(P);
  }
}

}  // namespace

struct TElementPool::TBlock {
  TElementPool* Pool;
  size_t Used;  // slots handed out from the start
  size_t Live;  // of those, not yet released
  TBlock* NextSpare;
};

TElementPool::TElementPool(size_t Size, size_t Alignment)
    : FSize((Size + Alignment - 1) / Alignment * Alignment), FPerBlock((kBlockSize - kHeaderSize) / FSize) {}

TElementPool::~TElementPool() {
  for (TBlock* block : FBlocks) ::operator delete(block, std::align_val_t{kBlockSize});
}

TElementPool::TBlock* TElementPool::TakeBlock() {
  static_assert(sizeof(TBlock) <= kHeaderSize);
  if (FSpare != nullptr) {
    TBlock* block = FSpare;
    FSpare = block->NextSpare;
    return block;
  }
  if (FBlocks.size() == FBlocks.capacity()) FBlocks.reserve(2 * FBlocks.size() + 16);
  auto* block = static_cast<TBlock*>(::operator new(kBlockSize, std::align_val_t{kBlockSize}));
  FBlocks.push_back(block);
  *block = TBlock{this, 0, 0, nullptr};
  return block;
}

void* TElementPool::Allocate() {
  if (FCurrent == nullptr || FCurrent->Used == FPerBlock) FCurrent = TakeBlock();
  std::byte* slot = reinterpret_cast<std::byte*>(FCurrent) + kHeaderSize + FCurrent->Used * FSize;
  ++FCurrent->Used;
  ++FCurrent->Live;
  // The slots are handed out in address order: ask for the memory of a later one while
  // this one is being filled.
  __builtin_prefetch(slot + kPrefetchAhead * FSize, 1);
  return slot;
}

void TElementPool::Release(void* P) {
  auto* block = reinterpret_cast<TBlock*>(reinterpret_cast<uintptr_t>(P) & ~(kBlockSize - 1));
  if (--block->Live != 0) return;
  // Empty: handed out again from its start; the current block simply starts over.
  block->Used = 0;
  TElementPool* pool = block->Pool;
  if (block == pool->FCurrent) return;
  block->NextSpare = pool->FSpare;
  pool->FSpare = block;
}

void* TNavosubdivisionPoint::operator new(size_t Size) { return AllocateElement<TNavosubdivisionPoint>(Size); }
void TNavosubdivisionPoint::operator delete(void* P, size_t Size) { ReleaseElement<TNavosubdivisionPoint>(P, Size); }
void* TNavoSubdivisionEdge::operator new(size_t Size) { return AllocateElement<TNavoSubdivisionEdge>(Size); }
void TNavoSubdivisionEdge::operator delete(void* P, size_t Size) { ReleaseElement<TNavoSubdivisionEdge>(P, Size); }
void* TNavoSubdivisionFace::operator new(size_t Size) { return AllocateElement<TNavoSubdivisionFace>(Size); }
void TNavoSubdivisionFace::operator delete(void* P, size_t Size) { ReleaseElement<TNavoSubdivisionFace>(P, Size); }

}  // namespace navo
