// A group of control faces with the properties that steer how they are shown and used:
// colour, visibility, transparency, symmetry, developability, use in intersections and
// hydrostatics, plate material; and whole-layer drawing, extents, area and weight.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/value_rules.h"
#include "platform/value_types.h"
#include "geometry/subdivision/subdivision_base.h"

namespace navo {

class TNavoFieldTransfer;
class TNavoFileBuffer;

class TNavoViewportInterface;
class TNavoDevelopedPatch;

struct TLayerProperties {
  float SurfaceArea = 0.0f;
  float Weight = 0.0f;
  T3DCoordinate SurfaceCenterOfGravity;
};

// A layer's plating: the density of its material (t/m3 or lbs/ft3) and its thickness (mm
// or inches). Readers refuse a number outside these and the layer window keeps to them:
// a plate of no matter or of no ship makes the weights and the shell-corrected
// hydrostatics none.
inline constexpr TNavoValueRule kLayerMaterialDensityRule{3048 /* layer material density */, 0.0, 1e6};
inline constexpr TNavoValueRule kLayerThicknessRule{3049 /* layer thickness */, 0.0, 1e6};
// Throws Error, naming the field, when Layer's density or thickness breaks its rule.
template <class Error, class Layer>
void RefuseUnruledPlating(const Layer& L) {
  RefuseUnlessAccepted<Error>(kLayerMaterialDensityRule, L.MaterialDensity);
  RefuseUnlessAccepted<Error>(kLayerThicknessRule, L.Thickness);
}

class TNavoSubdivisionLayer {
 public:
  explicit TNavoSubdivisionLayer(TNavoSubdivisionSurface* Owner);
  TNavoSubdivisionLayer(const TNavoSubdivisionLayer&) = delete;
  TNavoSubdivisionLayer& operator=(const TNavoSubdivisionLayer&) = delete;

  // No faces (the faces are untouched) and the default properties.
  void Clear();

  TNavoSubdivisionSurface* Owner() const { return FOwner; }
  int32_t LayerID() const { return FLayerID; }
  void SetLayerID(int32_t Value) { FLayerID = Value; }
  // The description, or "Layer" and the ID when it is empty.
  std::string Name() const;
  std::string DXFLayername() const { return Name(); }
  const std::string& Description() const { return FDescription; }
  TColor Color() const { return FColor; }
  bool Visible() const { return FVisible; }
  bool Symmetric() const { return FSymmetric; }
  bool Developable() const { return FDevelopable; }
  bool UseForIntersections() const { return FUseForIntersections; }
  bool UseInHydrostatics() const { return FUseInHydrostatics; }
  bool ShowInLinesplan() const { return FShowInLinesplan; }
  bool ShowInLoadCase() const { return FShowInLoadCase; }
  // Each setter does nothing for an unchanged value, else stores it and fires the
  // surface's OnChangeLayerData with the layer.
  void SetName(const std::string& Value);
  void SetColor(TColor Value);
  void SetVisible(bool Value);
  void SetSymmetric(bool Value);
  void SetDevelopable(bool Value);
  void SetUseForIntersections(bool Value);
  void SetUseInHydrostatics(bool Value);
  void SetShowInLinesplan(bool Value);
  void SetShowInLoadCase(bool Value);
  float MaterialDensity = 0.0f;
  float Thickness = 0.0f;  // mm or inches, as the project's units
  uint8_t AlphaBlend = 255;

  int32_t Count() const { return static_cast<int32_t>(FPatches.size()); }
  TNavoSubdivisionControlFace* Items(int32_t Index) const { return RefAt(FPatches, Index); }
  const std::vector<TNavoSubdivisionControlFace*>& Faces() const { return FPatches; }
  int32_t LayerIndex() const;
  bool IsolatedLayer() const;
  // Area, centre and weight (area × thickness × density); ThicknessToLength turns the
  // thickness, kept in mm or inches, into model lengths (SmallLengthInLengths).
  TLayerProperties SurfaceProperties(float ThicknessToLength) const;
  T3DCoordinate Min() const { return FMin; }
  T3DCoordinate Max() const { return FMax; }
  void SetBox(const T3DCoordinate& Min, const T3DCoordinate& Max) {
    FMin = Min;
    FMax = Max;
  }

  // Takes the face from its old layer into this one.
  void AddControlFace(TNavoSubdivisionControlFace* ControlFace);
  void DeleteControlFace(TNavoSubdivisionControlFace* ControlFace);
  void AssignProperties(const TNavoSubdivisionLayer& Source);
  // Deletes the layer's faces, leaves the surface and destroys the layer.
  bool Delete();
  void MoveUp();
  void MoveDown();
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const;
  void RecalculateExtents();
  void Draw(TNavoViewportInterface& Viewport);
  // Puts control points where this layer's control edges pierce the faces of Layer and
  // joins the new points of each face by new edges; true when any point was put.
  bool CalculateIntersectionPoints(TNavoSubdivisionLayer* Layer);
  // Duplicates the layer's control net and refined mesh into DestinationLayer, every
  // coordinate turned about Center by the angles of Rotation (degrees, about X, Y and Z)
  // and then moved by Translation, so that the copy needs no subdivision. The copied
  // faces stand in DestinationLayer's face list only; the surface's build state is
  // untouched and the caller recalculates the destination's extents.
  void CopyGeometryWithoutSurfaceUpdate(TNavoSubdivisionLayer* DestinationLayer, const T3DCoordinate& Center,
                                        const T3DCoordinate& Translation, const T3DCoordinate& Rotation);
  // The inverse, for a layer whose geometry is its own (a copy made above): destroys its
  // faces with their points and edges, without touching the build state. Points and
  // edges that faces of other layers still use are kept, only detached from the faces
  // that go.
  void DeleteGeometryWithoutSurfaceUpdate();
  // Develops each group of faces joined by shared edges into a flat plate; on a
  // symmetric layer every plate is followed by its port-side mirror image.
  void Unroll(std::vector<std::unique_ptr<TNavoDevelopedPatch>>& Destination);
  // Appends the visible layer's faces as DXF entities (a group code, "\r\n" and the
  // value per entry): a polygon mesh per rectangular patch, the faces' own output for
  // the rest; mirrored as well when the surface draws the mirror of a symmetric layer.
  void SaveToDXF(std::vector<std::string>& Strings) const;
  // Its fields, in file order.
  void Transfer(TNavoFieldTransfer& t);
  void LoadBinary(TNavoFileBuffer& Source);
  void SaveBinary(TNavoFileBuffer& Destination) const;

 private:
  void Changed();
  void ChangedActive();

  TNavoSubdivisionSurface* FOwner;
  int32_t FLayerID = -1;
  TColor FColor = 0;
  bool FVisible = true;
  std::string FDescription;
  bool FSymmetric = true;
  bool FDevelopable = false;
  bool FUseForIntersections = true;
  bool FUseInHydrostatics = true;
  bool FShowInLinesplan = true;
  bool FShowInLoadCase = true;
  std::vector<TNavoSubdivisionControlFace*> FPatches;
  T3DCoordinate FMin;
  T3DCoordinate FMax;
};

}  // namespace navo
