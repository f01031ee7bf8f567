// The hull surface: a control net of control points, edges and faces grouped in layers,
// with control curves, refined by repeated subdivision into the mesh that is drawn and
// used by every calculation of the model. This header holds the surface's data, its
// ownership of every element, its display settings, adding and finding elements,
// selections and layers; subdivision_surface_build.cpp turns the control net into the
// computed mesh.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/faster_list.h"
#include "geometry/coordinates.h"
#include "geometry/entity.h"
#include "geometry/subdivision/unfilled_table.h"
#include "geometry/notices.h"
#include "geometry/point_grid.h"
#include "geometry/subdivision/subdivision_control_curve.h"
#include "geometry/subdivision/subdivision_control_edge.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_control_point.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_patches.h"
#include "geometry/subdivision/subdivision_refinement_options.h"
#include "geometry/subdivision/subdivision_surface_drawing.h"
#include "geometry/subdivision/subdivision_surface_files.h"
#include "geometry/subdivision/subdivision_surface_positions.h"

namespace navo {

struct TFlatMesh;
struct TNewPointNumbers;
struct TRefinementPass;
struct TPositionsPath;

// Elements of a surface to be released together (see ReleaseElements).
struct TSubdivisionElements {
  std::unordered_set<const TNavoSubdivisionControlFace*> ControlFaces;
  std::unordered_set<const TNavoSubdivisionControlPoint*> ControlPoints;
  std::unordered_set<const TNavoSubdivisionControlEdge*> ControlEdges;
  std::unordered_set<const TNavosubdivisionPoint*> Points;
  std::unordered_set<const TNavoSubdivisionEdge*> Edges;
};

using TChangeActiveLayerEvent = std::function<void(TNavoSubdivisionSurface* Sender, TNavoSubdivisionLayer* Layer)>;
using TSubdivisionNotifyEvent = std::function<void(void* Sender)>;

// The edge joining P1 and P2 in either order, searched among the edges of the point
// with fewer edges; null when there is none.
TNavoSubdivisionEdge* EdgeBetween(const TNavosubdivisionPoint* P1, const TNavosubdivisionPoint* P2);

class TNavoSubdivisionSurface : public TNavoEntity {
 public:
  TNavoSubdivisionSurface();
  ~TNavoSubdivisionSurface() override;

  void SetBuild(bool Value) override;
  void Clear() override;
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) override;
  void Rebuild() override;
  // Draws the layers, the control edges, the control points and the control curves.
  void Draw(TNavoViewportInterface& Viewport) override;

  // Adding elements.
  virtual TNavoSubdivisionControlEdge* AddControlEdge(TNavosubdivisionPoint* P1, TNavosubdivisionPoint* P2);
  virtual TNavoSubdivisionControlFace* AddControlFace(const std::vector<T3DCoordinate>& Points, int32_t Count);
  TNavoSubdivisionControlFace* AddControlFace(std::vector<TNavoSubdivisionControlPoint*> Points, bool CheckEdges,
                                              TNavoSubdivisionLayer* Layer = nullptr);
  // An existing point at P (a free end of a boundary edge, or a loose point) or a new one.
  virtual TNavoSubdivisionControlPoint* AddControlPoint(const T3DCoordinate& P);
  // Takes an existing point into the list; the surface owns it from now on.
  void AddControlPoint(std::unique_ptr<TNavoSubdivisionControlPoint> P);
  TNavoSubdivisionControlPoint* AddControlPoint();
  void AddControlCurve(std::unique_ptr<TNavoSubdivisionControlCurve> Curve);
  // Appends an edge made elsewhere (a loader) to the control edges; the surface owns it.
  void AdoptControlEdge(std::unique_ptr<TNavoSubdivisionControlEdge> Edge);
  // Appends a face made elsewhere to the control faces; the surface owns it from now on.
  void AdoptControlFace(std::unique_ptr<TNavoSubdivisionControlFace> Face);
  TNavoSubdivisionLayer* AddNewLayer();
  // Tidies the control net after items were appended (positions count from 1).
  void Initialize(int32_t PointStartIndex, int32_t EdgeStartIndex, int32_t FaceStartIndex);

