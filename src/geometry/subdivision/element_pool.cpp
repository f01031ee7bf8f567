#include "geometry/subdivision/element_pool.h"

#include <new>

#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_face.h"
#include "geometry/subdivision/subdivision_point.h"

namespace navo {

namespace {

constexpr size_t kElementsPerBlock = 8192;

// The pools live until the end of the program, after every surface.
template <class T>
TElementPool& PoolOf() {
  static TElementPool pool(sizeof(T));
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
    PoolOf<T>().Release(P);
  } else {
    ::operator delete(P);
  }
}

}  // namespace

void* TElementPool::Allocate() {
  if (FFree == nullptr) {
    FBlocks.push_back(std::make_unique<std::byte[]>(FSize * kElementsPerBlock));
    std::byte* block = FBlocks.back().get();
    // Chained so that the block is handed out from its start.
    for (size_t i = kElementsPerBlock; i-- > 0;) {
      void* slot = block + i * FSize;
      *static_cast<void**>(slot) = FFree;
      FFree = slot;
    }
  }
  void* result = FFree;
  FFree = *static_cast<void**>(FFree);
  return result;
}

void TElementPool::Release(void* P) {
  *static_cast<void**>(P) = FFree;
  FFree = P;
}

void* TNavosubdivisionPoint::operator new(size_t Size) { return AllocateElement<TNavosubdivisionPoint>(Size); }
void TNavosubdivisionPoint::operator delete(void* P, size_t Size) { ReleaseElement<TNavosubdivisionPoint>(P, Size); }
void* TNavoSubdivisionEdge::operator new(size_t Size) { return AllocateElement<TNavoSubdivisionEdge>(Size); }
void TNavoSubdivisionEdge::operator delete(void* P, size_t Size) { ReleaseElement<TNavoSubdivisionEdge>(P, Size); }
void* TNavoSubdivisionFace::operator new(size_t Size) { return AllocateElement<TNavoSubdivisionFace>(Size); }
void TNavoSubdivisionFace::operator delete(void* P, size_t Size) { ReleaseElement<TNavoSubdivisionFace>(P, Size); }

}  // namespace navo
