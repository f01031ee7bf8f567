// Memory for the many small elements of a net and its refined mesh (points, edges,
// faces, each kind and its control kind in a pool of its own): handed
// out from large aligned blocks in the order they are made, so neighbours of a level lie
// close together and a level is read front to back. Releasing an element only counts it
// off its block; a block whose elements are all gone is kept and reused from its start,
// so rebuilding the mesh neither searches a free list nor faults in fresh pages. Used on
// the GUI thread only, as the whole surface is. Every build uses the pools, so the
// sanitizer builds test the memory the program runs on; there every slot not handed out
// is poisoned, so a use after release is reported until the slot is handed out again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace navo {

class TNavosubdivisionPoint;
class TNavoSubdivisionEdge;
class TNavoSubdivisionFace;

class TElementPool {
 public:
  // One huge page where the system has them: a large net is then faulted in a few
  // hundred pages rather than a hundred thousand.
  static constexpr size_t kBlockBytes = size_t{1} << 21;

  TElementPool(size_t Size, size_t Alignment);
  ~TElementPool();
  TElementPool(const TElementPool&) = delete;
  TElementPool& operator=(const TElementPool&) = delete;

  void* Allocate();
  // P must come from Allocate of any pool: the block it lies in knows its pool.
  static void Release(void* P);
  // Counts elements of a block off in one step (Release for each of them).
  struct TBlock;
  static void ReleaseFrom(TBlock* Block, size_t Count);
  // The block of this pool that holds P, or null when P lies in none of its blocks.
  TBlock* BlockOf(const void* P) const;

 private:
  TBlock* TakeBlock();

  size_t FSize;
  size_t FPerBlock;
  TBlock* FCurrent = nullptr;
  TBlock* FSpare = nullptr;  // empty blocks, chained
  std::vector<TBlock*> FBlocks;
};

// Destroy every element of a list of refined elements and empty it. Refined elements own
// nothing but reference lists that outgrew their room; a pool block none of whose
// elements holds such a list has its elements counted off without reading them, so the
// release of a refined mesh walks the list of pointers rather than the elements'
// memory. Other elements (subclasses, and those of blocks with heap lists) are destroyed
// one by one.
void ReleaseMeshElements(std::vector<std::unique_ptr<TNavosubdivisionPoint>>& List);
void ReleaseMeshElements(std::vector<std::unique_ptr<TNavoSubdivisionEdge>>& List);
void ReleaseMeshElements(std::vector<std::unique_ptr<TNavoSubdivisionFace>>& List);

}  // namespace navo
