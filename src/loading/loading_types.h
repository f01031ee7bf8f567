// The enumerations of loading conditions and the state of a crane-kind item.
#pragma once

#include <cstdint>

#include "platform/value_types.h"
#include "loading/solver/loading_options.h"
#include "model/ship_units.h"

namespace navo {

class TNavoHookedCargo;

inline constexpr int32_t kLastLoadCaseItemType = ltSolidSpoil;
inline constexpr int32_t kLastFSCMode = fmMaxAlways;
inline constexpr int32_t kLastLoadCaseEnvelope = leDredging;

// How overflows limit the content of open hoppers (TNavoOverflowMethod) is one of the
// solver's options.
inline constexpr int32_t kLastOverflowMethod = foMaxLevel;

// Tank kinds take tanks as sources; calculated tank kinds compute their content.
constexpr bool IsTankKind(TNavoLoadCaseItemType Kind) {
  return Kind == ltTank || Kind == ltFixedTank || Kind == ltGrain || Kind == ltHopperOpen || Kind == ltSolidSpoil;
}
constexpr bool IsCalculatedTankKind(TNavoLoadCaseItemType Kind) { return IsTankKind(Kind) && Kind != ltHopperOpen; }
constexpr bool IsCraneKind(TNavoLoadCaseItemType Kind) { return Kind == ltCrane || Kind == ltAFrame; }

// Pose, weights and lifted cargo of a crane or A-frame item.
struct TNavoCraneProperties {
  bool Calculated = false;
  float SlewingAngle = 0.0f;
  float ToppingAngle = 0.0f;
  float RunningLength = 0.0f;
  float CraneWeight = 0.0f;
  T3DCoordinate CraneCOG;
  float CraneLoad = 0.0f;
  T3DCoordinate CraneLoadCOG;
  TNavoHookedCargo* GeneralCargoObject = nullptr;
  bool RotateWithCrane = false;
};

}  // namespace navo
