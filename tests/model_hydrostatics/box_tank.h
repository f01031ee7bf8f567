// A stand-in for the tank arrangement: a box-shaped tank whose volume below a plane is
// integrated like a hull, slab by slab along x when a wave is lent to it.
#pragma once

#include <memory>
#include <vector>

#include "model/model_tank.h"

namespace navo {

class TBoxTank : public TNavoModelTank {
 public:
  TBoxTank(double X0, double X1, double Y0, double Y1, double Z0, double Z1, float Permeability = 1.0f);
  float Permeability() const override { return FPermeability; }
  float DamagePermeability() const override { return FPermeability; }
  TNavoMeshProperties CalculateVolume(const T3DPlane& Plane, float Permeability) override;
  // Plane1 must be level (its a and b zero): the part of the box on its negative side is a
  // lower box, whose volume below Plane2 is taken.
  TNavoMeshProperties CalculateVolume(const T3DPlane& Plane1, const T3DPlane& Plane2, float Permeability) override;
  void SetWaveData(TNavoWaveSource* Hydrostatics) override {
    FWave = Hydrostatics != nullptr && Hydrostatics->WaveEnabled() ? Hydrostatics : nullptr;
  }
  std::vector<const TNavoTankConnection*> AssembleConnections() const override;
  // The rectangle cut by a station plane or a level waterline plane.
  bool IntersectPlane(const T3DPlane& Plane, TFasterList& Pos, TFasterList* Neg) override;

  bool UseWave() const { return FWave != nullptr; }
  // The connection belongs to this tank and is listed by the other one too.
  TNavoTankConnection& Connect(TBoxTank* To, T3DCoordinate At, bool TwoWay);

  std::vector<std::unique_ptr<TNavoTankConnection>> Connections;
  std::vector<const TNavoTankConnection*> Incoming;
  bool ThrowWhenComputing = false;  // a failing tank: CalculateVolume throws

 private:
  TNavoMeshProperties Below(double Z0, double Z1, const T3DPlane& Plane, float Permeability) const;
  double FX0, FX1, FY0, FY1, FZ0, FZ1;
  float FPermeability;
  TNavoWaveSource* FWave = nullptr;
};

}  // namespace navo
