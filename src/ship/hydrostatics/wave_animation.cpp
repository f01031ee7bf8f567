#include "ship/hydrostatics/wave_animation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "foundation/parallel_for.h"
#include "foundation/user_strings.h"
#include "model/hydrostatics/hull_from_surface.h"
#include "model/hydrostatics/hydrostatic_calc.h"
#include "model/hydrostatics/settings_from_project.h"
#include "ship/ship.h"
#include "ship/tank_list.h"

namespace navo {

namespace {

// The hull subdivided at the model's optimal precision: the wave is followed through the
// subdivided faces, so a coarse net would not feel it. Only the surface's subdivision
// level is switched, and back also on a throw; the model's precision, changed flag,
// load-case solutions and damage state are not touched.
TNavoHydrostaticHull HullAtOptimalPrecision(TNavoShip& Ship) {
  TNavoSubdivisionSurface& surface = Ship.Surface();
  const int32_t own = static_cast<int32_t>(Ship.Precision()) + 1;
  const int32_t optimal = static_cast<int32_t>(Ship.OptimalPrecision()) + 1;
  if (optimal == own) return HydrostaticHullFromSurface(surface);
  struct TLevelBack {
    TNavoSubdivisionSurface& Surface;
    int32_t Level;
    ~TLevelBack() { Surface.SetDesiredSubdivisionLevel(Level); }
  } back{surface, own};
  surface.SetDesiredSubdivisionLevel(optimal);
  return HydrostaticHullFromSurface(surface);
}

}  // namespace

std::string WaveAnimationProblem(const TNavoWaveAnimationInput& Input) {
  for (const float v : {Input.Heel, Input.Displacement, Input.WaveLength, Input.WaveHeight, Input.LCG, Input.VCG})
    if (!std::isfinite(v)) return GetUserString(222);
  if (Input.Displacement <= 0) return GetUserString(2630);
  if (Input.WaveLength <= 0) return GetUserString(2631);
  if (Input.WaveHeight < 0) return GetUserString(2632);
  return "";
}

bool CalculateWaveAnimation(TNavoShip& Ship, const TNavoWaveAnimationInput& Input,
                            std::vector<TAnimateRecord>& Records, const std::function<bool(uint32_t)>& Step) {
  Records.clear();
  const TNavoProjectSettings& project = Ship.ProjectSettings();
  const TNavoHydrostaticHull hull = HullAtOptimalPrecision(Ship);
  const TNavoHydrostaticSettings settings = HydrostaticSettingsFromProject(project);
  TNavoModelTanks nonBuoyant;
  Ship.TankList().AssembleNonBuoyantTanks(nonBuoyant);
  const T3DCoordinate cog{Input.LCG, 0, Input.VCG};
  const TNavoHydrostaticsHeel heelTo = Input.Heel <= -1e-5f ? hhStarboard : hhPort;
  constexpr size_t count = kWaveAnimationPositions;
  std::vector<TAnimateRecord> all(count);
  std::vector<char> found(count, 0);
  const unsigned workers = ParallelWorkers(count, Input.Threads);
  std::vector<std::unique_ptr<TNavoHydrostaticCalc>> calcs(workers);
  const size_t block = std::max<size_t>(1, workers);
  for (size_t first = 0; first < count; first += block) {
    const size_t n = std::min(block, count - first);
    ParallelFor(n, Input.Threads, [&](size_t Index, unsigned Worker) {
      const size_t i = first + Index;
      std::unique_ptr<TNavoHydrostaticCalc>& calc = calcs[Worker];
      if (calc == nullptr) calc = std::make_unique<TNavoHydrostaticCalc>(hull, settings);
      calc->Clear();
      calc->SetNonBuoyantTanks(nonBuoyant);
      TNavoWaveSettings& wave = calc->Wavesettings();
      wave.Assign(project.FWavesettings);
      wave.FEnabled = true;
      wave.FWaveLength = Input.WaveLength;
      wave.FWaveHeight = Input.WaveHeight;
      wave.FWaveTopLocation =
          project.ProjectLength() - static_cast<float>(i) / static_cast<float>(count - 1) * Input.WaveLength;
      calc->SetHeelingAngle(Input.Heel);
      calc->SetTrim(0);
      TNavoHydrostaticsHeel side = heelTo;
      TAnimateRecord& r = all[i];
      // The centre of gravity is a point of the ship: it turns with the ship as the wave
      // trims it. Held still in the trimmed frame instead, it would shift along the hull
      // by VCG times the trim angle and bias every trim.
      if (!calc->Balance(Input.Displacement, cog, true, true, side, r.Data)) return;
      found[i] = 1;
      r.Displacement = r.Data.Displacement;
      r.Trim = r.Data.Trim;
      r.Draft = r.Data.Draft;
      r.WaveTop = wave.FWaveTopLocation;
      r.WaveLength = wave.FWaveLength;
      r.WaveHeight = wave.FWaveHeight;
      r.COG = cog;
    });
    for (size_t i = first; i < first + n; ++i)
      if (found[i]) Records.push_back(all[i]);
    if (Step && !Step(static_cast<uint32_t>(n))) return false;
  }
  return true;
}

}  // namespace navo
