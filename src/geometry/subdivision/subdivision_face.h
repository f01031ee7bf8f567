// A face of the subdivided mesh and the base of control faces: its corners in order,
// area, centre and normal, the face point of the next level, and the refinement of the
// face into child faces and child edges.
#pragma once

#include <memory>

#include "platform/value_types.h"
#include "geometry/subdivision/subdivision_base.h"

namespace navo {

class TNavoSubdivisionFace : public TNavoSubdivisionBase {
 public:
  explicit TNavoSubdivisionFace(TNavoSubdivisionSurface* Owner);
  // Elements of the refined mesh come from a pool (element_pool.h).
  static void* operator new(size_t Size);
  static void operator delete(void* P, size_t Size);
  ~TNavoSubdivisionFace() override = default;

  // Empties the corner list.
  virtual void Clear();

  int32_t NumberOfpoints() const { return static_cast<int32_t>(FPoints.size()); }
  TNavosubdivisionPoint* GetPoint(int32_t Index) const { return RefAt(FPoints, Index); }
  const TSubdivisionRefs<TNavosubdivisionPoint>& Points() const { return FPoints; }
  // Side K (joining corners K and K + 1) as the refinement made it; null when the
  // corners changed since.
  TNavoSubdivisionEdge* Side(int32_t K) const { return FSides.size() == FPoints.size() ? FSides[K] : nullptr; }
  // Appends P (no duplicate check) and records the face in P's face list.
  void AddPoint(TNavosubdivisionPoint* P);
  // Appends P only; the caller records the face with the point.
  void AppendPoint(TNavosubdivisionPoint* P) {
    FSides.clear();
    FPoints.push_back(P);
  }
  void InsertPoint(int32_t Index, TNavosubdivisionPoint* P) {
    FSides.clear();
    FPoints.insert(FPoints.begin() + Index, P);
  }
  int32_t IndexOfPoint(const TNavosubdivisionPoint* P) const { return RefIndexOf(FPoints, P); }
  // Corners and sides of a child made elsewhere; the caller records the face with its
  // corners and sides.
  void SetCornersAndSides(TNavosubdivisionPoint* const* Corners, TNavoSubdivisionEdge* const* Sides, int32_t N) {
    FPoints.assign(Corners, Corners + N);
    FSides.assign(Sides, Sides + N);
  }
  void ReservePoints(size_t N) { FPoints.reserve(N); }
  // Reverses the corner order.
  void FlipNormal();

  float Area() const;
  // The mean of the corners; (0, 0, 0) for fewer than two corners.
  T3DCoordinate FaceCenter() const;
  // The mean of the unit triangle normals around the centre (not normalised again).
  T3DCoordinate FaceNormal() const;
  // The face point of the next level; null for a triangle in fmQuadTriangle mode.
  std::unique_ptr<TNavosubdivisionPoint> CalculateFacePoint() const;

  // Refines the face into Dest: the new points of its corners, edges and of the face
  // itself are the NewPoint links the surface set for this step. New edges inside the
  // face go to InteriorEdges; edges on lines of the control net, new or found, go to
  // ControlEdges, and the new ones among them are owned by SurfaceEdges. ControlFace
  // marks the face's border as lying on the control net.
  void Refine(bool ControlFace, std::vector<std::unique_ptr<TNavoSubdivisionEdge>>& InteriorEdges,
              std::vector<TNavoSubdivisionEdge*>& ControlEdges,
              std::vector<std::unique_ptr<TNavoSubdivisionEdge>>& SurfaceEdges,
              std::vector<std::unique_ptr<TNavoSubdivisionFace>>& Dest);

  TNavosubdivisionPoint* NewPoint() const { return FNewPoint; }
  void SetNewPoint(TNavosubdivisionPoint* Value) { FNewPoint = Value; }

 protected:
  TSubdivisionRefs<TNavosubdivisionPoint> FPoints;
  // A child face's sides as the refinement made them (side k joins corners k and
  // k + 1); empty for control faces, whose corners the editing changes.
  TSubdivisionRefs<TNavoSubdivisionEdge> FSides;
  TNavosubdivisionPoint* FNewPoint = nullptr;
};


}  // namespace navo