  // Lookups.
  TNavoSubdivisionEdge* EdgeExists(const TNavosubdivisionPoint* P1, const TNavosubdivisionPoint* P2) const {
    return EdgeBetween(P1, P2);
  }
  bool PointExists(const TNavoSubdivisionControlPoint* P) const;

  // Removal from the owning lists. Each returns the element's ownership (null when it
  // was not listed); the element's own Delete drops it at the right moment.
  std::unique_ptr<TNavoSubdivisionControlPoint> ExtractControlPoint(TNavoSubdivisionControlPoint* P);
  std::unique_ptr<TNavoSubdivisionControlEdge> ExtractControlEdge(TNavoSubdivisionControlEdge* E);
  std::unique_ptr<TNavoSubdivisionControlFace> ExtractControlFace(TNavoSubdivisionControlFace* F);
  std::unique_ptr<TNavoSubdivisionControlCurve> ExtractControlCurve(TNavoSubdivisionControlCurve* C);
  std::unique_ptr<TNavoSubdivisionLayer> ExtractLayer(TNavoSubdivisionLayer* L);
  bool HasControlEdge(const TNavoSubdivisionControlEdge* E) const;
  bool HasControlFace(const TNavoSubdivisionControlFace* F) const;
  void ExchangeLayers(int32_t Index1, int32_t Index2);

  // Selections.
  void Clearselection();
  void Selection_Delete();
  std::vector<void*>& SelectionList(int32_t Kind) { return FSelections[Kind]; }
  void SelectItem(int32_t Kind, void* Item, bool Value);
  bool IsSelected(int32_t Kind, const void* Item) const;
  static constexpr int32_t kSelPoints = 0, kSelEdges = 1, kSelFaces = 2, kSelCurves = 3;
  // The selected control points, in the order they were selected.
  std::vector<TNavoSubdivisionControlPoint*> SelectedControlPoints() const;
  bool SortLayers();
  // The distinct control points of the selected faces, then the ends of the selected
  // edges, then the selected points, in creation order; LockedPoints counts the locked.
  void ExtractPointsFromSelection(std::vector<TNavoSubdivisionControlPoint*>& SelectedPoints,
                                  int32_t& LockedPoints) const;
  // The points all of whose faces are in SelectedFaces (which is sorted for the lookup),
  // in creation order; LockedPoints counts the locked.
  void ExtractPointsFromFaces(std::vector<TNavoSubdivisionControlFace*>& SelectedFaces,
                              std::vector<TNavoSubdivisionControlPoint*>& Points, int32_t& LockedPoints) const;
  int32_t NumberOfSelectedLockedPoints() const;

  // Counts and indexed access.
  int32_t NumberOfControlPoints() const { return static_cast<int32_t>(FControlPoints.size()); }
  int32_t NumberOfControlEdges() const { return static_cast<int32_t>(FControlEdges.size()); }
  int32_t NumberOfControlFaces() const { return static_cast<int32_t>(FControlFaces.size()); }
  int32_t NumberOfControlCurves() const { return static_cast<int32_t>(FControlCurves.size()); }
  int32_t NumberOfLayers() const { return static_cast<int32_t>(FLayers.size()); }
  int32_t NumberOfSelectedControlPoints() const { return static_cast<int32_t>(FSelections[kSelPoints].size()); }
  int32_t NumberOfSelectedControlEdges() const { return static_cast<int32_t>(FSelections[kSelEdges].size()); }
  int32_t NumberOfSelectedControlFaces() const { return static_cast<int32_t>(FSelections[kSelFaces].size()); }
  int32_t NumberOfSelectedControlCurves() const { return static_cast<int32_t>(FSelections[kSelCurves].size()); }
  int32_t NumberOfPoints() const;
  int32_t NumberOfEdges() const;
  int32_t NumberOfFaces() const;
  int32_t NumberOfLockedPoints() const;
  TNavoSubdivisionControlPoint* GetControlPoint(int32_t Index) const;
  TNavoSubdivisionControlEdge* GetControlEdge(int32_t Index) const;
  TNavoSubdivisionControlFace* GetControlFace(int32_t Index) const;
  TNavoSubdivisionControlCurve* GetControlCurve(int32_t Index) const;
  TNavosubdivisionPoint* GetPoint(int32_t Index) const;
  TNavoSubdivisionEdge* GetEdge(int32_t Index) const;
  // Raises "Invalid layer index!" outside the list.
  TNavoSubdivisionLayer* GetLayer(int32_t Index) const;
  int32_t IndexOfLayer(const TNavoSubdivisionLayer* Layer) const;
  int32_t IndexOfControlPoint(const TNavoSubdivisionControlPoint* P) const;
  int32_t IndexOfControlEdge(const TNavoSubdivisionControlEdge* E) const;
  int32_t IndexOfControlFace(const TNavoSubdivisionControlFace* F) const;
  int32_t IndexOfPoint(const TNavosubdivisionPoint* P) const;
  int32_t IndexOfEdge(const TNavoSubdivisionEdge* E) const;

