// Whether a plane handed to a tank is made of numbers at all.
#pragma once

#include <cmath>

#include "platform/value_types.h"

namespace navo {

// All four coefficients are finite numbers.
inline bool IsFinite(const T3DPlane& P) {
  return std::isfinite(P.a) && std::isfinite(P.b) && std::isfinite(P.c) && std::isfinite(P.d);
}

}  // namespace navo
