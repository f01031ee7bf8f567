// The records the entities write into a DXF file.
#include <cmath>

#include "geometry/dxf/dxf_entities.h"
#include "geometry/dxf/dxf_layer.h"
#include "geometry/dxf/dxf_output.h"

namespace navo {

namespace {

// −1 (no colour of its own) is not a colour number of the file.
int32_t FileColor(int32_t Index) { return Index == kDXFNoColor ? 0 : Index; }

}  // namespace

// The codes of X, Y and Z lie 10 apart: Code 11 writes groups 11, 21 and 31. In a 2D file the Z
// group is left out altogether, not written as zero.
void TNavoDXFEntity::WriteCoordinate(TNavoDXFOutput& F, int32_t Code, const T3DCoordinate& P) const {
  F.Number(Code, P.X);
  F.Number(Code + 10, P.Y);
  if (!F.Save2D()) F.Number(Code + 20, P.Z);
}

// The groups common to most entities. Group 0 has to come first, because it starts a new record
// and ends the one before it.
void TNavoDXFEntity::WriteHeader(TNavoDXFOutput& F, const std::string& LayerName) const {
  F.Group(0, GetTypeName());
  F.Group(8, LayerName);
  F.Group(62, FileColor(FColorIndex));
}

// The groups are left out for the world direction, which a DXF reader assumes when they are
// absent.
void TNavoDXFEntity::WriteExtrusion(TNavoDXFOutput& F) const {
  if (IsWorldExtrusion(FExtrusion)) return;
  F.Number(210, FExtrusion.X);
  F.Number(220, FExtrusion.Y);
  F.Number(230, FExtrusion.Z);
}

// Used by entities without an output of their own: they leave a record with type, layer and colour
// only.
void TNavoDXFEntity::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const { WriteHeader(F, LayerName); }

void TNavoDXFPoint::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  WriteHeader(F, LayerName);
  WriteCoordinate(F, 10, Coordinate());
}

void TNavoDXFLine::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  WriteHeader(F, LayerName);
  WriteCoordinate(F, 10, StartPoint());
  WriteCoordinate(F, 11, EndPoint());
}

void TNavoDXFCircle::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  WriteHeader(F, LayerName);
  WriteCoordinate(F, 10, Centre());
  F.Number(40, FRadius);
  WriteExtrusion(F);
}

void TNavoDXFArc::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  WriteHeader(F, LayerName);
  WriteCoordinate(F, 10, Centre());
  F.Number(40, FRadius);
  // The angles are stored in degrees, as the file wants them, so unlike the rotation of an
  // insertion they are not converted.
  F.Number(50, FAngle1);
  F.Number(51, FAngle2);
  WriteExtrusion(F);
}

void TNavoDXFPolyline::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  WriteHeader(F, LayerName);
  // Flag 8 marks a 3D polyline; 1 closes it.
  F.Group(70, (F.Save2D() ? 0 : 8) + (FClosed ? 1 : 0));
  // Announces that VERTEX records follow; SEQEND has to end them, even when there are no points.
  F.Group(66, 1);
  WriteExtrusion(F);
  for (const T3DCoordinate& p : FPoints) {
    F.Group(0, "VERTEX");
    F.Group(8, "Layer_0");
    WriteCoordinate(F, 10, p);
    // Flag 32 marks the vertex of a 3D polyline and goes with the 8 above, so both depend on the
    // same 2D setting.
    if (!F.Save2D()) F.Group(70, 32);
  }
  F.Group(0, "SEQEND");
}

// The file wants four corners, so the last point is repeated: three points give 0, 1, 2, 2. Points
// after the fourth are dropped, and without any points all corners are zero.
std::array<T3DCoordinate, 4> TNavoDXF3DFace::FileCorners() const {
  std::array<T3DCoordinate, 4> corners{};
  for (size_t i = 0; i < 4; ++i) corners[i] = FPoints.empty() ? T3DCoordinate{} : FPoints[std::min(i, FPoints.size() - 1)];
  return corners;
}

std::array<T3DCoordinate, 4> TNavoDXFSolid::FileCorners() const {
  // Outline order 1, 2, 4, 3 back to the file's 1, 2, 3, 4; a triangle repeats its third.
  std::array<T3DCoordinate, 4> outline = TNavoDXF3DFace::FileCorners();
  // Below four points the last two corners are equal already, so there is nothing to swap.
  if (FPoints.size() < 4) return outline;
  return {outline[0], outline[1], outline[3], outline[2]};
}

void TNavoDXF3DFace::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  WriteHeader(F, LayerName);
  const std::array<T3DCoordinate, 4> corners = FileCorners();
  // Corner i uses the codes 10 + i, 20 + i and 30 + i; the third corner goes to 12, 22 and 32.
  for (int32_t i = 0; i < 4; ++i) WriteCoordinate(F, 10 + i, corners[static_cast<size_t>(i)]);
}

void TNavoDXFSolid::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  TNavoDXF3DFace::SaveToDXF(F, LayerName);
  // Zero is the default of the file format and is not written.
  if (FThickness != 0.0f) F.Number(39, FThickness);
  WriteExtrusion(F);
}