  TNavoSubdivisionLayer* ActiveLayer() const { return FActiveLayer; }
  void SetActiveLayer(TNavoSubdivisionLayer* Value);
  // Stores the active layer without firing OnChangeActiveLayer.
  void SetActiveLayerDirect(TNavoSubdivisionLayer* Value) { FActiveLayer = Value; }
  // The surface's box becomes the union of the boxes of its layers that have faces.
  void RecalculateBoxFromLayers();
  int32_t DesiredSubdivisionLevel() const { return FDesiredSubdivisionLevel; }
  void SetDesiredSubdivisionLevel(int32_t Value);
  TNavoSubdivisionMode SubdivisionMode() const { return FSubdivisionMode; }
  void SetSubdivisionMode(TNavoSubdivisionMode Value);
  int32_t CurrentSubdivisionLevel() const { return FCurrentSubdivisionLevel; }
  bool Initialized() const { return FInitialized; }
  void SetInitialized(bool Value) { FInitialized = Value; }
  int32_t LastusedLayerID() const { return FLastusedLayerID; }
  void SetLastusedLayerID(int32_t Value) { FLastusedLayerID = Value; }
  // What work on the surface has to tell the user (a net repaired while it was read, a
  // face that could not be subdivided, an edit refused): the surface never shows it; the
  // command or window that called takes and shows it. Clear leaves them.
  TNavoNotices& Notices() { return FNotices; }
  const TNavoNotices& Notices() const { return FNotices; }

  // The smoothed position of every point of the computed mesh, in list order: the
  // points' Averaging worked face by face for the whole mesh at once.
  std::vector<T3DCoordinate> AveragedPositions() const;

  // Per-point normals and Gauss curvature of the computed mesh, kept by the drawing.
  void CalculateNormals();
  void CalculateGaussCurvature();
  bool NormalsCalculated() const { return FDrawing.NormalsCalculated(); }
  bool GaussCurvatureCalculated() const { return FDrawing.GaussCurvatureCalculated(); }
  const std::vector<float>& GausCurvature() const { return FDrawing.GausCurvature(); }
  const std::vector<T3DCoordinate>& Normals() const { return FDrawing.Normals(); }
  float MinGaussCurvature() const { return FDrawing.MinGaussCurvature(); }
  float MaxGaussCurvature() const { return FDrawing.MaxGaussCurvature(); }

  // How this surface refines and follows moved points (the program's defaults unless
  // changed); a change applies from the next rebuild or move on.
  TNavoRefinementOptions& RefinementOptions() { return FRefinementOptions; }
  const TNavoRefinementOptions& RefinementOptions() const { return FRefinementOptions; }

