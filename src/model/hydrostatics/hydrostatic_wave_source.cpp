#include "model/hydrostatics/hydrostatic_wave_source.h"

#include "model/hydrostatics/hydrostatic_calc.h"

namespace navo {

bool TNavoHydrostaticWaveSource::WaveEnabled() const { return FCalc.Wavesettings().FEnabled; }

void TNavoHydrostaticWaveSource::TransformWaveExtents(T3DCoordinate& Min, T3DCoordinate& Max) {
  TVector3d min = ToVector3d(Min), max = ToVector3d(Max);
  FCalc.TransformWaveExtents(FNormal, min, max);
  Min = ToCoordinate(min);
  Max = ToCoordinate(max);
}

T3DCoordinate TNavoHydrostaticWaveSource::TransformWaveVector(const T3DCoordinate& P) {
  return ToCoordinate(FCalc.TransformWaveVector(ToVector3d(P), FNormal));
}

void TNavoHydrostaticWaveSource::TransformWaveTriangle(T3DCoordinate& P1, T3DCoordinate& P2, T3DCoordinate& P3) {
  for (T3DCoordinate* p : {&P1, &P2, &P3}) *p = ToCoordinate(ToVector3d(*p) + FCalc.TransformWaveVector(ToVector3d(*p), FNormal));
}

}  // namespace navo
