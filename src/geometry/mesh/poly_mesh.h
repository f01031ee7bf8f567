// The explicit polygon mesh of tanks, compartments, cargo models and imported shapes:
// points, the edges between them and the faces they bound, with adjacency both ways.
//
// The mesh owns its points, edges and faces; elements refer to each other through
// lists that own nothing. Faces have three or more points; for two points at most one
// edge exists; consecutive points of a face ring are joined by an edge that lists the
// face. A mesh is closed when it has edges and every edge has exactly two faces; after
// Rebuild a closed mesh has every component oriented outward (right-hand normals point
// out) and caches its volume and centre. Crease edges come first in the edge list after
// Rebuild.
//
// Where element lists are kept in "identity order" for bisection, the order is the
// elements' creation serial: the same on every run, so files and exports repeat.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/faster_list.h"
#include "geometry/coordinates.h"
#include "geometry/entity.h"
#include "geometry/mesh_properties.h"
#include "geometry/point_grid.h"

namespace navo {

class TNavoFieldTransfer;
class TNavoFileBuffer;
class TNavoSubdivisionControlFace;
class TNavoPolyMesh;
class TNavoPolyMeshEdge;
class TNavoPolyMeshFace;
class TNavoPolyMeshPoint;

using TNavoMeshPointList = std::vector<TNavoPolyMeshPoint*>;
using TNavoMeshEdgeList = std::vector<TNavoPolyMeshEdge*>;
using TNavoMeshFaceList = std::vector<TNavoPolyMeshFace*>;

// What MergeTriangles reports its progress to (a progress bar of the windows).
class TNavoProgressReport {
 public:
  virtual ~TNavoProgressReport() = default;
  virtual void SetProgressMessage(const std::string& Text) = 0;
  virtual void SetMax(int32_t Value) = 0;
  virtual int32_t Position() const = 0;
  virtual void SetPosition(int32_t Value) = 0;
};

// The base of the three element classes: a creation serial that orders them.
class TNavoMeshElement {
 public:
  uint64_t Serial() const { return FSerial; }

 protected:
  TNavoMeshElement();

 private:
  friend class TNavoPolyMesh;
  friend class TNavoPolyMeshPoint;
  friend class TNavoPolyMeshEdge;
  friend class TNavoPolyMeshFace;
  uint64_t FSerial;
  // Whether the element is in its mesh's list (saves a search before removing it).
  bool FListed = false;
  // Set while the point deletes its edges, so that the last one does not release it.
  bool FDeleting = false;
  // The pass of a walk over the mesh that last visited the element.
  uint32_t FVisit = 0;
};

class TNavoPolyMeshPoint : public TNavoMeshElement {
 public:
  // Empty lists, zero coordinate; not added to the owner's point list.
  explicit TNavoPolyMeshPoint(TNavoPolyMesh* Owner);
  TNavoPolyMeshPoint(const TNavoPolyMeshPoint&) = delete;
  TNavoPolyMeshPoint& operator=(const TNavoPolyMeshPoint&) = delete;

  const T3DCoordinate& Coordinate() const { return FCoordinate; }
  // Stores the coordinate and clears the owner's build flag (only the flag).
  void SetCoordinate(const T3DCoordinate& Value);
  TNavoPolyMesh* Owner() const { return FOwner; }
  void SetOwner(TNavoPolyMesh* Value) { FOwner = Value; }
  int32_t NumberOfEdges() const { return static_cast<int32_t>(FEdges.size()); }
  int32_t NumberOfFaces() const { return static_cast<int32_t>(FFaces.size()); }
  TNavoPolyMeshEdge* Edge(int32_t Index) const;
  TNavoPolyMeshFace* Face(int32_t Index) const;
  const TNavoMeshEdgeList& Edges() const { return FEdges; }
  const TNavoMeshFaceList& Faces() const { return FFaces; }
  // Position in the owner's point list by bisection; meaningful while that list is in
  // identity order; −1 when not found.
  int32_t VertexIndex() const;
  T3DCoordinate Normal() const;
  int32_t Memory() const;

