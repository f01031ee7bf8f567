// What a critical point of the model stands for.
#pragma once

#include <cstdint>

namespace navo {

enum TNavoCriticalPointType : int32_t {
  ctMarker = 0, ctDownFlooding, ctWeatherTight, ctDeckLine, ctMarginline, ctTankConnection
};

}  // namespace navo