  // Display settings and callbacks: plain stores.
  bool ShowControlNet = true;
  bool ShowInteriorEdges = false;
  bool DrawMirror = false;
  bool ShowShadedEdges = false;
  bool ProjectToLimitSurface = true;
  bool CalculationMesh = false;
  TColor CreaseColor = 0xFF0000;
  TColor CreaseEdgeColor = 0x0000FF;
  TColor UnderWaterColor = 0;
  T3DPlane WaterlinePlane;
  bool ShadeUnderWater = false;
  bool ShowNormals = true;
  bool ShowLeakPointsOnly = false;
  int32_t ControlPointSize = 4;
  TColor EdgeColor = 0x808080;
  TColor Selectedcolor = 0x00FFFF;
  TColor CreasePointColor = 0x00FF00;
  TColor RegularPointColor = 0xC0C0C0;
  TColor CornerPointColor = 0xFFFF00;
  TColor DartPointColor = 0xC08000;
  TColor LayerColor = 0xFFFF00;
  TColor NormalColor = 0xC0C0C0;
  TColor LeakColor = 0x0000FF;
  TColor CurvatureColor = 0xFFFFFF;
  TColor ControlCurveColor = 0x0000FF;
  TColor ZebraColor = 0;
  bool ShowCurvature = true;
  bool ShowControlCurves = true;
  float CurvatureScale = 0.25f;
  float MainframeLocation = 1.0e10f;
  int32_t CreaseEdgePenWidth = 2;
  TSubdivisionNotifyEvent OnChangeLayerData;
  TChangeActiveLayerEvent OnChangeActiveLayer;
  TSubdivisionNotifyEvent OnSelectItem;

  // The owning lists, for the elements' own rules and for readers.
  const std::vector<std::unique_ptr<TNavoSubdivisionControlPoint>>& ControlPoints() const { return FControlPoints; }
  const std::vector<std::unique_ptr<TNavoSubdivisionControlEdge>>& ControlEdges() const { return FControlEdges; }
  const std::vector<std::unique_ptr<TNavoSubdivisionControlFace>>& ControlFaces() const { return FControlFaces; }
  const std::vector<std::unique_ptr<TNavoSubdivisionControlCurve>>& ControlCurves() const { return FControlCurves; }
  const std::vector<std::unique_ptr<TNavosubdivisionPoint>>& Points() const {
    MakePendingElementsOf(this);
    return FPoints;
  }
  const std::vector<std::unique_ptr<TNavoSubdivisionEdge>>& Edges() const {
    MakePendingElementsOf(this);
    return FEdges;
  }
  const std::vector<std::unique_ptr<TNavoSubdivisionLayer>>& Layers() const { return FLayers; }
  // A control point changed its position: the lookup index of AddControlPoint is stale.
  void ControlPointMoved() { FPointIndexValid = false; }
  // A control point was moved by its owner's editing: the refined mesh follows by
  // positions alone at the next rebuild when its tables are kept, else it is rebuilt.
  void ControlPointCoordinateChanged();
  // True while the surface holds a refined mesh: built, or waiting to follow moved
  // control points. A change of topology must then ask for a rebuild.
  bool HoldsComputedMesh() const { return FBuild || FPositionsStale; }
  // True when moved control points will be followed by positions alone: the last
  // refinement was made in tables from the control net, and they still describe it.
  bool FollowsPositionsAlone() const { return FPositionsAfterMove.PositionsPathHolds(); }
  // The memory the stencils of the kept tables hold, in bytes (0 while none are made):
  // their sums, and the refined points each control point reaches.
  size_t StencilSumBytes() const { return FPositionsAfterMove.StencilSumBytes(); }
  size_t StencilUserBytes() const { return FPositionsAfterMove.StencilUserBytes(); }
  // The finest level is made into linked elements only when a caller first asks for
  // them (every reader of the refined points, edges and faces and of what the control
  // faces hold of them does): a build whose callers read only counts, boxes or
  // positions through the tables never pays for them. Until then the level lives in the
  // tables of the positions path, its positions in FRefinedCoordinates, where the
  // elements, once made, read them. A no-op when there is nothing pending.
  void MakePendingElements();
  bool ElementsPending() const { return FElementsPending; }
  // The finest level's point count, without making its elements.
  size_t RefinedPointCount() const { return FElementsPending ? FRefinedCoordinates.size() : FPoints.size(); }
  // A control edge left its points' edge lists while staying listed.
  void NoteDetachedEdge() { ++FDetachedEdges; }