  void AddEdge(TNavoPolyMeshEdge* Edge);
  void AddFace(TNavoPolyMeshFace* Face);
  void DeleteEdge(TNavoPolyMeshEdge* Edge);
  void DeleteFace(TNavoPolyMeshFace* Face);
  int32_t IndexOfFace(const TNavoPolyMeshFace* Face) const;
  void Assign(const TNavoPolyMeshPoint& Point) { FCoordinate = Point.FCoordinate; }
  void Clear();
  // Removes the point from its mesh with its edges and faces, and releases it.
  void Delete();
  // Removes the point, merging or re-filling the faces around it.
  void Collapse();

  void Draw(TNavoViewportInterface& Viewport);
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport);
  // Its place, in the frame of its mesh.
  void Transfer(TNavoFieldTransfer& t);
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

 private:
  friend class TNavoPolyMesh;
  friend class TNavoPolyMeshEdge;
  friend class TNavoPolyMeshFace;
  TNavoPolyMesh* FOwner;
  TNavoMeshFaceList FFaces;
  TNavoMeshEdgeList FEdges;
  T3DCoordinate FCoordinate;
};

class TNavoPolyMeshEdge : public TNavoMeshElement {
 public:
  TNavoPolyMeshEdge() = default;
  virtual ~TNavoPolyMeshEdge() = default;
  TNavoPolyMeshEdge(const TNavoPolyMeshEdge&) = delete;
  TNavoPolyMeshEdge& operator=(const TNavoPolyMeshEdge&) = delete;

  TNavoPolyMeshPoint* StartPoint() const { return FStartpoint; }
  void SetStartPoint(TNavoPolyMeshPoint* Value) { FStartpoint = Value; }
  TNavoPolyMeshPoint* EndPoint() const { return FEndpoint; }
  void SetEndPoint(TNavoPolyMeshPoint* Value) { FEndpoint = Value; }
  bool Crease() const { return FCrease; }
  void SetCrease(bool Value) { FCrease = Value; }
  int32_t NumberOfFaces() const { return static_cast<int32_t>(FFaces.size()); }
  TNavoPolyMeshFace* Face(int32_t Index) const;
  const TNavoMeshFaceList& Faces() const { return FFaces; }
  TNavoPolyMesh* Owner() const;
  // Linear position in the owner's edge list, −1 when absent.
  int32_t EdgeIndex() const;
  int32_t Memory() const;

  void AddFace(TNavoPolyMeshFace* Face);
  // Removes the face; a single face left makes the edge a crease, none clears it.
  void DeleteFace(TNavoPolyMeshFace* Face);
  void Assign(const TNavoPolyMeshEdge& Edge) { FCrease = Edge.FCrease; }
  void Clear();
  void SwapData() { std::swap(FStartpoint, FEndpoint); }
  // Removes the edge from its mesh with its faces (and points left without edges).
  void Delete();
  // The new point at P, inserted into the edge and its faces.
  TNavoPolyMeshPoint* InsertPoint(const T3DCoordinate& P);
  // Merges the edge's two faces into one: true when done or when the edge does not have
  // two faces (no change); false when an end point has two edges or fewer.
  bool Collapse();

  virtual void Draw(TNavoViewportInterface& Viewport);
  void Draw(TNavoViewportInterface& Viewport, TColor Color);
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport);
  void LoadBinary(TNavoFileBuffer& Source, TNavoPolyMesh& OwnerMesh);
  void SaveBinary(TNavoFileBuffer& Destination) const;

 private:
  friend class TNavoPolyMesh;
  friend class TNavoPolyMeshPoint;
  friend class TNavoPolyMeshFace;
  void DrawLine(TNavoViewportInterface& Viewport);
  TNavoPolyMeshPoint* FStartpoint = nullptr;
  TNavoPolyMeshPoint* FEndpoint = nullptr;
  TNavoMeshFaceList FFaces;
  bool FCrease = false;
};

