// A developed plate: one connected group of control faces of a developable layer,
// unrolled into the plane triangle by triangle from the seed face that gives the least
// distortion. It keeps a developed position for every mesh point, the boundary, the
// corners, per-edge length errors and area errors, a display orientation and, for a
// plate that crosses the centre plane of a symmetric layer, the mirror line about which
// the other half unfolds. Drawing, marking lines and output are in
// developed_plate_output.cpp and developed_plate_draw.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/value_types.h"
#include "geometry/units.h"
#include "platform/canvas.h"

namespace navo {

class TNavoSpline;
class TNavoSubdivisionLayer;
class TNavoSubdivisionControlFace;
class TNavoSubdivisionEdge;
class TNavoSubdivisionFace;
class TNavosubdivisionPoint;
class TNavoViewportInterface;

struct TUnrolledPoint {
  T2DCoordinate Coordinate;
};

class TNavoDevelopedPatch {
 public:
  explicit TNavoDevelopedPatch(TNavoSubdivisionLayer* Owner);
  ~TNavoDevelopedPatch();
  TNavoDevelopedPatch(const TNavoDevelopedPatch&) = delete;
  TNavoDevelopedPatch& operator=(const TNavoDevelopedPatch&) = delete;

  // Empties the plate and sets the display options to their defaults; the mirror, the
  // area errors and the units stay.
  void Clear();
  // Copies Org's development (Y negated when Mirror) and display options; see the source
  // for what is left out.
  void Assign(const TNavoDevelopedPatch& Org, bool Mirror);
  // Develops the plate from a group of control faces. Called once, on a new plate.
  void Unroll(const std::vector<TNavoSubdivisionControlFace*>& ControlFaces);

  TNavoSubdivisionLayer* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }

  float Rotation() const { return FRotation; }
  void SetRotation(float Value);
  T2DCoordinate Translation() const { return FTranslation; }
  void SetTranslation(const T2DCoordinate& Value) { FTranslation = Value; }
  bool MirrorOnScreen() const { return FMirrorOnScreen; }
  void SetMirrorOnScreen(bool Value);

  bool Mirror() const { return FMirror; }
  const T3DPlane& MirrorPlane() const { return FMirrorPlane; }
  T2DCoordinate Min2D() const { return FMin2D; }
  T2DCoordinate Max2D() const { return FMax2D; }
  T2DCoordinate MidPoint() const;
  long double MaxAreaError() const { return FMaxAreaError; }
  long double TotalAreaError() const { return FTotalAreaError; }
  // The largest and smallest signed edge error; 0 without edges.
  double MaxError() const;
  double MinError() const;
  int32_t NumberOfIterations() const { return FNoIterations; }

  float XGrid() const { return FXGrid; }
  void SetXGrid(float Value) { FXGrid = Value; }
  float YGrid() const { return FYGrid; }
  void SetYGrid(float Value) { FYGrid = Value; }
  TNavoUnitType Units() const { return FUnits; }
  void SetUnits(TNavoUnitType Value) { FUnits = Value; }

  // Display options.
  bool Visible = true;
  bool ShowSolid = true;
  bool ShowPartName = true;
  bool ShowBoundingBox = false;
  bool ShowInteriorEdges = true;
  bool ShowStations = true;
  bool ShowButtocks = true;
  bool ShowDiagonals = true;
  bool ShowWaterlines = true;
  bool ShowDimensions = true;
  bool ShadeSubmerged = true;
  // Error edges show only together with the interior edges.
  bool ShowErrorEdges() const { return ShowInteriorEdges && FShowErrorEdges; }
  void SetShowErrorEdges(bool Value) { FShowErrorEdges = Value; }

  // The plate's mesh, in the order in which its faces were first met.
  const std::vector<TNavosubdivisionPoint*>& Points() const { return FPoints; }
  const std::vector<TNavoSubdivisionEdge*>& Edges() const { return FEdges; }
  const std::vector<TNavoSubdivisionFace*>& DevelopedFaces() const { return FDoneList; }
  const std::vector<TNavoSubdivisionEdge*>& BoundaryEdges() const { return FBoundaryEdges; }
  const std::vector<TNavosubdivisionPoint*>& Corners() const { return FCorners; }
  const std::vector<TUnrolledPoint>& Coordinates2D() const { return F2DCoordinates; }
  const std::vector<double>& EdgeErrors() const { return FEdgeErrors; }
  // Position of P in Points(); −1 when P is not a point of the plate.
  int32_t IndexOfPoint(const TNavosubdivisionPoint* P) const;
  int32_t IndexOfEdge(const TNavoSubdivisionEdge* E) const;

  // Display position of a developed point: turned by Rotation about MidPoint, then moved
  // by Translation.
  T3DCoordinate ConvertTo3D(const T2DCoordinate& P) const;
  T3DCoordinate GetPlatePoint(int32_t Index) const;
  T3DCoordinate GetMirroredPlatePoint(int32_t Index) const;
  // The box of the displayed positions (and mirror images); (−1, −1, 0)..(1, 1, 0)
  // without points.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;

