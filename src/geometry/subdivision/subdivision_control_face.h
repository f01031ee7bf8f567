// A face of the control net: it belongs to a layer, owns what the subdivision makes of
// it (the child faces of the current level and the subdivided edges inside it), lists
// the subdivided edges on its border lines and the points it covers, keeps its box,
// draws itself, splits, deletes itself and spreads a selection over its layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/subdivision/subdivision_edge.h"
#include "geometry/subdivision/subdivision_face.h"
#include "platform/canvas.h"
#include "platform/screen_types.h"

namespace navo {

class TNavoFileBuffer;

class TNavoViewportInterface;

class TNavoSubdivisionControlFace : public TNavoSubdivisionFace {
 public:
  explicit TNavoSubdivisionControlFace(TNavoSubdivisionSurface* Owner);
  ~TNavoSubdivisionControlFace() override;

  // ClearChildren, then no corners and no layer.
  void Clear() override;
  // Releases the child faces and the interior edges; empties the interior points.
  void ClearChildren();

  TNavoSubdivisionLayer* Layer() const { return FLayer; }
  void SetLayer(TNavoSubdivisionLayer* Value);
  // Stores the layer without telling either layer (the layer's own bookkeeping).
  void SetLayerDirect(TNavoSubdivisionLayer* Value) { FLayer = Value; }

  // What the refinement made of the face; reading it makes the surface's finest level
  // into elements if only its tables hold it yet.
  int32_t ChildCount() const {
    MakePendingElements();
    return static_cast<int32_t>(FChildren.size());
  }
  int32_t EdgeCount() const {
    MakePendingElements();
    return static_cast<int32_t>(FEdges.size());
  }
  int32_t ControlEdgeCount() const {
    MakePendingElements();
    return static_cast<int32_t>(FControlEdges.size());
  }
  TNavoSubdivisionFace* GetChild(int32_t Index) const;
  TNavoSubdivisionEdge* GetEdge(int32_t Index) const;
  TNavoSubdivisionEdge* GetControlEdge(int32_t Index) const {
    MakePendingElements();
    return RefAt(FControlEdges, Index);
  }
  const std::vector<TNavoSubdivisionEdge*>& ControlEdges() const {
    MakePendingElements();
    return FControlEdges;
  }
  void ClearControlEdges() { FControlEdges.clear(); }
  const std::vector<TNavosubdivisionPoint*>& InteriorPoints() const {
    MakePendingElements();
    return FInteriorPoints;
  }
  const std::vector<std::unique_ptr<TNavoSubdivisionFace>>& Children() const {
    MakePendingElements();
    return FChildren;
  }
  const std::vector<std::unique_ptr<TNavoSubdivisionEdge>>& InteriorEdges() const {
    MakePendingElements();
    return FEdges;
  }
  // Take over a child face or an interior edge made elsewhere, and list a border piece
  // (the moved copy of another face's refined mesh, which needs no subdivision).
  void AdoptChild(std::unique_ptr<TNavoSubdivisionFace> Child) { FChildren.push_back(std::move(Child)); }
  void AdoptInteriorEdge(std::unique_ptr<TNavoSubdivisionEdge> Edge) { FEdges.push_back(std::move(Edge)); }
  void AddControlEdgePiece(TNavoSubdivisionEdge* Edge) { FControlEdges.push_back(Edge); }

  T3DCoordinate Min() const { return FMin; }
  // The box as worked out elsewhere from the same points CalcExtents reads.
  void SetExtents(const T3DCoordinate& Min, const T3DCoordinate& Max) {
    FMin = Min;
    FMax = Max;
  }
  T3DCoordinate Max() const { return FMax; }
  TColor Color() const;
  bool Selected() const;
  void SetSelected(bool Value);
  bool Visible() const;