class TNavoPolyMeshFace : public TNavoMeshElement {
 public:
  TNavoPolyMeshFace() = default;
  TNavoPolyMeshFace(const TNavoPolyMeshFace&) = delete;
  TNavoPolyMeshFace& operator=(const TNavoPolyMeshFace&) = delete;

  bool ShellElement() const { return FShellElement; }
  void SetShellElement(bool Value) { FShellElement = Value; }
  int32_t NumberOfpoints() const { return static_cast<int32_t>(FPoints.size()); }
  TNavoPolyMeshPoint* Point(int32_t Index) const;
  const TNavoMeshPointList& Points() const { return FPoints; }
  TNavoPolyMesh* Owner() const;
  T3DCoordinate Centre() const;
  T3DCoordinate AverageNormal() const;
  int32_t Memory() const;

  // Appends P to the ring (no check) and the face to P's faces (once).
  void AddPoint(TNavoPolyMeshPoint* P);
  // Removes P from the ring only.
  void DeletePoint(TNavoPolyMeshPoint* P);
  int32_t IndexOfPoint(const TNavoPolyMeshPoint* P) const;
  void Clear();
  // Removes the face from its mesh (edges left without faces go too) and releases it.
  void Delete();
  // Reverses the ring, keeping its first point in place.
  void Invert();
  // Splits the face along P1–P2; the edge P1–P2 afterwards, or null.
  TNavoPolyMeshEdge* InsertEdge(TNavoPolyMeshPoint* P1, TNavoPolyMeshPoint* P2);

  void Draw(TNavoViewportInterface& Viewport);
  void LoadBinary(TNavoFileBuffer& Source, TNavoPolyMesh& OwnerMesh);
  // Refuses (TNavoGeometryError) a ring of more than 255 points: its count is one byte.
  void SaveBinary(TNavoFileBuffer& Destination) const;

 private:
  friend class TNavoPolyMesh;
  friend class TNavoPolyMeshPoint;
  friend class TNavoPolyMeshEdge;
  TNavoMeshPointList FPoints;
  bool FShellElement = false;
};

// How far from a plane a point must lie for a clip (ClipPlane, SplitAlongPlane) to take
// it as on one side: an edge whose ends are both nearer is not cut. Work that puts the
// points of a cut back onto a plane takes the same distance, so it finds every point the
// clip left on it.
inline constexpr float kClipTolerance = 0.0001f;

class TNavoPolyMesh : public TNavoEntity {
 public:
  TNavoPolyMesh();
  ~TNavoPolyMesh() override;

  // ---- Structure ----
  uint8_t Alpha() const { return FAlpha; }
  void SetAlpha(uint8_t Value) { FAlpha = Value; }
  TColor CreaseEdgeColor() const { return FCreaseEdgeColor; }
  void SetCreaseEdgeColor(TColor Value) { FCreaseEdgeColor = Value; }
  uint8_t Decimals() const { return FDecimals; }
  void SetDecimals(uint8_t Value) { FDecimals = Value; }
  bool DrawOpenPoints() const { return FDrawOpenPoints; }
  void SetDrawOpenPoints(bool Value) { FDrawOpenPoints = Value; }
  bool ShowBoundaryOnly() const { return FShowBoundaryOnly; }
  void SetShowBoundaryOnly(bool Value) { FShowBoundaryOnly = Value; }
  // Rebuilds when not built.
  bool Closed();
  void SetClosed(bool Value) { FClosed = Value; }
  int32_t LastCreaseEdgeIndex() const { return FLastCreaseEdgeIndex; }
  // The centre of the enclosed volume of a closed mesh, else the zero point.
  T3DCoordinate COG();
  // The cached enclosed volume (0 for an open mesh), rebuilding first.
  float MaxVolume();
  TNavoMeshProperties MeshProperties() const;

  int32_t NumberOfPoints() const { return static_cast<int32_t>(FPoints.size()); }
  int32_t NumberOfEdges() const { return static_cast<int32_t>(FEdges.size()); }
  int32_t NumberOfFaces() const { return static_cast<int32_t>(FFaces.size()); }
  TNavoPolyMeshPoint* Point(int32_t Index) const;
  TNavoPolyMeshEdge* Edge(int32_t Index) const;
  TNavoPolyMeshFace* Face(int32_t Index) const;
  const TNavoMeshPointList& PointList() const { return FPoints; }
  const TNavoMeshEdgeList& EdgeList() const { return FEdges; }
  const TNavoMeshFaceList& FaceList() const { return FFaces; }

