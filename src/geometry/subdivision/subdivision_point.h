// A point of the subdivided mesh and the base of control points: its own topology (the
// faces and edges that meet in it), its coordinate and vertex type, and the vertex rules
// of the subdivision scheme (the copy for the next level, smoothing, the limit position,
// the normal, a discrete Gaussian curvature and the regularity tests).
#pragma once

#include <array>
#include <bit>
#include <memory>

#include "platform/value_types.h"
#include "geometry/subdivision/subdivision_base.h"
#include "platform/screen_types.h"

namespace navo {

class TFasterList;
class TNavoViewportInterface;

class TNavosubdivisionPoint : public TNavoSubdivisionBase {
 public:
  explicit TNavosubdivisionPoint(TNavoSubdivisionSurface* Owner);
  // Elements of the refined mesh come from a pool (element_pool.h).
  static void* operator new(size_t Size);
  static void operator delete(void* P, size_t Size);
  ~TNavosubdivisionPoint() override = default;

  // Coordinate (0, 0, 0), no edges or faces, svRegular.
  void Clear();

  T3DCoordinate Coordinate() const { return FInTable ? *TableSlot() : FCoordinate; }
  void SetCoordinate(const T3DCoordinate& Value) { FSetCoordinate(Value); }
  // Asks for the memory of the coordinate ahead of a walk that reads it.
  void PrefetchCoordinate() const { __builtin_prefetch(FInTable ? TableSlot() : &FCoordinate); }
  // From now on the point keeps its position at Slot, an entry of a table of positions
  // that its surface keeps beside the elements and that outlives the point (set and
  // read through the point as ever): when control points move, the table is written in
  // one sweep instead of point by point. Clear gives the point its own position again.
  void KeepCoordinateAt(T3DCoordinate* Slot) {
    FSlot = std::bit_cast<std::array<uint32_t, 2>>(Slot);
    FInTable = true;
  }
  TNavoVertexType VertexType() const { return FVertexType; }
  void SetVertexType(TNavoVertexType Value) { FVertexType = Value; }
  // Position in the surface's list of subdivided points, −1 when absent.
  int32_t VertexIndex() const { return FGetVertexIndex(); }

  int32_t NumberOfEdges() const { return static_cast<int32_t>(FEdges.size()); }
  int32_t NumberOfFaces() const { return static_cast<int32_t>(FFaces.size()); }
  TNavoSubdivisionEdge* GetEdge(int32_t Index) const { return RefAt(FEdges, Index); }
  TNavoSubdivisionFace* GetFace(int32_t Index) const { return RefAt(FFaces, Index); }
  const TSubdivisionRefs<TNavoSubdivisionEdge>& Edges() const { return FEdges; }
  const TSubdivisionRefs<TNavoSubdivisionFace>& Faces() const { return FFaces; }

  void AddEdge(TNavoSubdivisionEdge* Edge) { RefAddUnique(FEdges, Edge); }
  void AddFace(TNavoSubdivisionFace* Face) { RefAddUnique(FFaces, Face); }
  // Appends without looking for a duplicate (for freshly made elements and loaders).
  void AppendEdge(TNavoSubdivisionEdge* Edge) { FEdges.push_back(Edge); }
  void AppendFace(TNavoSubdivisionFace* Face) { FFaces.push_back(Face); }
  void DeleteEdge(TNavoSubdivisionEdge* Edge) { RefRemove(FEdges, Edge); }
  void DeleteFace(TNavoSubdivisionFace* Face) { RefRemove(FFaces, Face); }
  int32_t IndexOfFace(const TNavoSubdivisionFace* Face) const { return RefIndexOf(FFaces, Face); }
  void ReserveEdges(size_t N) { FEdges.reserve(N); }
  void ReserveFaces(size_t N) { FFaces.reserve(N); }

  // The point of the next level that stands for this one: same coordinate and type
  // (smoothing follows after the split); the control curves along its edges learn it.
  virtual std::unique_ptr<TNavosubdivisionPoint> CalculateVertexPoint();
  // CalculateVertexPoint in two parts, for a refinement that makes the points where it
  // needs them and tells the curves afterwards in list order: the new point alone, and
  // the curves along its edges learning New in place of this point.
  std::unique_ptr<TNavosubdivisionPoint> CopyForNextLevel() const;
  void ReplaceInCurves(TNavosubdivisionPoint* New);
  // The smoothed position of this point on its current mesh.
  T3DCoordinate Averaging() const;
  // The regularity test used when control faces are assembled into patches; Faces,
  // when given, is a list in pointer order.
  bool IsRegularNURBSPoint(const TFasterList* Faces) const;
  bool IsBoundaryVertex() const;
  bool RegularPoint() const;
  T3DCoordinate LimitPoint() const;
  T3DCoordinate Normal() const;
  // The angle defect over the area of the triangles around the point.
  long double Curvature() const;

  // True when the projected point lies in Rect (left and top inclusive).
  virtual bool InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect);
  // As above, a point on or behind Plane (signed distance ≤ 0) taken mirrored in Y.
  bool InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect, const T3DPlane& Plane);

  // The new point made for this one during a subdivision step (working link only).
  TNavosubdivisionPoint* NewPoint() const { return FNewPoint; }
  void SetNewPoint(TNavosubdivisionPoint* Value) { FNewPoint = Value; }
  // Scratch index the surface uses while it walks its points.
  int32_t ListIndex() const { return FListIndex; }
  void SetListIndex(int32_t Value) { FListIndex = Value; }
  // A mark for walks that meet the point several times: true the first time the point
  // is met with this Stamp.
  bool Mark(uint32_t Stamp) {
    if (FStamp == Stamp) return false;
    FStamp = Stamp;
    return true;
  }

 protected:
  virtual int32_t FGetVertexIndex() const;
  virtual void FSetCoordinate(const T3DCoordinate& Value) {
    if (FInTable) {
      *TableSlot() = Value;
    } else {
      FCoordinate = Value;
    }
  }
  bool CalculationMesh() const;

  TSubdivisionRefs<TNavoSubdivisionFace> FFaces;
  TSubdivisionRefs<TNavoSubdivisionEdge> FEdges;
  // The point's own position, or where it lies in its surface's table (FInTable): the
  // table's address is kept in two halves so that the point stays as small as before.
  union {
    T3DCoordinate FCoordinate{};
    std::array<uint32_t, 2> FSlot;
  };
  TNavoVertexType FVertexType = svRegular;
  bool FInTable = false;
  TNavosubdivisionPoint* FNewPoint = nullptr;
  int32_t FListIndex = -1;
  uint32_t FStamp = 0;

 private:
  T3DCoordinate* TableSlot() const { return std::bit_cast<T3DCoordinate*>(FSlot); }
};

}  // namespace navo
