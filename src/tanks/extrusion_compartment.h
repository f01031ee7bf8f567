// An extrusion compartment: a transverse section (breadth against height) swept between
// an aft and a forward profile (length against height). Not cut by the hull; the side
// decides how its open centre-line side is closed or mirrored.
#pragma once

#include "tanks/extrusion_curve.h"
#include "tanks/tank_compartment.h"

namespace navo {

class TNavoTankExtrusionCompartment : public TNavoTankCompartment {
 public:
  explicit TNavoTankExtrusionCompartment(TNavoModelOwner* Owner);

  std::string ClassName() const override { return "TNavoTankExtrusionCompartment"; }
  void Clear() override;
  void Assign(const TNavoShipBase& Org) override;
  std::unique_ptr<TNavoTankCompartment> Copy() const override;
  void Rebuild() override;
  void GetClippingPlanes(TNavoPlaneArray& Planes) override { Planes.clear(); }
  // The compartment's fields, then the section and the two profiles.
  void TransferFields(TNavoFieldTransfer& t) override;
  void LoadBinary(TNavoFileBuffer& Source) override;

  TNavoTankExtrusionCurve& TrvCurve() { return FTrvCurve; }
  TNavoTankExtrusionCurve& AftCurve() { return FAftCurve; }
  TNavoTankExtrusionCurve& FrontCurve() { return FFrontCurve; }
  const TNavoTankExtrusionCurve& TrvCurve() const { return FTrvCurve; }
  const TNavoTankExtrusionCurve& AftCurve() const { return FAftCurve; }
  const TNavoTankExtrusionCurve& FrontCurve() const { return FFrontCurve; }
  // Sets the fixed planes of the three curves (after reading them).
  void SetCurvePlanes();
  // One of the three curves edited on a copy in the window of the tank edit hooks; on OK
  // the copy takes its place, the compartment is rebuilt on next use and the tank's load
  // cases and the damage stability take it anew. False on Cancel or without a window.
  bool EditCurve(TNavoTankExtrusionCurve& Curve);

 private:
  void BuildFromCurves();
  void AddEndCap(const TNavoMeshPointList& End);

  TNavoTankExtrusionCurve FTrvCurve;
  TNavoTankExtrusionCurve FAftCurve;
  TNavoTankExtrusionCurve FFrontCurve;
};

// The X of a profile at height H: a point within 1e-4 of H, else the segment that passes
// strictly through H; outside the profile the X of an end point; 0 for an empty one.
float ProfileXAtHeight(const TNavoTankExtrusionCurve& Profile, float H);

}  // namespace navo
