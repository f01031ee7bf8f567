// What a critical point of the model stands for.
#pragma once

#include <cstdint>

#include "foundation/value_types.h"

namespace navo {

enum TNavoCriticalPointType : int32_t {
  ctMarker = 0, ctDownFlooding, ctWeatherTight, ctDeckLine, ctMarginline, ctTankConnection
};

// A critical point as immersion computations read it.
struct TNavoCriticalPointLocation {
  T3DCoordinate FPoint;
  bool FSymmetric = false;  // exists at (x, -y, z) too
  TNavoCriticalPointType FPointType = ctMarker;
};

}  // namespace navo
