// The common base of every element of the subdivision surface (points, edges, faces,
// control curves), the vertex types and subdivision schemes, and the small helpers for
// the reference lists the elements keep of each other.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <vector>

namespace navo {

class TNavoSubdivisionSurface;
class TNavosubdivisionPoint;
class TNavoSubdivisionControlPoint;
class TNavoSubdivisionEdge;
class TNavoSubdivisionControlEdge;
class TNavoSubdivisionFace;
class TNavoSubdivisionControlFace;
class TNavoSubdivisionControlCurve;
class TNavoSubdivisionLayer;

// Told when a reference list of an element starts (+1) or stops (−1) keeping its entries
// on the heap, so that the element pool knows which blocks hold such elements
// (element_pool.h).
void NoteRefsOverflow(const void* Refs, int Delta);

// A surface may keep its finest level in tables alone until a caller first asks for its
// elements: this makes them (a no-op when they exist or the surface holds no such level).
void MakePendingElementsOf(const TNavoSubdivisionSurface* Surface);

// How a point is smoothed: svRegular and svDart smoothly, svCrease along its crease
// line, svCorner not at all.
enum TNavoVertexType : uint8_t { svRegular, svCrease, svDart, svCorner };

// fmQuadTriangle: triangles split into four triangles, other faces into quadrilaterals;
// fmCatmullClark: every face into quadrilaterals around its face point.
enum TNavoSubdivisionMode : uint8_t { fmQuadTriangle, fmCatmullClark };

class TNavoSubdivisionBase {
 public:
  explicit TNavoSubdivisionBase(TNavoSubdivisionSurface* Owner) : FOwner(Owner) {}
  virtual ~TNavoSubdivisionBase() = default;
  TNavoSubdivisionBase(const TNavoSubdivisionBase&) = delete;
  TNavoSubdivisionBase& operator=(const TNavoSubdivisionBase&) = delete;

  TNavoSubdivisionSurface* Owner() const { return FOwner; }
  void SetOwner(TNavoSubdivisionSurface* Value) { FOwner = Value; }

 protected:
  TNavoSubdivisionSurface* FOwner;
};

// A list of references with room for N entries inside the object itself: most points
// of a refined mesh meet four faces and four edges, every edge two faces and every child
// face has four corners, so the mesh needs no allocation per list.
template <class T, uint32_t N>
class TSmallRefs {
 public:
  TSmallRefs() = default;
  TSmallRefs(const TSmallRefs& Other) { assign(Other.begin(), Other.end()); }
  TSmallRefs& operator=(const TSmallRefs& Other) {
    if (this != &Other) {
      clear();
      assign(Other.begin(), Other.end());
    }
    return *this;
  }
  ~TSmallRefs() {
    if (FCapacity > N) {
      delete[] FHeap;
      NoteRefsOverflow(this, -1);
    }
  }

  size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  T** data() { return FCapacity > N ? FHeap : FInline; }
  T* const* data() const { return FCapacity > N ? FHeap : FInline; }
  T* const* begin() const { return data(); }
  T* const* end() const { return data() + FSize; }
  T** begin() { return data(); }
  T** end() { return data() + FSize; }
  T*& operator[](size_t I) { return data()[I]; }
  T* operator[](size_t I) const { return data()[I]; }
  T* front() const { return data()[0]; }
  T* back() const { return data()[FSize - 1]; }

  void reserve(size_t Count) {
    if (Count <= FCapacity) return;
    T** heap = new T*[Count];
    std::copy(begin(), end(), heap);
    if (FCapacity > N) {
      delete[] FHeap;
    } else {
      NoteRefsOverflow(this, 1);
    }
    FHeap = heap;
    FCapacity = static_cast<uint32_t>(Count);
  }
  void push_back(T* Item) {
    if (FSize == FCapacity) reserve(FCapacity * 2);
    data()[FSize++] = Item;
  }
  void pop_back() { --FSize; }
  void clear() { FSize = 0; }
  void shrink_to_fit() {}
  void insert(T** Position, T* Item) {
    const size_t at = static_cast<size_t>(Position - begin());
    push_back(Item);
    T** d = data();
    std::rotate(d + at, d + FSize - 1, d + FSize);
  }
  void erase(T** Position) {
    std::copy(Position + 1, end(), Position);
    --FSize;
  }
  template <class It>
  void assign(It First, It Last) {
    clear();
    reserve(static_cast<size_t>(std::distance(First, Last)));
    for (; First != Last; ++First) push_back(*First);
  }

 private:
  union {
    T* FInline[N];
    T** FHeap;
  };
  uint32_t FSize = 0;
  uint32_t FCapacity = N;
};

// Reference lists: elements refer to each other and own nothing through them.
template <class T>
using TSubdivisionRefs = TSmallRefs<T, 4>;

template <class L, class U>
int32_t RefIndexOf(const L& List, const U* Item) {
  for (size_t i = 0; i < List.size(); ++i) {
    if (List[i] == Item) return static_cast<int32_t>(i);
  }
  return -1;
}

// Appends Item when it is not yet listed.
template <class L, class U>
void RefAddUnique(L& List, U* Item) {
  if (RefIndexOf(List, Item) < 0) List.push_back(Item);
}

// Removes the first entry equal to Item; true when there was one.
template <class L, class U>
bool RefRemove(L& List, const U* Item) {
  const int32_t i = RefIndexOf(List, Item);
  if (i < 0) return false;
  List.erase(List.begin() + i);
  return true;
}

template <class L>
auto RefAt(const L& List, int32_t Index) -> std::remove_reference_t<decltype(List[0])> {
  return Index >= 0 && Index < static_cast<int32_t>(List.size()) ? List[Index] : nullptr;
}

}  // namespace navo
