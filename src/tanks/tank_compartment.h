// A compartment: a closed polygon mesh of tank space with what it was made from (sign,
// side, permeability, the hull layers that clip it, an open top). The mesh is built
// lazily by the subclass's Rebuild with the shared builder (mesh_builder.cpp); a build
// that does not end in a closed mesh sets Error and gives no volume.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_versions.h"
#include "geometry/coordinates.h"
#include "geometry/mesh/poly_mesh.h"
#include "tanks/tank_base.h"
#include "tanks/tank_host.h"

namespace navo {

class TNavoFieldTransfer;
class TNavoTank;
class TNavoViewportInterface;

class TNavoTankCompartment : public TNavoTankBase {
 public:
  explicit TNavoTankCompartment(TNavoModelOwner* Owner);
  ~TNavoTankCompartment() override;

  void Clear() override;
  void Assign(const TNavoShipBase& Org) override;
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const override;

  T3DCoordinate GetCentreOfGravity() override;
  TNavoCompartmentSide GetCompartmentSide() const override { return FCompartmentSide; }
  std::string GetDescription() const override;
  T3DCoordinate GetMax() override;
  T3DCoordinate GetMin() override;
  // The mesh volume times the permeability, in single precision.
  float GetMaxVolume() override;
  // The enclosed volume before permeability.
  float GrossVolume();
  float GetPermeability() override;
  bool GetVisible() const override;
  // The tank's colour (the selection colour while it is selected); its contrast for a
  // negative compartment.
  TColor GetColor() const override;
  // Shaded (transparent as the list says) or as edges: the boundary only unless interior
  // edges are asked for or the build failed; an open mesh's loose edges stand out.
  using TNavoTankBase::Draw;
  void Draw(TNavoViewportInterface& Viewport, bool ShowInteriorEdges, bool ShowOpenings);
  // The rim of an open top in the open-edge colour.
  void DrawOpenPoints(TNavoViewportInterface& Viewport);
  // Drawn against a fluid plane: the part behind it (distance <= 0) opaque, the rest with
  // the load-case tank transparency, the plane's section as a face between them.
  void Draw(TNavoViewportInterface& Viewport, const T3DPlane& Plane);
  using TNavoTankBase::DistanceToCursor;
  // The mesh's own cursor distance in a wireframe view; never picked in a shaded one.
  int32_t DistanceToCursor(int32_t X, int32_t Y, TNavoViewportInterface& Viewport);
  void SetCompartmentSide(TNavoCompartmentSide Value) override;
  // Clamped to 0..1; a change of 1e-4 or less is ignored.
  void SetPermeability(float Value) override;
  // The value alone, for the time of a damage stage: nothing rebuilt, nothing marked.
  void SetPermeabilityQuietly(float Value) { FPermeability = Value; }
  // The permeability as kept and written, before the clamp GetPermeability applies.
  float StoredPermeability() const { return FPermeability; }
  // The compartment's three rows: its description, side and sign.
  void Report_InputValues(std::vector<std::string>& Body) override;

  virtual std::unique_ptr<TNavoTankCompartment> Copy() const = 0;
  // Empties the mesh and clears Build; subclasses build after calling it.
  virtual void Rebuild();
  virtual bool GetUsesShell() const { return false; }
  virtual void SetCompartmentType(TNavoCompartmentType Value);
  // The compartment's clipping planes, normals pointing out of it.
  virtual void GetClippingPlanes(TNavoPlaneArray& Planes) = 0;
  // Appends the clipping planes from position NPlanes on and raises NPlanes.
  virtual void ExtractPlanes(TNavoPlaneArray& Planes, int32_t& NPlanes) {}

  // False empties every derived value; True only stores.
  void SetBuild(bool Value);
  bool Build() const { return FBuild; }
  bool Error() const { return FError; }
  // Why the compartment is in error, in a sentence the user can act on; empty without
  // an error.
  const std::string& ErrorReason() const { return FErrorReason; }
  // Builds first when not built (and rebuilding is allowed).
  void BuildIfNeeded();
  // Builds a compartment that was stored in error, once the model it belongs to is read
  // whole: its geometry decides its state, and the model saves as it opened.
  void BuildIfStoredInError();
  bool ClipShell() const { return FClipShell; }
  void SetClipShell(bool Value);
  TNavoCompartmentType CompartmentType() const { return FCompartmentType; }
  const TNavoCompartmentShapeData& CompartmentData() const { return FCompartmentData; }
  bool OpenTop() const { return FOpenTop; }
  void SetOpenTop(bool Value);
  TNavoCompartmentSign Sign() const { return FSign; }
  void SetSign(TNavoCompartmentSign Value);
  bool UseAllLayers() const { return FUseAllLayers; }
  // Switching off with no layer selected selects every layer of the hull.
  void SetUseAllLayers(bool Value);
  int32_t NumberOfLayers() const { return static_cast<int32_t>(FLayers.size()); }
  // The position a selected layer has now in the hull's layers; −1 outside the list.
  int32_t GetLayer(int32_t Index) const;
  // Selects the hull layer at LayerIndex when it is not selected yet; the compartment
  // keeps that layer wherever it moves.
  void AddLayer(int32_t LayerIndex);
  // Before the hull layer at LayerIndex is deleted: drops it from the selection (the
  // others keep their layers); a compartment left without layers uses all of them. True
  // when the compartment selected the layer.
  bool RemoveLayerReference(int32_t LayerIndex);
  // Builds the mesh as if the hull layer at LayerIndex were not selected, then selects it
  // again without making the build stale (also when the build throws): a hull layer that
  // stands hidden while a moved copy of it clips the compartment.
  void RebuildWithoutLayer(int32_t LayerIndex);
  TNavoPolyMesh& Surface() { return *FSurface; }
  const TNavoMeshPointList& OpenPoints() const { return FOpenPoints; }
  // -2 for a negative compartment; -3 for a positive one beside a negative one.
  int32_t GetZBufferOffset() const;