  // Box and interior points from the children (or the corners without children).
  void CalcExtents();
  // The interior points alone: each point of the children once, in the order the
  // children meet them. CalcExtents keeps them while the children stay the same.
  void CollectInteriorPoints();
  // Refines the face one level; new edges on the control net go to SurfaceEdges. The
  // previous level's children and edges are kept until ReleaseRetired.
  void Subdivide(std::vector<std::unique_ptr<TNavoSubdivisionEdge>>& SurfaceEdges);
  void ReleaseRetired();

  virtual void Draw(TNavoViewportInterface& Viewport);
  // The curvature colour display.
  void Draw(TNavoViewportInterface& Viewport, float MinCurvature, float MaxCurvature);
  int32_t DistanceToCursor(int32_t X, int32_t Y, T3DCoordinate& P, TNavoViewportInterface& Viewport);
  virtual bool InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect, bool AllowPartial);
  // Selecting on one side of a plane never takes whole control faces.
  bool InsideSelectionWindow(TNavoViewportInterface&, const TRect&, bool, const T3DPlane&) const { return false; }

  // Splits the face by an edge between two of its corners.
  TNavoSubdivisionControlEdge* InsertEdge(TNavoSubdivisionControlPoint* P1, TNavoSubdivisionControlPoint* P2);
  // Removes the face from the surface and destroys it.
  void Delete();
  // Gives the selection state to the faces of the layer reached without crossing a
  // crease edge.
  void Trace();
  // Loading rejects a record naming a point that does not exist, before it changes
  // anything.
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // Appends DXF entities (a group code, "\r\n" and the value per entry): a polygon mesh
  // over the subdivided points of a quadrilateral, a 3D face per child of any other face;
  // mirrored as well when the surface draws the mirror of a symmetric layer.
  void SaveToDXF(std::vector<std::string>& Strings) const;

 private:
  void MakePendingElements() const {
    if (FOwner != nullptr) MakePendingElementsOf(FOwner);
  }
  void DrawWireframe(TNavoViewportInterface& Viewport);
  void DrawShaded(TNavoViewportInterface& Viewport);
  void DrawUnderWater(TNavoViewportInterface& Viewport, bool Mirror);
  void DrawNormalLine(TNavoViewportInterface& Viewport, T3DCoordinate P, T3DCoordinate N);

  TNavoSubdivisionLayer* FLayer = nullptr;
  std::vector<std::unique_ptr<TNavoSubdivisionFace>> FChildren;
  T3DCoordinate FMin;
  T3DCoordinate FMax;
  std::vector<std::unique_ptr<TNavoSubdivisionEdge>> FEdges;
  std::vector<TNavoSubdivisionEdge*> FControlEdges;
  std::vector<TNavosubdivisionPoint*> FInteriorPoints;
  // The number of children FInteriorPoints was collected from; kNotCollected after
  // the children were replaced or released.
  static constexpr size_t kNotCollected = static_cast<size_t>(-1);
  size_t FInteriorPointsOf = kNotCollected;
  std::vector<std::unique_ptr<TNavoSubdivisionFace>> FRetiredChildren;
  std::vector<std::unique_ptr<TNavoSubdivisionEdge>> FRetiredEdges;
};

// Sets Min and Max around the boxes the faces hold; with no faces Min and Max stay as
// they were.
template <class FaceList>
void BoxOfControlFaces(const FaceList& Faces, T3DCoordinate& Min, T3DCoordinate& Max) {
  bool first = true;
  for (const auto& face : Faces) {
    if (first) {
      Min = face->Min();
      Max = face->Max();
      first = false;
    } else {
      GrowExtents(face->Min(), Min, Max);
      GrowExtents(face->Max(), Min, Max);
    }
  }
}

// Recomputes the box of every face and sets Min and Max around them all; with no faces
// Min and Max stay as they were.
template <class FaceList>
void ExtentsOfControlFaces(const FaceList& Faces, T3DCoordinate& Min, T3DCoordinate& Max) {
  for (const auto& face : Faces) face->CalcExtents();
  BoxOfControlFaces(Faces, Min, Max);
}

}  // namespace navo