  // ---- Operations kept in their own files (subdivision_intersections.cpp,
  // subdivision_edge_chains.cpp, subdivision_persistence.cpp, ...).

  // Plane sections: the splines of the cut are appended to List and belong to the
  // caller. Only the splines this call appends are joined and pruned; the answer is
  // whether it appended any.
  bool IntersectPlane(const T3DPlane& Plane, bool HydrostaticsLayersOnly, bool CalculateBothSides,
                      TFasterList& List);
  virtual bool IntersectPlane(const T3DPlane& Plane, bool CalculateBothSides, const TFasterList& Layers,
                              TFasterList& List);
  // Cuts the subdivided faces of the control faces in Faces; the surface must be built.
  bool CalculateIntersections(const T3DPlane& Plane, bool CalculateBothSides, const TFasterList& Faces,
                              TFasterList& Destination);
  // One caller-owned TFasterList of points per run of crease edges of the built mesh.
  void ExtractAllEdgeLoops(TFasterList& Destination);

  // Edge chains and editing along edges.
  virtual void SortEdges(TFasterList& Edges);
  // The chain's points in order (the first again at the end of a closed chain); null
  // for no edges. The caller owns the list.
  void SortEdges(TFasterList& Edges, std::unique_ptr<TFasterList>& Points);
  virtual void IsolateEdges(TFasterList& Source, TFasterList& Destination);
  void InsertPlane(const T3DPlane& Plane, bool AddCurves);
  // A control curve along each chain of at least two points that Edges (emptied) form,
  // each edge of the chain marked as the curve's; the number of curves made.
  int32_t AddControlCurves(TFasterList& Edges);
  void Edge_Connect();

  // Reading and writing, done by the surface's files object (subdivision_surface_files.h).
  // The surface's block of model files: layers, active layer, control points, edges,
  // curves (files after fv191) and faces. Loading rejects a block that names missing
  // elements or holds impossible counts, leaving the surface as it was.
  void SaveBinary(TNavoFileBuffer& Destination) override { FFiles.SaveBinary(Destination); }
  void LoadBinary(TNavoFileBuffer& Source) override { FFiles.LoadBinary(Source); }
  // Exchange files. The control-net exchange body (.nef): layers, points, edges and
  // faces; importing clears the surface, and a body naming missing points is rejected
  // before anything changes. The surface exchange body (.sef) holds limit positions.
  // OBJ text: the control net or the subdivided mesh, one string per line.
  void ExportNetExchangeFile(TNavoFileBuffer& Buffer) { FFiles.ExportNetExchangeFile(Buffer); }
  void ImportNetExchangeFile(TNavoFileBuffer& Source) { FFiles.ImportNetExchangeFile(Source); }
  void ExportSurfaceExchangeFile(TNavoFileBuffer& Buffer) { FFiles.ExportSurfaceExchangeFile(Buffer); }
  void ExportObjFile(bool ExportControlNet, std::vector<std::string>& Strings) {
    FFiles.ExportObjFile(ExportControlNet, Strings);
  }
  // Replaces the surface by the indexed face sets of a VRML file, read by the installed
  // VRML reader (vrml_nodes.h): one layer per face set. A missing file is ignored; a file
  // without face sets throws TNavoGeometryError "No meshdata could be imported." and
  // leaves the surface as it was.
  void LoadVRMLFile(const std::string& Filename) { FFiles.LoadVRMLFile(Filename); }
  // Sorts the control points into their fixed order (creation order), which files
  // refer to them by.
  void SortControlPoints();
  // Building parts of the net in one go. ExtrudeEdges by a vector refills Edges with
  // the new outer edges; in steps, it extrudes towards the centre plane along a straight
  // or (CurvPercentage) rounded section. ImportGrid builds points and quadrilaterals
  // from Rows × Cols coordinates. SubdivideControlnet replaces the control net by the
  // mesh of one Catmull-Clark step.
  void ExtrudeEdges(TFasterList& Edges, const T3DCoordinate& Direction);
  void ExtrudeEdges(TFasterList& Edges, int32_t NoSteps, float CurvPercentage);
  void ImportGrid(const TNavoCoordinateGrid& Points, int32_t Cols, int32_t Rows, TNavoSubdivisionLayer* Layer,
                  bool InterpolateCornerpoints, bool SkipInteriorPoints, bool SetCreaseEdges);
  void SubdivideControlnet();

