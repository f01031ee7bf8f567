// The points of one extrusion curve in a grid, headed by the axes of the curve's plane
// (X/Z for a profile, Y/Z for the transverse section); it edits the working copy the
// compartment hands it, which takes the curve's place on OK.
#pragma once

#include "controls/standard_dialog.h"
#include "geometry/coordinates.h"

namespace navo {

class TNavoStringGrid;
class TNavoTankExtrusionCurve;

class TNavoExtrusionCurveDialog : public TNavoStandardDialog {
  Q_OBJECT

 public:
  explicit TNavoExtrusionCurveDialog(QWidget* Parent = nullptr);

  bool Execute(TNavoTankExtrusionCurve& Curve);
  void Prepare(TNavoTankExtrusionCurve& Curve);
  TNavoPlaneType PlaneType() const { return FPlaneType; }
  void UpdateGrid();

  TNavoStringGrid* Grid = nullptr;

 private:
  void BindGrid();
  TNavoTankExtrusionCurve* FEditCurve = nullptr;
  TNavoPlaneType FPlaneType = ptYZ;
};

}  // namespace navo
