// A structured quadrilateral panel mesh of the hull for flow and diffraction programs:
// the subdivided surface of the chosen layers, clipped to a box, cut by a family of
// planes (stations, waterlines, or planes radiating from the bow or the stern) and
// resampled on a grid of columns and rows with equal spacing along each cut.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/coordinates.h"
#include "model/ship_base.h"

namespace navo {

class TNavoFieldTransfer;
class TNavoPolyMesh;
class TNavoSubdivisionLayer;
class TNavoViewportInterface;

enum TNavoCFDMeshMethod : int32_t { mmRadiatingAft = 0, mmStations = 1, mmRadiatingForw = 2, mmWaterlines = 3 };

class TNavoCFDMesh : public TNavoShipBase {
 public:
  static constexpr int32_t kMinCount = 1, kMaxCount = 500;

  // Storage is the model's list of CFD meshes (null for a mesh kept elsewhere).
  TNavoCFDMesh(TNavoModelOwner* Owner, TNavoShipObjectList* Storage);
  ~TNavoCFDMesh() override;

  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value);
  float AftLocation() const { return FAft; }
  void SetAftLocation(float Value);
  float ForwardLocation() const { return FForward; }
  void SetForwardLocation(float Value);
  float Top() const { return FTop; }
  void SetTop(float Value);
  float Bottom() const { return FBottom; }
  void SetBottom(float Value);
  int32_t ColCount() const { return FColCount; }
  void SetColCount(int32_t Value);
  int32_t RowCount() const { return FRowCount; }
  void SetRowCount(int32_t Value);
  int32_t TopPanels() const { return FTopPanels; }
  void SetTopPanels(int32_t Value);
  TNavoCFDMeshMethod Method() const { return FMethod; }
  void SetMethod(TNavoCFDMeshMethod Value);
  bool CloseAtTop() const { return FCloseAtTop; }
  void SetCloseAtTop(bool Value);
  bool Build() const { return FBuild; }
  void SetBuild(bool Value);
  // True when no layers are chosen or all of the model's are. Writing true forgets the
  // choice; writing false chooses every layer (the dialog narrows it down).
  bool UseAllLayers() const;
  void SetUseAllLayers(bool Value);
  // Appends a layer to the choice.
  void AddLayer(TNavoSubdivisionLayer* Layer);
  const std::vector<TNavoSubdivisionLayer*>& Layers() const { return FLayers; }
  // The choice becomes Layers (none: all layers).
  void SetLayers(const std::vector<TNavoSubdivisionLayer*>& Layers);
  // A layer that is about to go leaves the choice; the mesh is stale when it was chosen.
  void RemoveLayer(const TNavoSubdivisionLayer* Layer);
  // The panel mesh, built first when stale.
  TNavoPolyMesh& Surface();
  // Why the last build left no panels though the hull had faces; empty when it did not.
  const std::string& BuildMessage() const { return FBuildMessage; }

  TColor GetColor() const override { return FColor; }
  TNavoShipObjectList* GetStoragelist() const override { return FStorage; }
  void SetColor(TColor Value) override;
  void Assign(const TNavoShipBase& Org) override;
  void Clear() override;
  void Draw(TNavoModelViewport& Viewport) override;
  void Draw(TNavoViewportInterface& Viewport);
  void Extents(T3DCoordinate& Min, T3DCoordinate& Max) const override;
  void LoadBinary(TNavoFileBuffer& Source) override;
  void SaveBinary(TNavoFileBuffer& Destination) const override;

  // Builds the panels; false, with BuildMessage saying why, when a cut of the family
  // misses the clipped hull (then the mesh stays empty).
  bool Rebuild();

  std::string FDescription;
  float FAft = 0.0f;
  float FForward = 1.0f;
  float FTop = 1000.0f;
  float FBottom = -1000.0f;
  int32_t FColCount = 20;
  int32_t FRowCount = 10;
  int32_t FTopPanels = 1;
  TNavoCFDMeshMethod FMethod = mmStations;
  bool FShowNormals = false;
  bool FCloseAtTop = false;
  TColor FColor = 0;

  // The record's fields, in file order, for saving, loading and the whole-model walks.
  void Transfer(TNavoFieldTransfer& t);
  // The panels are made again when next used.
  void Invalidate();

 private:
  // The subdivided faces of the chosen hydrostatics layers, clipped to the box; empty
  // when nothing is left.
  void CopyClippedHull(TNavoPolyMesh& Mesh) const;
  void DrawNormals(TNavoViewportInterface& Viewport);

  bool FBuild = false;
  std::vector<TNavoSubdivisionLayer*> FLayers;  // not owned
  std::unique_ptr<TNavoPolyMesh> FSurface;
  std::string FBuildMessage;
  TNavoShipObjectList* FStorage;
};

}  // namespace navo
