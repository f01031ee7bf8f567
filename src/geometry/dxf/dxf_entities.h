// The entities of an in-memory DXF drawing: points, lines, circles, arcs, polylines, 3D
// faces, solids, polygon and polyface meshes, texts, attributes, attribute definitions,
// blocks and block insertions. Each reads its points through a small transformation
// (scale, rotation about Z, translation) and, for the planar kinds, through the object
// coordinate system of its extrusion direction; blocks are placed by their insertions.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/dxf/dxf_palette.h"
#include "geometry/dxf/dxf_placement.h"

namespace navo {

class TNavoDXFBlock;
class TNavoDXFLayer;
class TNavoDXFOutput;
class TNavoSpline;
class TNavoViewportInterface;

using TNavoDXFSplines = std::vector<std::unique_ptr<TNavoSpline>>;

// The most attributes one insertion carries.
inline constexpr int32_t kMaxDXFAttribs = 16;

// The scale, then the rotation R (radians) about Z, then the translation T.
T3DCoordinate TransformPoint(const T3DCoordinate& P, const T3DCoordinate& S, const T3DCoordinate& T, float R);
// Squared distance below 1e-5.
bool PointsCoincide(const T3DCoordinate& P1, const T3DCoordinate& P2);
// X + "," + Y + "," + Z, each with 3 decimals.
std::string CoordinateToStr(const T3DCoordinate& P);

// What a walk through nested insertions carries: the blocks entered (a block met again
// inside itself is not entered) and a budget of entities, so that blocks inserting each
// other many times over cannot make the walk endless.
struct TNavoDXFVisit {
  std::vector<const TNavoDXFBlock*> Stack;
  int64_t Budget = 20'000'000;
  bool Enter(const TNavoDXFBlock* Block);
  void Leave() { Stack.pop_back(); }
};

class TNavoDXFEntity {
 public:
  TNavoDXFEntity() = default;
  TNavoDXFEntity(const TNavoDXFEntity&) = delete;
  TNavoDXFEntity& operator=(const TNavoDXFEntity&) = delete;
  virtual ~TNavoDXFEntity() = default;

  TNavoDXFLayer* Layer() const { return FLayer; }
  void SetLayer(TNavoDXFLayer* Value) { FLayer = Value; }
  int32_t ColorIndex() const { return FColorIndex; }
  virtual void SetColorIndex(int32_t Value) { FColorIndex = Value; }
  // Red without a layer, the layer's colour by layer, else the palette entry.
  TColor Color() const;
  std::string Details() const { return GetDetails(); }
  const T3DCoordinate& Scale() const { return FScale; }
  void SetScale(const T3DCoordinate& Value) { FScale = Value; }
  const T3DCoordinate& Translation() const { return FTranslation; }
  void SetTranslation(const T3DCoordinate& Value) { FTranslation = Value; }
  float ZRotation() const { return FZRotation; }
  void SetZRotation(float Value) { FZRotation = Value; }
  // The extrusion direction of a planar entity: (0, 0, 1) unless read otherwise.
  const T3DCoordinate& Extrusion() const { return FExtrusion; }
  void SetExtrusion(const T3DCoordinate& Value) { FExtrusion = Value; }

  // The DXF entity name.
  virtual std::string GetTypeName() const { return "ENTITY"; }
  virtual std::string GetDetails() const { return GetTypeName(); }
  // Widens Min..Max by the entity's points in world coordinates.
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  virtual void ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
                       TNavoDXFVisit& Visit) const {}
  // Appends splines that follow the entity (the caller owns them).
  virtual void ConvertToSpline(TNavoDXFSplines& Destination) const {}
  void Draw(TNavoViewportInterface& Viewport) const;
  virtual void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const {}
  // Writes the entity's record with LayerName in group 8.
  virtual void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const;
  // Groups Code, Code + 10 and (unless the output is flat) Code + 20.
  virtual void WriteCoordinate(TNavoDXFOutput& F, int32_t Code, const T3DCoordinate& P) const;

