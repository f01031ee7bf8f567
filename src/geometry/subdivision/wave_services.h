// What the hydrostatics gives the kernel's entities while a calculation in waves runs:
// the displacement of a point by the wave, the widening of a box by the wave and the
// displacement of a triangle. The hydrostatics implements the wave model; the kernel
// only calls these through the entity's wave callbacks, which BindWave connects.
#pragma once

#include "platform/value_types.h"
#include "geometry/entity.h"

namespace navo {

class TNavoWaveServices {
 public:
  virtual ~TNavoWaveServices() = default;

  // The height of the wave surface at the longitudinal position X.
  virtual long double WaveHeight(long double X) const = 0;
  // The lowest and highest wave height over X1 .. X2.
  virtual void WaveHeightExtremes(long double X1, long double X2, long double& Low, long double& High) const = 0;

  // The displacement at P, −h(P.X) · Normal; callers add it to P.
  T3DCoordinate TransformWaveVector(const T3DCoordinate& P, const T3DCoordinate& Normal) const;
  // Widens Min .. Max on both sides by e · |Normal.k| per coordinate k, e being the
  // larger absolute wave-height extreme over Min.X .. Max.X.
  void TransformWaveExtents(const T3DCoordinate& Normal, T3DCoordinate& Min, T3DCoordinate& Max) const;
  // Each corner Pi gets Ni = TransformWaveVector(Pi, Normal) and moves by it.
  void TransformWaveTriangle(const T3DCoordinate& Normal, T3DCoordinate& P1, T3DCoordinate& P2, T3DCoordinate& P3,
                             T3DCoordinate& N1, T3DCoordinate& N2, T3DCoordinate& N3) const;
};

// Binds the three wave callbacks of Entity to Services, which must outlive the binding
// (Entity.ClearWaveData() unbinds them).
void BindWave(TNavoEntity& Entity, const TNavoWaveServices& Services);

}  // namespace navo
