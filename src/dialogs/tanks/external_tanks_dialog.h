// The model's external tank geometries in a grid: name, a mesh loaded from a file or
// edited point by point, how many compartments use it, and the mesh's volume and size.
// Rows are inserted and deleted in place. Everything changes at once: the tank editor's
// undo step takes it back. The point editor works on a copy, taken back on OK only.
#pragma once

#include <memory>
#include <vector>

#include "controls/standard_dialog.h"

namespace navo {

class TNavoPolyMesh;
class TNavoPolyMeshPoint;
class TNavoShip;
class TNavoStringGrid;
class TNavoTankExternal;

class TNavoExternalTanksDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoExternalTanksDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoShip& Ship);
  void Prepare(TNavoShip& Ship);
  void UpdateTanks();

  TNavoStringGrid* Grid = nullptr;

 private:
  void BindGrid();
  TNavoTankExternal* TankAt(int32_t Row) const;
  void EditMesh(TNavoTankExternal& Tank);
  TNavoShip* FNavoship = nullptr;
};

class TNavoExternalTankEditDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoExternalTankEditDialog(QWidget* Parent = nullptr);
  ~TNavoExternalTankEditDialog() override;

  // Edits a copy of Mesh; on OK the copy takes its place.
  bool Execute(TNavoPolyMesh& Mesh);
  void Prepare(const TNavoPolyMesh& Mesh);
  // The working copy.
  TNavoPolyMesh& Surface() { return *FSurface; }
  const std::vector<TNavoPolyMeshPoint*>& Points() const { return FPoints; }

  TNavoStringGrid* Grid = nullptr;

 private:
  void BindGrid();
  std::unique_ptr<TNavoPolyMesh> FSurface;
  std::vector<TNavoPolyMeshPoint*> FPoints;
};

}  // namespace navo