  // Rectangular patches of the control faces of the visible layers in Layers; the
  // array's length is a capacity (steps of 50), NAssembled the number of patches.
  void AssembleFacesToPatches(const TFasterList& Layers, TNavoAssembleMode Mode, TNavoFaceArray& AssembledPatches,
                              int32_t& NAssembled);
  // The Rows × Cols grid of subdivided points covering a patch; the surface must be
  // built at the level wanted.
  void ConvertToGrid(const TNavoFaceGrid& Input, int32_t& Cols, int32_t& Rows, TNavoSubdivisionGrid& Grid);

  // Moves the control net of Source (a scratch surface a loader filled) to the end of
  // this one's lists; with ReplaceLayers, Source's layers replace this one's.
  void TakeControlNet(TNavoSubdivisionSurface& Source, bool ReplaceLayers);

  // ---- Moved copies of layers (subdivision_surface_copies.cpp). The control faces of a
  // copy stand only in their layer's face list: the surface owns them apart from its
  // control faces, drops their refined mesh with the rest and refines them with the net.
  // Adopting the copy's points and edges into the surface's lists leaves the build state
  // as it is, since the copy brings its refined mesh along.
  TNavoSubdivisionControlFace* AdoptCopiedControlFace(std::unique_ptr<TNavoSubdivisionControlFace> Face);
  TNavoSubdivisionControlPoint* AdoptCopiedControlPoint(std::unique_ptr<TNavoSubdivisionControlPoint> Point);
  TNavoSubdivisionControlEdge* AdoptCopiedControlEdge(std::unique_ptr<TNavoSubdivisionControlEdge> Edge);
  TNavosubdivisionPoint* AdoptPoint(std::unique_ptr<TNavosubdivisionPoint> Point);
  TNavoSubdivisionEdge* AdoptEdge(std::unique_ptr<TNavoSubdivisionEdge> Edge);
  const std::vector<std::unique_ptr<TNavoSubdivisionControlFace>>& CopiedControlFaces() const {
    return FCopiedControlFaces;
  }
  // Takes the elements out of every list of the surface (owning lists and selections)
  // and destroys them; the build state stays as it is. The caller makes sure that no
  // element left behind refers to them.
  void ReleaseElements(const TSubdivisionElements& Elements);
  // The boxes of every control face and layer and the surface's own, from the mesh as
  // it stands (no rebuild).
  void RecalculateExtents();

 protected:
  std::unique_ptr<TNavoEntity> NewInstance() const override;

 private:
  // The collaborator that follows moved points reads the kept tables as they stand.
  friend class TNavoSubdivisionPositions;

