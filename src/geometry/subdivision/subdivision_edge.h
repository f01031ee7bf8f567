// An edge of the subdivided mesh and the base of control edges: its end points, the
// faces on either side, the crease flag that drives its end points' vertex types, the
// link to a control curve, the edge point of the next level, the walk along edge lines,
// the boundary and silhouette tests, and drawing and picking.
#pragma once

#include <memory>

#include "platform/value_types.h"
#include "geometry/subdivision/subdivision_base.h"
#include "platform/screen_types.h"

namespace navo {

class TNavoViewportInterface;

class TNavoSubdivisionEdge : public TNavoSubdivisionBase {
 public:
  explicit TNavoSubdivisionEdge(TNavoSubdivisionSurface* Owner);
  // Elements of the refined mesh come from a pool (element_pool.h).
  static void* operator new(size_t Size);
  static void operator delete(void* P, size_t Size);
  ~TNavoSubdivisionEdge() override = default;

  // End points, curve and faces cleared, both flags false.
  void Clear();
  // Copies the crease and control-edge flags only.
  virtual void Assign(const TNavoSubdivisionEdge& Edge);

  TNavosubdivisionPoint* StartPoint() const { return FStartpoint; }
  void SetStartPoint(TNavosubdivisionPoint* Value) { FStartpoint = Value; }
  TNavosubdivisionPoint* EndPoint() const { return FEndpoint; }
  void SetEndPoint(TNavosubdivisionPoint* Value) { FEndpoint = Value; }
  bool Crease() const { return FCrease; }
  void SetCrease(bool Value) { FSetCrease(Value); }
  // Stores the flag without the setter's rules (loaders and the refinement).
  void SetCreaseDirect(bool Value) { FCrease = Value; }
  bool ControlEdge() const { return FControlEdge; }
  void SetControlEdge(bool Value) { FControlEdge = Value; }
  TNavoSubdivisionControlCurve* Curve() const { return FCurve; }
  void SetCurve(TNavoSubdivisionControlCurve* Value) { FCurve = Value; }

  int32_t NumberOfFaces() const { return static_cast<int32_t>(FFaces.size()); }
  TNavoSubdivisionFace* GetFace(int32_t Index) const { return RefAt(FFaces, Index); }
  const TSmallRefs<TNavoSubdivisionFace, 2>& Faces() const { return FFaces; }
  void AddFace(TNavoSubdivisionFace* Face) { RefAddUnique(FFaces, Face); }
  void AppendFace(TNavoSubdivisionFace* Face) { FFaces.push_back(Face); }
  // Removes the face; one face left makes a crease edge, none clears the flag.
  void DeleteFace(TNavoSubdivisionFace* Face);
  // Removes the face without the crease rule (while faces are being exchanged).
  void RemoveFaceOnly(const TNavoSubdivisionFace* Face) { RefRemove(FFaces, Face); }
  int32_t IndexOfFace(const TNavoSubdivisionFace* Face) const { return RefIndexOf(FFaces, Face); }
  void ReserveFaces(size_t N) { FFaces.reserve(N); }
  // Exchanges start and end point.
  void SwapData();
  // The end of the edge that is not P (the end point when P is neither).
  TNavosubdivisionPoint* OtherPoint(const TNavosubdivisionPoint* P) const {
    return FStartpoint == P ? FEndpoint : FStartpoint;
  }

  int32_t EdgeIndex() const { return FGetEdgeIndex(); }
  bool IsBoundaryEdge() const { return FGetIsBoundaryEdge(); }
  bool SilhouetteEdge() const;
  // The continuation of the edge line at the start point (oriented to end there) and at
  // the end point (oriented to start there); null at corners and irregular points.
  TNavoSubdivisionEdge* PreviousEdge();
  TNavoSubdivisionEdge* NextEdge();

  // The midpoint, a crease point on a crease edge; the edge's curve records it.
  std::unique_ptr<TNavosubdivisionPoint> CalculateEdgePoint();
  // The same point without telling the curve (the refinement tells it afterwards, in
  // list order, by InsertInCurve).
  std::unique_ptr<TNavosubdivisionPoint> MidpointForNextLevel() const;
  void InsertInCurve(TNavosubdivisionPoint* New) const;

  virtual void Draw(bool DrawMirror, TNavoViewportInterface& Viewport);
  // Pixel distance of the cursor to the edge as drawn; P receives the nearest 3D point.
  virtual int32_t DistanceToCursor(int32_t X, int32_t Y, T3DCoordinate& P, TNavoViewportInterface& Viewport);
  virtual bool InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect, bool AllowPartial);
  bool InsideSelectionWindow(TNavoViewportInterface& Viewport, const TRect& Rect, bool AllowPartial,
                             const T3DPlane& Plane);

  TNavosubdivisionPoint* NewPoint() const { return FNewPoint; }
  void SetNewPoint(TNavosubdivisionPoint* Value) { FNewPoint = Value; }
  // Scratch index the surface uses while it walks its edges.
  int32_t ListIndex() const { return FListIndex; }
  void SetListIndex(int32_t Value) { FListIndex = Value; }

 protected:
  virtual int32_t FGetEdgeIndex() const;
  virtual bool FGetIsBoundaryEdge() const;
  virtual void FSetCrease(bool Value);
  // Recomputes the vertex type of P from its number of crease edges.
  static void UpdateVertexType(TNavosubdivisionPoint* P);
  TNavoSubdivisionEdge* Continuation(TNavosubdivisionPoint* Q, bool AtStart);
  // The segments the edge is drawn as in the body plan (one, or two across the main
  // frame, the aft part mirrored).
  int32_t BodyPlanSegments(const T3DCoordinate& P1, const T3DCoordinate& P2, T3DCoordinate Segments[4]) const;
  // A line between two model points on the viewport's canvas with its current pen.
  static void DrawProjectedLine(TNavoViewportInterface& Viewport, const T3DCoordinate& P1, const T3DCoordinate& P2);
  // The line as the body plan shows it: its segments of BodyPlanSegments.
  void DrawBodyPlanLine(TNavoViewportInterface& Viewport, const T3DCoordinate& P1, const T3DCoordinate& P2) const;
  int32_t SegmentDistance(int32_t X, int32_t Y, const T3DCoordinate& P1, const T3DCoordinate& P2,
                          T3DCoordinate& P, TNavoViewportInterface& Viewport) const;

  TNavosubdivisionPoint* FStartpoint = nullptr;
  TNavosubdivisionPoint* FEndpoint = nullptr;
  TSmallRefs<TNavoSubdivisionFace, 2> FFaces;  // an edge has two faces in a sound net
  bool FCrease = false;
  bool FControlEdge = false;
  int32_t FListIndex = -1;
  TNavoSubdivisionControlCurve* FCurve = nullptr;
  TNavosubdivisionPoint* FNewPoint = nullptr;
};

}  // namespace navo