void TNavoDXFPolygonMesh::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  F.Group(0, "POLYLINE");
  F.Group(8, LayerName);
  F.Group(62, FileColor(FColorIndex));
  F.Group(66, 1);
  // 16 marks a polygon mesh, 1 closes it in the M direction and 32 in the N direction; closed both
  // ways gives 49.
  F.Group(70, 16 + (FCloseM ? 1 : 0) + (FCloseN ? 32 : 0));
  F.Group(71, FNumberM);
  F.Group(72, FNumberN);
  for (const T3DCoordinate& p : FPoints) {
    F.Group(0, "VERTEX");
    F.Group(70, 64);
    WriteCoordinate(F, 10, p);
  }
  F.Group(0, "SEQEND");
}

// Writes all points first and the faces after them, since a face names its corners by their
// position among the points written before it.
void TNavoDXFPolyFaceMesh::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  F.Group(0, "POLYLINE");
  F.Group(8, LayerName);
  F.Group(62, FileColor(FColorIndex));
  F.Group(66, 1);
  F.Group(70, 64);
  F.Group(71, NumberOfVertices());
  F.Group(72, NumberOfFaces());
  for (const T3DCoordinate& p : FPoints) {
    F.Group(0, "VERTEX");
    // 192 is 128 + 64 and marks a vertex with a position; the 128 alone further down marks a face
    // record, which has no coordinates here.
    F.Group(70, 192);
    WriteCoordinate(F, 10, p);
  }
  for (const TPolyFace& face : FFaceList) {
    F.Group(0, "VERTEX");
    F.Group(70, 128);
    // The file counts vertices from 1. Indices 0, 1, 2, −1 become 1, 2, 3, 0, where 0 stands for
    // no corner.
    for (int32_t k = 0; k < 4; ++k) F.Group(71 + k, face.nf[static_cast<size_t>(k)] + 1);
  }
  F.Group(0, "SEQEND");
}

// The groups shared by texts, attributes and their definitions; the callers add alignment and
// extrusion after them.
void TNavoDXFText::WriteTextGroups(TNavoDXFOutput& F) const {
  WriteCoordinate(F, 10, FAttachPoint);
  F.Number(40, FHeight);
  F.Group(1, FTextstr);
}

void TNavoDXFText::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  WriteHeader(F, LayerName);
  WriteTextGroups(F);
  F.Group(72, FHorAlign);
  // The second point has a meaning only for text that is not left-aligned, so it is left out for
  // alignment 0.
  if (FHorAlign != 0) WriteCoordinate(F, 11, FAlignPoint);
  WriteExtrusion(F);
}

void TNavoDXFAttrib::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  WriteHeader(F, LayerName);
  WriteTextGroups(F);
  F.Group(2, FTagString);
  // The bit means invisible, so the flag is written the other way round: a visible attribute gives
  // 0.
  F.Group(70, FVisible ? 0 : 1);
  F.Group(72, FHorAlign);
  if (FHorAlign != 0) WriteCoordinate(F, 11, FAlignPoint);
  WriteExtrusion(F);
}

void TNavoDXFAttDef::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  WriteHeader(F, LayerName);
  WriteTextGroups(F);
  F.Group(3, FPromptString);
  F.Group(2, FTagString);
  F.Group(70, FVisible ? 0 : 1);
  F.Group(72, FHorAlign);
  if (FHorAlign != 0) WriteCoordinate(F, 11, FAlignPoint);
  WriteExtrusion(F);
}

// Writes the block's entities between BLOCK and ENDBLK. Each goes out under its own layer, or "0"
// if it has none; the given layer name serves the block's own two records only.
void TNavoDXFBlock::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  F.Group(0, "BLOCK");
  F.Group(8, LayerName);
  F.Group(2, FBlockName);
  F.Group(70, 0);
  WriteCoordinate(F, 10, FAttachPoint);
  F.Group(3, FBlockName);
  for (const auto& entity : FEntities)
    entity->SaveToDXF(F, entity->Layer() != nullptr ? entity->Layer()->Name() : "0");
  F.Group(0, "ENDBLK");
  F.Group(8, LayerName);
}

void TNavoDXFInsert::SaveToDXF(TNavoDXFOutput& F, const std::string& LayerName) const {
  WriteHeader(F, LayerName);
  // Tells the reader that attributes follow, and must agree with the end of the method: SEQEND is
  // written only when there are attributes.
  if (!FAttribs.empty()) F.Group(66, 1);
  F.Group(2, FBlockName);
  WriteCoordinate(F, 10, FAttachPoint);
  F.Number(41, FScale.X);
  F.Number(42, FScale.Y);
  F.Number(43, FScale.Z);
  // The rotation is held in radians and written in degrees: about 1.5708 becomes 90.
  F.Number(50, double(FRotation) / kRadiansPerDegree);
  WriteExtrusion(F);
  if (FAttribs.empty()) return;
  for (const auto& attrib : FAttribs) attrib->SaveToDXF(F, LayerName);
  F.Group(0, "SEQEND");
}

}  // namespace navo