  // ---- The mesh builder (mesh_builder.cpp) ----
  // A box's whole build: the hull cut between the planes and closed by section faces,
  // or a plain box from the corners when the hull takes no part.
  void BuildMesh(const TNavoPlaneArray& Planes, const T3DCoordinate& Min, const T3DCoordinate& Max,
                 const TNavoCoordinateArray& Points);
  void BuildBox(const TNavoCoordinateArray& Points);
  void CompleteSymmetry(const T3DPlane& Plane);
  void CloseHoles();
  void CollectOpenPoints();
  void FinishBuild();

  // The record after the type tag (tank_record.cpp); the gates read the model's version.
  // Every number says what it is: the volume, centre and extent the mesh gave are built
  // again after a whole-model change, the side trades with a mirror in y.
  virtual void TransferFields(TNavoFieldTransfer& t);
  // The type tag, then TransferFields.
  void SaveBinary(TNavoFileBuffer& Destination) const override;
  void LoadBinary(TNavoFileBuffer& Source) override;

  // The tank holding the compartment (set by the tank).
  TNavoTank* Tank = nullptr;

 protected:
  TNavoTankHost* Host() const;
  // The file version the record's gates compare: the model's, else the buffer's.
  TNavoFileVersion RecordVersion(const TNavoFileBuffer& Buffer) const;
  // After a record is read whole: a compartment stored as built but in error (perhaps by
  // an earlier build) opens unbuilt, to be built by BuildIfStoredInError, so that its
  // geometry, not the stored flag, decides its state. The model's own snapshot keeps the
  // state it was written with.
  void SettleStoredBuild();
  // The tank list allows a rebuild now, or the tank is non-buoyant.
  bool RebuildAllowed() const;
  void Notify(std::initializer_list<TNavoTankNotice> Notices);
  // Redraw only counts while the tank is visible.
  void NotifyRedraw();

  TNavoCompartmentType FCompartmentType = ctBoxSimple;
  T3DCoordinate FCentreOfGravity;
  float FMaxVolume = 0.0f;
  float FPermeability = 0.98f;
  TNavoCompartmentSign FSign = csPositive;
  TNavoCompartmentSide FCompartmentSide = csCenter;
  std::unique_ptr<TNavoPolyMesh> FSurface;
  bool FBuild = false;
  bool FError = false;
  std::string FErrorReason;
  bool FStoredInError = false;
  bool FClipShell = true;
  bool FOpenTop = false;
  TNavoCompartmentShapeData FCompartmentData;
  bool FUseAllLayers = true;
  // A selected layer: the hull layer itself where the host knows the hull's layers,
  // else the position it was given (a compartment outside a model).
  struct TLayerReference {
    const TNavoSubdivisionLayer* Layer = nullptr;
    int32_t Position = -1;
  };
  std::vector<TLayerReference> FLayers;
  // The reference to the hull layer at Position, and the position a reference has now.
  TLayerReference LayerReference(int32_t Position) const;
  int32_t LayerPosition(const TLayerReference& Reference) const;
  TNavoMeshPointList FOpenPoints;

 private:
  // The layers that clip the compartment (switches UseAllLayers on when none is chosen).
  std::vector<int32_t> AssembleLayers(const TNavoHydrostaticHull& Hull);
  // The hull path of a box build: the shell cut between the planes and closed by
  // section faces in them, then completed to its side.
  void BuildHullMesh(const TNavoHydrostaticHull& Hull, const TNavoPlaneArray& Planes, const T3DCoordinate& Min,
                     const T3DCoordinate& Max);
  // True when every layer clips the compartment and some of them lie outside the hull's
  // envelope (layers left out of the hydrostatics: plates within the hull).
  bool InteriorLayersTakePart(const TNavoHydrostaticHull& Hull);
  // The mesh closes once its planar holes are: what FinishBuild will find.
  bool ClosesAsBuilt();
  // Takes away the faces of a mesh that does not close which bound no space: those on an
  // edge no other face shares (a plate ending within the compartment, the slivers its
  // sections leave in the planes), as long as more of them are left so. Only when the
  // rest closes; true then.
  bool DropFacesBoundingNothing();
  void AdjustClippingPlanes(const TNavoHydrostaticHull& Hull, TNavoPlaneArray& Planes);
  std::unique_ptr<TNavoPolyMesh> ShellMesh(const TNavoHydrostaticHull& Hull, const T3DCoordinate& Min,
                                           const T3DCoordinate& Max);
  // During one build: every-layer clipping takes only the layers of the hull's envelope.
  bool FEnvelopeOnly = false;
};

}  // namespace navo