 protected:
  // A point of the entity read through its transformation.
  T3DCoordinate Transformed(const T3DCoordinate& P) const { return TransformPoint(P, FScale, FTranslation, FZRotation); }
  // The map from the entity's transformed coordinates to the world, under Outer.
  TNavoDXFPlacement World(const TNavoDXFPlacement& Outer) const {
    return Outer.After(TNavoDXFPlacement::ObjectToWorld(FExtrusion));
  }
  // Group 0 with the type, 8 with LayerName and 62 with the colour (-1 as 0).
  void WriteHeader(TNavoDXFOutput& F, const std::string& LayerName) const;
  // The 210/220/230 groups, only for an extrusion other than (0, 0, 1).
  void WriteExtrusion(TNavoDXFOutput& F) const;
  void SetPenColor(TNavoViewportInterface& Viewport) const;

  TNavoDXFLayer* FLayer = nullptr;
  int32_t FColorIndex = kDXFByLayer;
  T3DCoordinate FTranslation{0, 0, 0};
  float FZRotation = 0.0f;
  T3DCoordinate FScale{1, 1, 1};
  T3DCoordinate FExtrusion{0, 0, 1};
};

class TNavoDXFPoint : public TNavoDXFEntity {
 public:
  explicit TNavoDXFPoint(const T3DCoordinate& P = {}) : FCoordinate(P) {}
  T3DCoordinate Coordinate() const { return Transformed(FCoordinate); }
  std::string GetTypeName() const override { return "POINT"; }
  std::string GetDetails() const override;
  void ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
               TNavoDXFVisit& Visit) const override;
  void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const override;
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

  T3DCoordinate FCoordinate;
};

class TNavoDXFLine : public TNavoDXFEntity {
 public:
  TNavoDXFLine(const T3DCoordinate& Start = {}, const T3DCoordinate& End = {}) : FStart(Start), FEnd(End) {}
  T3DCoordinate StartPoint() const { return Transformed(FStart); }
  T3DCoordinate EndPoint() const { return Transformed(FEnd); }
  std::string GetTypeName() const override { return "LINE"; }
  std::string GetDetails() const override;
  void ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
               TNavoDXFVisit& Visit) const override;
  void ConvertToSpline(TNavoDXFSplines& Destination) const override;
  void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const override;
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

  T3DCoordinate FStart, FEnd;
};

class TNavoDXFCircle : public TNavoDXFEntity {
 public:
  TNavoDXFCircle() = default;
  T3DCoordinate Centre() const { return Transformed(FCentre); }
  float Radius() const { return FRadius; }
  std::string GetTypeName() const override { return "CIRCLE"; }
  std::string GetDetails() const override;
  void ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
               TNavoDXFVisit& Visit) const override;
  void ConvertToSpline(TNavoDXFSplines& Destination) const override;
  void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const override;
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

  T3DCoordinate FCentre{0, 0, 0};
  float FRadius = 0.0f;
  float FAngle1 = 0.0f;    // degrees
  float FAngle2 = 360.0f;  // degrees

 protected:
  // The points at the angles (degrees) in the circle's own plane, transformed.
  std::vector<T3DCoordinate> Samples(const std::vector<double>& Angles) const;
  // The angles of drawing and extents: every 18° of a circle, every 5° or so of an arc.
  virtual std::vector<double> OutlineAngles() const;
  // The angles of the spline: every 10°.
  virtual std::vector<double> SplineAngles() const;
};

class TNavoDXFArc : public TNavoDXFCircle {
 public:
  float StartAngle() const { return FAngle1; }
  float EndAngle() const { return FAngle2; }
  std::string GetTypeName() const override { return "ARC"; }
  std::string GetDetails() const override;
  void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const override;
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

 protected:
  std::vector<double> OutlineAngles() const override;
  std::vector<double> SplineAngles() const override;
};