  void ReleaseComputedMesh();
  void SubDivide();
  // The steps of SubDivide: the new points of the first step (from the control net), or
  // of a later one (control face by control face, then the points on the control lines
  // and the old points); the new list; the smoothing of a later step.
  void MakeFirstStepPoints(TRefinementPass& Pass);
  void RefineControlFaces(TRefinementPass& Pass);
  void MakeLinePoints(TRefinementPass& Pass);
  void ListNewPoints(TRefinementPass& Pass);
  void SmoothNewPoints(TRefinementPass& Pass);
  // Refines the levels still wanted in tables when the current level allows it (it
  // holds nothing only SubDivide handles); false otherwise, with nothing changed.
  bool RefineLevelsInTables(bool MayDeferElements);
  // The finest level of a refinement in tables from the control net, kept in tables
  // alone: its positions, limit and the boxes of the control faces as a move finds them.
  void DeferElements();
  // Replaces the computed mesh by the next level of the one in Source, made as linked
  // elements and smoothed.
  void RefineIntoElements(const TFlatMesh& Source, const TNewPointNumbers& Numbers);
  // True when the finest level's points go on the limit surface: a calculation mesh
  // keeps them where the split put them.
  bool FinestOnLimit() const { return ProjectToLimitSurface && !CalculationMesh; }
  void ProjectPointsToLimit();
  void ResetControlCurves();
  void RebuildControlCurves();
  // The boxes of the control faces, then those of the surface and its layers from them.
  void CalculateExtentsOfFaces();
  void CalculateSurfaceBoxes();
  TNavoSubdivisionControlPoint* FindControlPointByScan(const T3DCoordinate& P) const;
  TNavoSubdivisionControlPoint* FindControlPointIndexed(const T3DCoordinate& P);
  void RebuildPointIndex();
  void IndexPoint(TNavoSubdivisionControlPoint* P);
  // The ID of the next new layer: one past the last used, else the smallest one free.
  int32_t NextLayerID() const;
  void SetInitialDefaults();
  // While the net is refined the copied faces join the control faces (the count of
  // the surface's own is returned) and leave them again afterwards.
  size_t JoinCopiedFaces();
  void SeparateCopiedFaces(size_t Listed);

  std::vector<std::unique_ptr<TNavoSubdivisionControlPoint>> FControlPoints;
  std::vector<std::unique_ptr<TNavoSubdivisionControlEdge>> FControlEdges;
  std::vector<std::unique_ptr<TNavoSubdivisionControlFace>> FControlFaces;
  std::vector<std::unique_ptr<TNavoSubdivisionControlCurve>> FControlCurves;
  std::vector<std::unique_ptr<TNavosubdivisionPoint>> FPoints;
  std::vector<std::unique_ptr<TNavoSubdivisionEdge>> FEdges;
  std::vector<std::unique_ptr<TNavoSubdivisionLayer>> FLayers;
  std::vector<std::unique_ptr<TNavoSubdivisionControlFace>> FCopiedControlFaces;
  std::vector<void*> FSelections[4];
  TNavoSubdivisionLayer* FActiveLayer = nullptr;
  bool FInitialized = false;
  TNavoSubdivisionMode FSubdivisionMode = fmQuadTriangle;
  int32_t FDesiredSubdivisionLevel = 1;
  int32_t FCurrentSubdivisionLevel = 0;
  int32_t FLastusedLayerID = -1;
  bool FClearing = false;
  // Whether any face may hold refined elements (set by a build or a copy of them).
  bool FRefinedMeshHeld = false;
  // The tables of the last refinement made in them, and whether moved control points
  // wait to be followed through them.
  std::unique_ptr<TPositionsPath> FPositions;
  bool FPositionsStale = false;
  // The finest level is held in the tables alone (see MakePendingElements).
  bool FElementsPending = false;
  // The positions of the refined points the tables made, by list index: those points
  // keep their coordinates here, so that following moved control points writes one
  // array front to back. Sized when the points are made and not again while they live.
  TCoordinateTable FRefinedCoordinates;
  TNavoRefinementOptions FRefinementOptions;

  // Lookup index of AddControlPoint: control points by position. Its reach is the
  // snapping distance sqrt(1e-5) with room for rounding; its cells five times wider, so
  // that most lookups look into one cell.
  static constexpr double kSnapReach = 0.0035;
  static constexpr double kLookupCellSize = 0.016;
  TNavoPointGrid<TNavoSubdivisionControlPoint*> FPointIndex{kLookupCellSize, kSnapReach};
  bool FPointIndexValid = false;
  int32_t FDetachedEdges = 0;
  uint64_t FNextSerial = 0;
  TNavoNotices FNotices;
  TNavoSubdivisionDrawing FDrawing{*this};
  TNavoSubdivisionFiles FFiles{*this};
  // Follows moved control points through the tables in FPositions.
  TNavoSubdivisionPositions FPositionsAfterMove{*this};
};

}  // namespace navo
