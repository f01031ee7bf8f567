// The wave of a hydrostatics object as tanks, connections and openings receive it while
// it computes: shifts of their own points along the normal of the waterline plane in use.
#pragma once

#include "model/hydrostatics/hydrostatic_types.h"
#include "model/ship_base.h"

namespace navo {

class TNavoHydrostaticCalc;

class TNavoHydrostaticWaveSource final : public TNavoWaveSource {
 public:
  // Calc must outlive the source; Normal is the unit normal of the waterline plane.
  TNavoHydrostaticWaveSource(const TNavoHydrostaticCalc& Calc, const TVector3d& Normal)
      : FCalc(Calc), FNormal(Normal) {}

  bool WaveEnabled() const override;
  void TransformWaveExtents(T3DCoordinate& Min, T3DCoordinate& Max) override;
  T3DCoordinate TransformWaveVector(const T3DCoordinate& P) override;
  void TransformWaveTriangle(T3DCoordinate& P1, T3DCoordinate& P2, T3DCoordinate& P3) override;

 private:
  const TNavoHydrostaticCalc& FCalc;
  TVector3d FNormal;
};

// Lends a wave to one tank for one use: the object's wave data is set on construction
// and cleared again on destruction, also when the use throws. Lending no wave writes
// nothing: worker threads share the tanks of a calm-water calculation, and every loan
// clears what it lent, so a tank holds no wave outside one.
template <class T>
class TNavoWaveLoan {
 public:
  TNavoWaveLoan(T& Object, TNavoWaveSource* Wave) : FObject(Object), FLent(Wave != nullptr) {
    if (FLent) FObject.SetWaveData(Wave);
  }
  ~TNavoWaveLoan() {
    if (FLent) FObject.SetWaveData(nullptr);
  }
  TNavoWaveLoan(const TNavoWaveLoan&) = delete;
  TNavoWaveLoan& operator=(const TNavoWaveLoan&) = delete;

 private:
  T& FObject;
  bool FLent;
};

}  // namespace navo