class TNavoDXFPolyline : public TNavoDXFEntity {
 public:
  TNavoDXFPolyline() = default;
  // Closed when Closed is set, or when the last point repeats the first (then dropped).
  TNavoDXFPolyline(const std::vector<T3DCoordinate>& Points, int32_t Col, bool Closed);
  int32_t NumberOfVertices() const { return static_cast<int32_t>(FPoints.size()); }
  bool Closed() const { return FClosed; }
  // Vertex Index through the transformation; "List index out of bounds." outside.
  T3DCoordinate GetPoint(int32_t Index) const;
  std::string GetTypeName() const override { return "POLYLINE"; }
  void ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
               TNavoDXFVisit& Visit) const override;
  void ConvertToSpline(TNavoDXFSplines& Destination) const override;
  void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const override;
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;
  // Splits the polyline by Plane into the parts behind and in front of it; false (and
  // none) when it has no points or lies wholly on one side. The caller owns the parts.
  bool ClipPlane(const T3DPlane& Plane, std::unique_ptr<TNavoDXFPolyline>& Back,
                 std::unique_ptr<TNavoDXFPolyline>& Front) const;

  bool FClosed = false;
  std::vector<T3DCoordinate> FPoints;

 protected:
  std::vector<T3DCoordinate> WorldPoints(const TNavoDXFPlacement& Outer) const;
};

// A face of 3 or 4 corners, always closed.
class TNavoDXF3DFace : public TNavoDXFPolyline {
 public:
  using TNavoDXFPolyline::TNavoDXFPolyline;
  std::string GetTypeName() const override { return "3DFACE"; }
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

 protected:
  // The corners in the order of the file's groups 10 to 13.
  virtual std::array<T3DCoordinate, 4> FileCorners() const;
};

// A filled outline; its corners are kept in outline order (the file's 1, 2, 4, 3).
class TNavoDXFSolid : public TNavoDXF3DFace {
 public:
  using TNavoDXF3DFace::TNavoDXF3DFace;
  // The file's corner order (1, 2, 3, 4) made into an outline.
  static std::vector<T3DCoordinate> OutlineOfFileCorners(const std::array<T3DCoordinate, 4>& Corners);
  float Thickness() const { return FThickness; }
  std::string GetTypeName() const override { return "SOLID"; }
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

  float FThickness = 0.0f;

 protected:
  std::array<T3DCoordinate, 4> FileCorners() const override;
};

class TNavoDXFPolygonMesh : public TNavoDXFPolyline {
 public:
  // CloseBits: bit 1 closes in M, bit 32 in N.
  TNavoDXFPolygonMesh(const std::vector<T3DCoordinate>& Points, int32_t Mc, int32_t Nc, int32_t CloseBits,
                      int32_t Col);
  int32_t ColCount() const { return FNumberM; }
  int32_t RowCount() const { return FNumberN; }
  void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const override;
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

  int32_t FNumberM = 0, FNumberN = 0;
  bool FCloseM = false, FCloseN = false;
};

// The 0-based vertex indices of one face; -1 where it has no such corner.
struct TPolyFace {
  std::array<int32_t, 4> nf{-1, -1, -1, -1};
  friend bool operator==(const TPolyFace&, const TPolyFace&) = default;
};

class TNavoDXFPolyFaceMesh : public TNavoDXFPolyline {
 public:
  TNavoDXFPolyFaceMesh(const std::vector<T3DCoordinate>& Points, const std::vector<TPolyFace>& Faces, int32_t Col);
  int32_t NumberOfFaces() const { return static_cast<int32_t>(FFaceList.size()); }
  void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const override;
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

  std::vector<TPolyFace> FFaceList;
};

class TNavoDXFText : public TNavoDXFEntity {
 public:
  float Height() const { return FHeight; }
  const std::string& Text() const { return FTextstr; }
  const T3DCoordinate& Attachpoint() const { return FAttachPoint; }
  const T3DCoordinate& AlignPoint() const { return FAlignPoint; }
  int32_t HorAlign() const { return FHorAlign; }
  std::string GetTypeName() const override { return "TEXT"; }
  std::string GetDetails() const override { return GetTypeName() + " " + FTextstr; }
  void ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
               TNavoDXFVisit& Visit) const override;
  void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const override;
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

  float FHeight = 0.0f;
  std::string FTextstr;
  T3DCoordinate FAttachPoint{0, 0, 0}, FAlignPoint{0, 0, 0};
  int32_t FHorAlign = 0;

 protected:
  // The groups after the header: 10, 40, 1, 72 and 11 when aligned.
  void WriteTextGroups(TNavoDXFOutput& F) const;
};

