/*
 * Implements the geometry helpers, constructors, block lookup and text descriptions of the
 * drawing's entities. Extents and Draw each begin a walk with a fresh visit and a default
 * placement, then hand over to the virtual method of the concrete entity. The visit's Enter
 * decides whether a block may be walked, which bounds nested insertions. An insertion holds only a
 * block's name and the list to search, and resolves the block on first use.
 */
#include "geometry/dxf/dxf_entities.h"

#include <algorithm>
#include <cmath>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "geometry/dxf/dxf_layer.h"
#include "geometry/geometry_error.h"
#include "platform/number_format.h"

namespace navo {

T3DCoordinate TransformPoint(const T3DCoordinate& P, const T3DCoordinate& S, const T3DCoordinate& T, float R) {
  // Scaling comes first, so it acts along the entity's own axes. Point (1, 0, 0) with scale 2, a
  // quarter turn and translation (5, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0).
  const double x = double(P.X) * S.X, y = double(P.Y) * S.Y, z = double(P.Z) * S.Z;
  const double c = std::cos(double(R)), s = std::sin(double(R));
  return {static_cast<float>(x * c - y * s + T.X), static_cast<float>(x * s + y * c + T.Y),
          static_cast<float>(z + T.Z)};
}

bool PointsCoincide(const T3DCoordinate& P1, const T3DCoordinate& P2) {
  const double dx = double(P1.X) - P2.X, dy = double(P1.Y) - P2.Y, dz = double(P1.Z) - P2.Z;
  // The limit is on the squared distance: points 0.003 apart coincide (0.000009), points 0.004
  // apart do not (0.000016).
  return dx * dx + dy * dy + dz * dz < 1e-5;
}

std::string CoordinateToStr(const T3DCoordinate& P) {
  return FormatFixed(P.X, 7, 3) + "," + FormatFixed(P.Y, 7, 3) + "," + FormatFixed(P.Z, 7, 3);
}

// Leave may be called only after a true result, since a refusal pushes nothing and Leave would
// remove an outer block. The stack holds just the blocks currently open, so one block may be
// entered repeatedly side by side.
bool TNavoDXFVisit::Enter(const TNavoDXFBlock* Block) {
  if (Block == nullptr || Budget <= 0) return false;
  if (std::find(Stack.begin(), Stack.end(), Block) != Stack.end()) return false;
  // An empty block still costs 1, and Leave gives nothing back. With the initial budget a block of
  // 1000 entities can be entered 20,000 times.
  Budget -= std::max<int64_t>(1, Block->Count());
  Stack.push_back(Block);
  return true;
}

// ---- Base ----

TColor TNavoDXFEntity::Color() const {
  if (FLayer == nullptr) return 0x0000FF;  // red
  if (FColorIndex == kDXFByLayer) return FLayer->Color();
  return DXFPaletteColor(FColorIndex);
}

void TNavoDXFEntity::Extents(T3DCoordinate& Min, T3DCoordinate& Max) const {
  TNavoDXFVisit visit;
  ExtentsPlaced(Min, Max, TNavoDXFPlacement{}, visit);
}

void TNavoDXFEntity::Draw(TNavoViewportInterface& Viewport) const {
  TNavoDXFVisit visit;
  DrawPlaced(Viewport, TNavoDXFPlacement{}, visit);
}

// ---- Constructors ----

TNavoDXFPolyline::TNavoDXFPolyline(const std::vector<T3DCoordinate>& Points, int32_t Col, bool Closed)
    : FPoints(Points) {
  if (!FPoints.empty()) {
    if (Closed) {
      FClosed = true;
    } else if (FPoints.size() > 1 && PointsCoincide(FPoints.front(), FPoints.back())) {
      FClosed = true;
      // The closing edge is now implied by FClosed: four corners followed by the first again
      // become four vertices. With Closed passed in, the points are kept as given.
      FPoints.pop_back();
    }
  }
  FColorIndex = Col;
}

T3DCoordinate TNavoDXFPolyline::GetPoint(int32_t Index) const {
  if (Index < 0 || Index >= NumberOfVertices()) throw TNavoGeometryError(GetUserString(5951));
  return Transformed(FPoints[static_cast<size_t>(Index)]);
}

std::vector<T3DCoordinate> TNavoDXFSolid::OutlineOfFileCorners(const std::array<T3DCoordinate, 4>& Corners) {
  // File corners (0,0), (1,0), (0,1), (1,1) would cross over if joined in order; swapping the last
  // two gives the outline of the square.
  return {Corners[0], Corners[1], Corners[3], Corners[2]};
}

TNavoDXFPolygonMesh::TNavoDXFPolygonMesh(const std::vector<T3DCoordinate>& Points, int32_t Mc, int32_t Nc,
                                         int32_t CloseBits, int32_t Col)
    : TNavoDXFPolyline(Points, Col, false), FNumberM(Mc), FNumberN(Nc) {
  // The mesh keeps every vertex: a last one equal to the first closes nothing here.
  FPoints = Points;
  // The base constructor may have set this on finding equal first and last points.
  FClosed = false;
  // The bits are independent: 1 closes M only, 32 closes N only and 33 closes both.
  FCloseM = (CloseBits & 1) != 0;
  FCloseN = (CloseBits & 32) != 0;
}

TNavoDXFPolyFaceMesh::TNavoDXFPolyFaceMesh(const std::vector<T3DCoordinate>& Points,
                                           const std::vector<TPolyFace>& Faces, int32_t Col)
    : FFaceList(Faces) {
  // The base is default constructed, so no vertex is dropped as a repeat and the face indices keep
  // pointing at the right ones.
  FPoints = Points;
  SetColorIndex(Col);
}

TNavoDXFInsert::TNavoDXFInsert(const TNavoDXFBlockList* BList, const T3DCoordinate& OCS, const T3DCoordinate& P,
                               const T3DCoordinate& SF, float Rot, int32_t Col,
                               std::vector<std::unique_ptr<TNavoDXFAttrib>> Atts, const std::string& Block)
    : FAttachPoint(P), FBlockName(Block), FScale(SF), FBlocklist(BList) {
  // Sixteen attributes pass, seventeen raise.
  if (Atts.size() > static_cast<size_t>(kMaxDXFAttribs))
    throw TNavoGeometryError(FormatUserString(5965, {std::to_string(kMaxDXFAttribs)}));
  FExtrusion = OCS;
  SetColorIndex(Col);
  FRotation = static_cast<float>(double(Rot) * kRadiansPerDegree);
  FAttribs = std::move(Atts);
}

TNavoDXFBlock* TNavoDXFInsert::Block() const {
  if (!FLookedUp && FBlocklist != nullptr) {
    // Set before the search so that a miss is remembered too. The first call therefore has to wait
    // until the block list is complete: a block added later is not found by this insertion.
    FLookedUp = true;
    for (const auto& block : *FBlocklist)
      if (block->BlockName() == FBlockName) {
        FBlockPtr = block.get();
        break;
      }
  }
  return FBlockPtr;
}

TNavoDXFPlacement TNavoDXFInsert::OCS_WCS() const {
  const TNavoDXFBlock* block = Block();
  // Without a block the base is the origin, so a placement is returned either way.
  const T3DCoordinate base = block != nullptr ? block->AttachPoint() : T3DCoordinate{0, 0, 0};
  return TNavoDXFPlacement::Insertion(FAttachPoint, FScale, FRotation, base);
}

// ---- Details ----

namespace {

std::string Fixed3(double Value) { return FormatFixed(Value, 7, 3); }

}  // namespace

std::string TNavoDXFPoint::GetDetails() const { return GetTypeName() + " " + CoordinateToStr(Coordinate()); }

std::string TNavoDXFLine::GetDetails() const {
  return FormatUserString(5966, {GetTypeName(), CoordinateToStr(StartPoint()), CoordinateToStr(EndPoint())});
}

std::string TNavoDXFCircle::GetDetails() const { return GetTypeName() + " " + Fixed3(FRadius); }

std::string TNavoDXFArc::GetDetails() const {
  // The qualified call reuses the circle's text, yet it begins with ARC because GetTypeName is
  // still resolved virtually.
  return FormatUserString(5967, {TNavoDXFCircle::GetDetails(), Fixed3(FAngle1), Fixed3(FAngle2)});
}

std::string TNavoDXFInsert::GetDetails() const {
  return GetTypeName() + "\r\nBlockname " + FBlockName + "\r\nAttachpoint " + CoordinateToStr(FAttachPoint) +
         "\r\nScale " + CoordinateToStr(FScale) + "\r\nRotation " + Fixed3(FRotation);
}

std::string TNavoDXFBlock::GetDetails() const {
  std::string text = GetTypeName() + " " + FBlockName + "\r\nAttachpoint:" + CoordinateToStr(FAttachPoint);
  // A vector keeps the kinds in order of first appearance: a line, an arc and a line give "LINES :
  // 2", then "ARCS : 1". An insertion counts as one entity, whatever its block contains.
  std::vector<std::pair<std::string, int32_t>> kinds;
  for (const auto& entity : FEntities) {
    const std::string name = entity->GetTypeName();
    auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == name; });
    if (it == kinds.end())
      kinds.emplace_back(name, 1);
    else
      ++it->second;
  }
  for (const auto& [name, count] : kinds) text += "\r\n" + name + "S : " + std::to_string(count);
  return text;
}

}  // namespace navo