  // Marking lines (developed, unrotated coordinates), owned by the plate.
  const std::vector<std::unique_ptr<TNavoSpline>>& Stations() const { return FStations; }
  const std::vector<std::unique_ptr<TNavoSpline>>& Buttocks() const { return FButtocks; }
  const std::vector<std::unique_ptr<TNavoSpline>>& Waterlines() const { return FWaterlines; }
  const std::vector<std::unique_ptr<TNavoSpline>>& Diagonals() const { return FDiagonals; }

  // Output (developed_plate_output.cpp, developed_plate_draw.cpp).
  void Draw(TNavoViewportInterface& Viewport);
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport);
  void IntersectPlane(const T3DPlane& Plane, TColor Color);
  void SaveToDXF(std::vector<std::string>& Strings);
  void SaveToTextFile(std::vector<std::string>& Strings);

  // Edges chained into runs of points through the surface's IsolateEdges (a closed run
  // repeats its first point); the boundary edges chained so.
  std::vector<std::vector<TNavosubdivisionPoint*>> ChainEdges(const std::vector<TNavoSubdivisionEdge*>& Edges) const;
  std::vector<std::vector<TNavosubdivisionPoint*>> BoundaryChains() const { return ChainEdges(FBoundaryEdges); }

 private:
  // One seed development: returns the development's error and sets FirstFlipped to the
  // index in FDoneList of the first face whose turn differs, −1 when none.
  long double DevelopFromSeed(TNavoSubdivisionFace* Seed, int32_t& FirstFlipped);
  // Returns true when a triangle of the face turned the other way than the first.
  bool DevelopFace(TNavoSubdivisionFace* Face);
  bool PlaceTriangle(TNavosubdivisionPoint* A, TNavosubdivisionPoint* B, TNavosubdivisionPoint* C);
  void CalculateBounds();
  void Orientate();
  void DetectMirror();
  void AddPoint(TNavosubdivisionPoint* P);
  void AddEdge(TNavoSubdivisionEdge* E);
  T2DCoordinate ScreenMirrored(T2DCoordinate P) const;
  // The steps of Draw, in the order it takes them. Side 1 is the mirrored half.
  T3DCoordinate SidePoint(int32_t Index, int32_t Side) const {
    return Side == 1 ? GetMirroredPlatePoint(Index) : GetPlatePoint(Index);
  }
  int32_t Sides() const { return FMirror ? 2 : 1; }
  void DrawFaces(TNavoViewportInterface& Viewport, TColor LayerColor);
  void DrawOutline(TNavoViewportInterface& Viewport, TColor LineColor);
  void DrawDimensions(TNavoViewportInterface& Viewport);
  void DrawEdgeErrors(TNavoViewportInterface& Viewport, int32_t PenWidth);
  void DrawMarkingLines(TNavoViewportInterface& Viewport, int32_t PenWidth);
  void DrawPartName(TNavoViewportInterface& Viewport);
  void DrawBoundingBox(TNavoViewportInterface& Viewport);

  TNavoSubdivisionLayer* FOwner;
  std::string FName;
  TNavoDevelopedPatch* FConnectedMirror = nullptr;
  std::vector<TNavosubdivisionPoint*> FPoints;
  std::unordered_map<const TNavosubdivisionPoint*, int32_t> FPointIndex;
  std::vector<TNavoSubdivisionEdge*> FEdges;
  std::unordered_map<const TNavoSubdivisionEdge*, int32_t> FEdgeIndex;
  std::vector<TNavoSubdivisionFace*> FFaces;  // the plate's faces, in the order first met
  std::vector<TNavoSubdivisionFace*> FDoneList;
  std::vector<TNavoSubdivisionEdge*> FBoundaryEdges;
  std::vector<std::unique_ptr<TNavoSpline>> FStations, FWaterlines, FButtocks, FDiagonals;
  std::vector<TNavosubdivisionPoint*> FCorners;
  float FRotation = 0.0f;
  T3DPlane FMirrorPlane;
  bool FMirror = false;
  T2DCoordinate FMin2D, FMax2D;
  T2DCoordinate FTranslation;
  long double FMaxAreaError = 0.0L;
  long double FTotalAreaError = 0.0L;
  float FXGrid = 1.0f;
  float FYGrid = 1.0f;
  float FCos = 1.0f;
  float FSin = 0.0f;
  std::vector<TUnrolledPoint> F2DCoordinates;
  std::vector<double> FEdgeErrors;
  bool FShowErrorEdges = true;
  bool FMirrorOnScreen = false;
  int32_t FNoIterations = 0;
  TNavoUnitType FUnits = fuMetric_M;
  // Development state.
  std::vector<bool> FPlaced;
  int8_t FReferenceTurn = 0;  // 0 unset, 1 left, −1 right
};

// The Fragments + 1 samples of a marking line at their displayed positions.
std::vector<T3DCoordinate> MarkingLineSamples(TNavoDevelopedPatch& Plate, TNavoSpline& Spline);

}  // namespace navo