  void SetBuild(bool Value) override;
  T3DCoordinate Min() override;
  T3DCoordinate Max() override;
  void Clear() override;
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) override;
  void Rebuild() override;

  // An existing point within 0.0001 on an open boundary or without edges, else a new one.
  virtual TNavoPolyMeshPoint* AddPoint(const T3DCoordinate& P);
  // Takes over an existing point object; marks the mesh unbuilt.
  void AddPoint(TNavoPolyMeshPoint* P);
  // The edge between P1 and P2, made when missing.
  virtual TNavoPolyMeshEdge* AddEdge(TNavoPolyMeshPoint* P1, TNavoPolyMeshPoint* P2);
  // Takes over an edge object (once); no linking.
  void AddEdge(TNavoPolyMeshEdge* Edge);
  // A face through the first Count coordinates, coincident ones (within 10^−Decimals)
  // taken once; null for fewer than 3.
  virtual TNavoPolyMeshFace* AddFace(const T3DCoordinate* Points, int32_t Count);
  TNavoPolyMeshFace* AddFace(const std::vector<T3DCoordinate>& Points) {
    return AddFace(Points.data(), static_cast<int32_t>(Points.size()));
  }
  // A face through existing points; null for fewer than 3 or a duplicate of a face.
  TNavoPolyMeshFace* AddFace(TNavoPolyMeshPoint* const* Points, int32_t Count);
  TNavoPolyMeshFace* AddFace(const TNavoMeshPointList& Points) {
    return AddFace(Points.data(), static_cast<int32_t>(Points.size()));
  }
  // Takes over a face object (once); no linking.
  void AddFace(TNavoPolyMeshFace* Face);
  // Remove an element from the mesh's list only.
  void DeletePoint(TNavoPolyMeshPoint* P);
  void DeleteEdge(TNavoPolyMeshEdge* Edge);
  void DeleteFace(TNavoPolyMeshFace* Face);
  static TNavoPolyMeshEdge* EdgeExists(const TNavoPolyMeshPoint* P1, const TNavoPolyMeshPoint* P2);
  TNavoPolyMeshPoint* NearestPoint(const T3DCoordinate& P) const;

  // ---- Topology editing ----
  // Turns the edges of a chain so that each starts where the previous one ends.
  virtual void SortEdges(TNavoMeshEdgeList& Edges);
  // Points becomes the chain's points: the first start point, then every end point;
  // empty for no edges.
  void SortEdges(TNavoMeshEdgeList& Edges, TNavoMeshPointList& Points);
  // Splits Source (emptied) into connected chains; appends each chain of three or more
  // edges as its point list to Destination.
  void IsolateEdges(TNavoMeshEdgeList& Source, std::vector<TNavoMeshPointList>& Destination);
  void CheckNormalDirections();
  void Initialize(int32_t EdgeStartIndex);
  // Fills a ring of existing points with triangles.
  void AddTriangulatedFace(const TNavoMeshPointList& Points, bool SetCreaseEdges);

  // ---- Clipping, sections and volumes ----
  virtual std::unique_ptr<TNavoEntity> ClipPlane(const T3DPlane& Plane);
  std::unique_ptr<TNavoPolyMesh> ClipPlane(const T3DPlane& Plane, bool PretendClosed);
  // Appends the section polylines (TNavoPolyLine, owned by the caller) to List; true
  // when this call appended any.
  bool IntersectPlane(const T3DPlane& Plane, TFasterList& List);
  virtual TNavoMeshProperties CalcVolProperties(const T3DPlane& Plane);
  TNavoMeshProperties CalcVolProperties(const std::vector<T3DPlane>& Planes);

  // ---- Building, merging, transformation ----
  void Assign(const TNavoEntity& Entity) override;
  void AddMesh(TNavoPolyMesh& Mesh);
  // Replaces the mesh by the subdivided faces of the control faces (shell faces), with
  // Mirror also by their mirror images in Y = 0 for symmetric layers. Raises
  // TNavoGeometryError "Point not found in TNavoPolyMesh.CopySubdivisionMesh" when a
  // child face refers to a point outside the faces' interior points.
  void CopySubdivisionMesh(bool Mirror, const std::vector<TNavoSubdivisionControlFace*>& Controlfaces);
  void SetBox(const T3DCoordinate& Min, const T3DCoordinate& Max);
  void Mirror();
  bool MergeTriangles(TNavoProgressReport* ProgressBar);

  // ---- Persistence, export, drawing, picking ----
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) override;
  void ExportObjFile(std::vector<std::string>& Strings);
  void Draw(TNavoViewportInterface& Viewport) override;
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport) override;

  // Sorts the point list into identity order.
  void SortPoints();
  // The coordinate as drawn: through OnRequestTransformation when bound.
  T3DCoordinate DrawnCoordinate(const T3DCoordinate& P) const;

 protected:
  std::unique_ptr<TNavoEntity> NewInstance() const override;

 private:
  friend class TNavoPolyMeshPoint;
  friend class TNavoPolyMeshEdge;
  friend class TNavoPolyMeshFace;

  // Owned elements are created and released here only.
  TNavoPolyMeshPoint* NewPoint(const T3DCoordinate& P);
  TNavoPolyMeshEdge* NewEdge(TNavoPolyMeshPoint* From, TNavoPolyMeshPoint* To);
  TNavoPolyMeshFace* NewFace();
  // Appends a face through the points with no duplicate test (shell faces of copies).
  TNavoPolyMeshFace* AddLinkedFace(TNavoPolyMeshPoint* const* Points, int32_t Count, bool Shell);
  void ReleaseAll();
  // The steps of ClipPlane (mesh_clipping.cpp): a copy of the faces around the kept points
  // with all their points; that copy split along the plane, its faces in front of the
  // plane deleted, its cut capped; creases on the cut and on every edge that does not
  // join two faces.
  std::unique_ptr<TNavoPolyMesh> CopyFacesAround(TNavoMeshPointList Kept) const;
  void SplitAlongPlane(const T3DPlane& Plane);
  void DeleteFacesInFront(const T3DPlane& Plane);
  void CapAlongPlane(const T3DPlane& Plane);
  void FinishClip();
  // Orients each group of connected faces consistently; with Outward also by the sign
  // of the group's volume.
  void OrientFaces(bool Outward);
  TNavoPolyMeshPoint* FindMergePoint(const T3DCoordinate& P);
  void IndexPoint(TNavoPolyMeshPoint* P);
  void InvalidatePointIndex();

  TNavoMeshPointList FPoints;
  TNavoMeshEdgeList FEdges;
  TNavoMeshFaceList FFaces;
  bool FPointsSorted = true;
  bool FEdgesSorted = true;
  bool FFacesSorted = true;
  uint8_t FDecimals = 4;
  bool FClosed = false;
  bool FDrawOpenPoints = false;
  TColor FCreaseEdgeColor = 0x0000FF;  // red
  int32_t FLastCreaseEdgeIndex = -1;
  uint8_t FAlpha = 255;
  bool FShowBoundaryOnly = false;
  float FMaxVolume = 0.0f;
  T3DCoordinate FCOG;

  // Points that AddPoint may merge with, by position, so that building a mesh face by
  // face does not scan every edge; dropped whenever points move or go. Its cells are
  // much wider than the merging distance, which it reaches with room for rounding.
  static constexpr float kMergeDistance = 0.0001f;
  TNavoPointGrid<TNavoPolyMeshPoint*> FPointIndex{0.001, 1.5 * kMergeDistance};
  bool FPointIndexValid = false;
  // Counts the walks that mark elements visited (FVisit).
  uint32_t FVisitPass = 0;
};

}  // namespace navo
