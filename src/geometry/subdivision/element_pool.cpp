#include "geometry/subdivision/element_pool.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>

// Under AddressSanitizer the slots no element holds are poisoned.
#if defined(__SANITIZE_ADDRESS__)
#define NAVO_ASAN_POOL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NAVO_ASAN_POOL 1
#endif
#endif
#ifdef NAVO_ASAN_POOL
#include <sanitizer/asan_interface.h>
#define NAVO_POISON(Address, Size) ASAN_POISON_MEMORY_REGION(Address, Size)
#define NAVO_UNPOISON(Address, Size) ASAN_UNPOISON_MEMORY_REGION(Address, Size)
#else
#define NAVO_POISON(Address, Size) ((void)(Address), (void)(Size))
#define NAVO_UNPOISON(Address, Size) ((void)(Address), (void)(Size))
#endif

#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"

namespace navo {

namespace {

// Blocks are aligned to their size, so an element finds its block's header by masking
// its address.
constexpr size_t kBlockSize = TElementPool::kBlockBytes;
constexpr size_t kHeaderSize = 64;  // a multiple of every element's alignment
constexpr size_t kPrefetchAhead = 8;

// The pools are never destroyed: a surface in static storage, made before the first
// pool, releases its elements after the pools' turn at exit would have come.
template <class T>
TElementPool& PoolOf() {
  static auto* pool = new TElementPool(sizeof(T), alignof(T));
  return *pool;
}

// The control elements (subclasses, larger) have pools of their own: an imported net
// has hundreds of thousands of them. Any other size uses the ordinary heap.
template <class T, class TControl>
void* AllocateElement(size_t Size) {
  if (Size == sizeof(T)) return PoolOf<T>().Allocate();
  if (Size == sizeof(TControl)) return PoolOf<TControl>().Allocate();
  return ::operator new(Size);
}

template <class T, class TControl>
void ReleaseElement(void* P, size_t Size) {
  if (Size == sizeof(T) || Size == sizeof(TControl)) {
    TElementPool::Release(P);
  } else {
    ::operator delete(P);
  }
}

// Every pool's blocks, by address: a reference list that moves to the heap asks whether
// it lies in one.
std::vector<uintptr_t>& AllBlocks() {
  static auto* blocks = new std::vector<uintptr_t>;  // lives as long as the pools may
  return *blocks;
}

}  // namespace

struct TElementPool::TBlock {
  TElementPool* Pool;
  size_t SlotSize;
  size_t Used;        // slots handed out from the start
  size_t Live;        // of those, not yet released
  size_t Overflowed;  // reference lists of its live elements that keep their entries on the heap
  TBlock* NextSpare;
};

void NoteRefsOverflow(const void* Refs, int Delta) {
  const uintptr_t block = reinterpret_cast<uintptr_t>(Refs) & ~(kBlockSize - 1);
  const std::vector<uintptr_t>& blocks = AllBlocks();
  if (!std::binary_search(blocks.begin(), blocks.end(), block)) return;
  reinterpret_cast<TElementPool::TBlock*>(block)->Overflowed += static_cast<size_t>(static_cast<ptrdiff_t>(Delta));
}

TElementPool::TElementPool(size_t Size, size_t Alignment)
    : FSize((Size + Alignment - 1) / Alignment * Alignment), FPerBlock((kBlockSize - kHeaderSize) / FSize) {}

namespace {

void FreeBlock(TElementPool::TBlock* Block) {
  std::vector<uintptr_t>& all = AllBlocks();
  auto it = std::lower_bound(all.begin(), all.end(), reinterpret_cast<uintptr_t>(Block));
  if (it != all.end() && *it == reinterpret_cast<uintptr_t>(Block)) all.erase(it);
  ::operator delete(Block, std::align_val_t{kBlockSize});
}

}  // namespace

TElementPool::~TElementPool() {
  // A block with elements still alive outlives its pool, without one, until the last
  // of them is released.
  for (TBlock* block : FBlocks) {
    if (block->Live != 0) {
      block->Pool = nullptr;
      continue;
    }
    FreeBlock(block);
  }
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
#ifdef MADV_HUGEPAGE
  // Only advice: without huge pages it is ignored. A pool's first block is left in small
  // pages, so that a net smaller than a block holds only the pages it fills; a pool that
  // needs a second block has filled one.
  if (!FBlocks.empty()) madvise(block, kBlockSize, MADV_HUGEPAGE);
#endif
  std::vector<uintptr_t>& all = AllBlocks();
  const auto address = reinterpret_cast<uintptr_t>(block);
  all.insert(std::upper_bound(all.begin(), all.end(), address), address);
  FBlocks.push_back(block);
  *block = TBlock{this, FSize, 0, 0, 0, nullptr};
  NAVO_POISON(reinterpret_cast<std::byte*>(block) + kHeaderSize, kBlockSize - kHeaderSize);
  return block;
}

void* TElementPool::Allocate() {
  if (FCurrent == nullptr || FCurrent->Used == FPerBlock) FCurrent = TakeBlock();
  std::byte* slot = reinterpret_cast<std::byte*>(FCurrent) + kHeaderSize + FCurrent->Used * FSize;
  ++FCurrent->Used;
  ++FCurrent->Live;
  NAVO_UNPOISON(slot, FSize);
  // The slots are handed out in address order: ask for the memory of a later one while
  // this one is being filled.
  __builtin_prefetch(slot + kPrefetchAhead * FSize, 1);
  return slot;
}

namespace {

TElementPool::TBlock* BlockHolding(const void* P) {
  return reinterpret_cast<TElementPool::TBlock*>(reinterpret_cast<uintptr_t>(P) & ~(kBlockSize - 1));
}

// The slot of P is no element's any more (a no-op outside the sanitizer builds).
void PoisonSlot(void* P) { NAVO_POISON(P, BlockHolding(P)->SlotSize); }

}  // namespace

void TElementPool::Release(void* P) {
  PoisonSlot(P);
  ReleaseFrom(BlockHolding(P), 1);
}

TElementPool::TBlock* TElementPool::BlockOf(const void* P) const {
  auto* block = reinterpret_cast<TBlock*>(reinterpret_cast<uintptr_t>(P) & ~(kBlockSize - 1));
  const std::vector<uintptr_t>& all = AllBlocks();
  if (!std::binary_search(all.begin(), all.end(), reinterpret_cast<uintptr_t>(block))) return nullptr;
  return block->Pool == this ? block : nullptr;
}

void TElementPool::ReleaseFrom(TBlock* Block, size_t Count) {
  TBlock* block = Block;
  block->Live -= Count;
  if (block->Live != 0) return;
  TElementPool* pool = block->Pool;
  if (pool == nullptr) {
    FreeBlock(block);
    return;
  }
  // Empty: handed out again from its start; the current block simply starts over.
  block->Used = 0;
  if (block == pool->FCurrent) return;
  block->NextSpare = pool->FSpare;
  pool->FSpare = block;
}

namespace {

template <class T>
void ReleaseList(std::vector<std::unique_ptr<T>>& List) {
  const TElementPool& pool = PoolOf<T>();
  const uintptr_t mask = ~(kBlockSize - 1);
  uintptr_t current = 0;
  TElementPool::TBlock* bulk = nullptr;  // the current block, when its elements need no destructor
  size_t run = 0;
  for (auto& item : List) {
    const auto address = reinterpret_cast<uintptr_t>(item.get());
    if ((address & mask) != current) {
      if (run != 0) TElementPool::ReleaseFrom(bulk, run);
      run = 0;
      current = address & mask;
      bulk = item != nullptr ? pool.BlockOf(item.get()) : nullptr;
      if (bulk != nullptr && bulk->Overflowed != 0) bulk = nullptr;
    }
    if (bulk != nullptr) {
      // Only an element of exactly type T has a slot of this pool (subclasses are larger).
      PoisonSlot(item.release());
      ++run;
    } else {
      item.reset();
    }
  }
  if (run != 0) TElementPool::ReleaseFrom(bulk, run);
  List.clear();
}

static_assert(sizeof(TNavoSubdivisionControlPoint) > sizeof(TNavosubdivisionPoint));
static_assert(sizeof(TNavoSubdivisionControlEdge) > sizeof(TNavoSubdivisionEdge));
static_assert(sizeof(TNavoSubdivisionControlFace) > sizeof(TNavoSubdivisionFace));

}  // namespace

void ReleaseMeshElements(std::vector<std::unique_ptr<TNavosubdivisionPoint>>& List) { ReleaseList(List); }
void ReleaseMeshElements(std::vector<std::unique_ptr<TNavoSubdivisionEdge>>& List) { ReleaseList(List); }
void ReleaseMeshElements(std::vector<std::unique_ptr<TNavoSubdivisionFace>>& List) { ReleaseList(List); }

void* TNavosubdivisionPoint::operator new(size_t Size) {
  return AllocateElement<TNavosubdivisionPoint, TNavoSubdivisionControlPoint>(Size);
}
void TNavosubdivisionPoint::operator delete(void* P, size_t Size) {
  ReleaseElement<TNavosubdivisionPoint, TNavoSubdivisionControlPoint>(P, Size);
}
void* TNavoSubdivisionEdge::operator new(size_t Size) {
  return AllocateElement<TNavoSubdivisionEdge, TNavoSubdivisionControlEdge>(Size);
}
void TNavoSubdivisionEdge::operator delete(void* P, size_t Size) {
  ReleaseElement<TNavoSubdivisionEdge, TNavoSubdivisionControlEdge>(P, Size);
}
void* TNavoSubdivisionFace::operator new(size_t Size) {
  return AllocateElement<TNavoSubdivisionFace, TNavoSubdivisionControlFace>(Size);
}
void TNavoSubdivisionFace::operator delete(void* P, size_t Size) {
  ReleaseElement<TNavoSubdivisionFace, TNavoSubdivisionControlFace>(P, Size);
}

}  // namespace navo
