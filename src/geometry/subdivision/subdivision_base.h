// The common base of every element of the subdivision surface (points, edges, faces,
// control curves), the vertex types and subdivision schemes, and the small helpers for
// the reference lists the elements keep of each other.
#pragma once

#include <algorithm>
#include <cstdint>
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

// Reference lists: elements refer to each other and own nothing through them.
template <class T>
using TSubdivisionRefs = std::vector<T*>;

template <class T, class U>
int32_t RefIndexOf(const std::vector<T*>& List, const U* Item) {
  for (size_t i = 0; i < List.size(); ++i) {
    if (List[i] == Item) return static_cast<int32_t>(i);
  }
  return -1;
}

// Appends Item when it is not yet listed.
template <class T, class U>
void RefAddUnique(std::vector<T*>& List, U* Item) {
  if (RefIndexOf(List, Item) < 0) List.push_back(Item);
}

// Removes the first entry equal to Item; true when there was one.
template <class T, class U>
bool RefRemove(std::vector<T*>& List, const U* Item) {
  const int32_t i = RefIndexOf(List, Item);
  if (i < 0) return false;
  List.erase(List.begin() + i);
  return true;
}

template <class T>
T* RefAt(const std::vector<T*>& List, int32_t Index) {
  return Index >= 0 && Index < static_cast<int32_t>(List.size()) ? List[Index] : nullptr;
}

}  // namespace navo
