// What the model's drawing needs of its design hydrostatics: the particulars at the
// project's draft for the labels and the sectional-area curve, and the wave that deforms
// the drawn surface. The engine that answers lives beside the ship and is attached to it;
// a model without one draws no hydrostatic labels and no wave.
#pragma once

#include <string>
#include <vector>

#include "geometry/coordinates.h"
#include "geometry/subdivision/wave_services.h"

namespace navo {

struct TNavoDesignHydrostaticsData {
  float Displacement = 0.0f;
  T3DCoordinate CenterOfBuoyancy;
  float KMtransverse = 0.0f;
  T3DCoordinate WaterplaneCOG;
  float LateralArea = 0.0f;
  T3DCoordinate LateralCOG;
  float BeamWaterline = 0.0f;
  // (x, area) of every station of the sectional-area curve.
  std::vector<T2DCoordinate> SAC;
};

class TNavoDesignHydrostatics {
 public:
  virtual ~TNavoDesignHydrostatics() = default;

  // Which optional results the next calculation includes.
  virtual void SetOptionalResults(bool LateralArea, bool SectionalAreas) = 0;
  virtual float Draft() const = 0;
  // A different draft marks the results stale.
  virtual void SetDraft(float Value) = 0;
  virtual bool Calculated() const = 0;
  virtual void Calculate() = 0;
  // The last calculation met an error (nothing submerged, making water, ...).
  virtual bool HasErrors() const = 0;
  // Why the last calculation gave no figures, for the hull windows to say; empty when
  // it gave them.
  virtual std::string ErrorText() const { return {}; }
  virtual const TNavoDesignHydrostaticsData& Data() const = 0;

  // Disables the wave, then takes the project's wave settings; true when a wave is then
  // in use.
  virtual bool TakeProjectWave() = 0;
  // The wave of the last TakeProjectWave, for the surface's wave hooks.
  virtual const TNavoWaveServices& Wave() const = 0;
  // True while a calculation runs on the model's surface: its wave hooks belong to that
  // calculation then.
  virtual bool Calculating() const = 0;
};

}  // namespace navo
