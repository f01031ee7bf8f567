// A calculation's wave as the hull's wave hooks ask for it while a view draws the hull in
// that wave, and the binding of those hooks for the time of one drawing.
#pragma once

#include <algorithm>
#include <cstdint>

#include "geometry/subdivision/subdivision_surface.h"
#include "geometry/subdivision/wave_services.h"
#include "model/hydrostatics/hydrostatic_calc.h"

namespace navo {

class TNavoCalcWave : public TNavoWaveServices {
 public:
  // Calc must outlive the object.
  explicit TNavoCalcWave(const TNavoHydrostaticCalc& Calc) : FCalc(Calc) {}
  long double WaveHeight(long double X) const override { return FCalc.CalculateWaveHeight(static_cast<float>(X)); }
  void WaveHeightExtremes(long double X1, long double X2, long double& Low, long double& High) const override {
    constexpr int32_t kSamples = 64;
    Low = High = WaveHeight(X1);
    for (int32_t i = 1; i <= kSamples; ++i) {
      const long double h = WaveHeight(X1 + (X2 - X1) * i / kSamples);
      Low = std::min(Low, h);
      High = std::max(High, h);
    }
  }

 private:
  const TNavoHydrostaticCalc& FCalc;
};

// The surface's wave hooks bound to Wave (null: left unbound) and cleared when the scope
// ends, also on a throw.
class TNavoBoundWave {
 public:
  TNavoBoundWave(TNavoSubdivisionSurface& Surface, const TNavoWaveServices* Wave) : FSurface(Surface) {
    if (Wave != nullptr) BindWave(FSurface, *Wave);
  }
  ~TNavoBoundWave() { FSurface.ClearWaveData(); }
  TNavoBoundWave(const TNavoBoundWave&) = delete;
  TNavoBoundWave& operator=(const TNavoBoundWave&) = delete;

 private:
  TNavoSubdivisionSurface& FSurface;
};

}  // namespace navo
