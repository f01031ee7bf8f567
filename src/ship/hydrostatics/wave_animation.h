// The hull floating freely in a regular wave whose crest passes along it: the
// equilibrium (draught and trim) at a displacement, centre of gravity and heel for each
// of the 76 crest positions of one wave length. The positions are independent and spread
// over threads, each with a calculation of its own, with the same numbers on any thread
// count. A position whose balance fails is left out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/hydrostatics/hydrostatic_types.h"

namespace navo {

class TNavoShip;

inline constexpr int32_t kWaveAnimationPositions = 76;

struct TAnimateRecord {
  float Displacement = 0, Trim = 0, Draft = 0, WaveTop = 0, WaveLength = 0, WaveHeight = 0;
  T3DCoordinate COG;
  TNavoCrosscurvesData Data;
};

struct TNavoWaveAnimationInput {
  float Heel = 0, Displacement = 0, WaveLength = 0, WaveHeight = 0, LCG = 0, VCG = 0;
  unsigned Threads = 0;  // 0: every processor
};

// "" when the input can run, else why not (a displacement not above 0, a wave length not
// above 0, numbers that are not finite).
std::string WaveAnimationProblem(const TNavoWaveAnimationInput& Input);

// The positions found, in crest order (crest x = project length − i/75 × wave length).
// Step is told the positions done after each block and returns false to stop; then so
// does this, with the positions found so far.
bool CalculateWaveAnimation(TNavoShip& Ship, const TNavoWaveAnimationInput& Input,
                            std::vector<TAnimateRecord>& Records, const std::function<bool(uint32_t)>& Step = nullptr);

}  // namespace navo