class TNavoDXFAttrib : public TNavoDXFText {
 public:
  const std::string& TagString() const { return FTagString; }
  bool Visible() const { return FVisible; }
  std::string GetTypeName() const override { return "ATTRIB"; }
  void ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
               TNavoDXFVisit& Visit) const override {}
  void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const override;
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

  std::string FTagString;
  bool FVisible = false;
};

class TNavoDXFAttDef : public TNavoDXFAttrib {
 public:
  const std::string& PromptString() const { return FPromptString; }
  std::string GetTypeName() const override { return "ATTDEF"; }
  void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const override {}
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

  std::string FPromptString;
};

class TNavoDXFBlock : public TNavoDXFEntity {
 public:
  TNavoDXFBlock(const std::string& BlockName, const T3DCoordinate& RefPoint)
      : FBlockName(BlockName), FAttachPoint(RefPoint) {}
  const std::string& BlockName() const { return FBlockName; }
  const T3DCoordinate& AttachPoint() const { return FAttachPoint; }
  int32_t Count() const { return static_cast<int32_t>(FEntities.size()); }
  TNavoDXFEntity* GetEntity(int32_t Index) const { return FEntities.at(static_cast<size_t>(Index)).get(); }
  void AddEntity(std::unique_ptr<TNavoDXFEntity> Entity) { FEntities.push_back(std::move(Entity)); }
  std::string GetTypeName() const override { return "BLOCK"; }
  std::string GetDetails() const override;
  // The block's entities under its own transformation, then Outer.
  void ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
               TNavoDXFVisit& Visit) const override;
  void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const override;
  // The BLOCK record, its entities and ENDBLK (the BLOCKS section's part).
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

  std::string FBlockName;
  T3DCoordinate FAttachPoint;
  std::vector<std::unique_ptr<TNavoDXFEntity>> FEntities;

 private:
  TNavoDXFPlacement Own() const;
};

using TNavoDXFBlockList = std::vector<std::unique_ptr<TNavoDXFBlock>>;

class TNavoDXFInsert : public TNavoDXFEntity {
 public:
  // Raises TNavoGeometryError "This version only handles 16 ATTRIBs" for more attributes.
  // Rot in degrees.
  TNavoDXFInsert(const TNavoDXFBlockList* BList, const T3DCoordinate& OCS, const T3DCoordinate& P,
                 const T3DCoordinate& SF, float Rot, int32_t Col, std::vector<std::unique_ptr<TNavoDXFAttrib>> Atts,
                 const std::string& Block);
  const T3DCoordinate& AttachPoint() const { return FAttachPoint; }
  const T3DCoordinate& Scale() const { return FScale; }
  float Rotation() const { return FRotation; }
  const std::string& BlockName() const { return FBlockName; }
  int32_t NumberOfAttribs() const { return static_cast<int32_t>(FAttribs.size()); }
  const TNavoDXFAttrib& Attrib(int32_t Index) const { return *FAttribs.at(static_cast<size_t>(Index)); }
  // The block of that exact name, searched once; none when the drawing has none such.
  TNavoDXFBlock* Block() const;
  // The block's placement in this insertion's object coordinates: I + R·S·(P − B).
  TNavoDXFPlacement OCS_WCS() const;
  std::string GetTypeName() const override { return "INSERT"; }
  std::string GetDetails() const override;
  void ExtentsPlaced(T3DCoordinate& Min, T3DCoordinate& Max, const TNavoDXFPlacement& Outer,
               TNavoDXFVisit& Visit) const override;
  void DrawPlaced(TNavoViewportInterface& Viewport, const TNavoDXFPlacement& Outer, TNavoDXFVisit& Visit) const override;
  void SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const override;

 private:
  T3DCoordinate FAttachPoint;
  std::vector<std::unique_ptr<TNavoDXFAttrib>> FAttribs;
  std::string FBlockName;
  T3DCoordinate FScale;
  float FRotation = 0.0f;  // radians
  const TNavoDXFBlockList* FBlocklist = nullptr;
  mutable TNavoDXFBlock* FBlockPtr = nullptr;
  mutable bool FLookedUp = false;
};

}  // namespace navo
