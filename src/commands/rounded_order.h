// A strict order of points by their coordinates rounded to a grid, one axis after the
// other. Comparing "within a tolerance, else by the next axis" is no strict weak ordering
// (a ~ b and b ~ c do not give a ~ c), which std::sort needs; rounding first is one.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/value_types.h"

namespace navo {

inline double RoundedCoordinate(const T3DCoordinate& P, int32_t Axis, double Grid) {
  const double value = Axis == 0 ? P.X : (Axis == 1 ? P.Y : P.Z);
  // A value that is no number sorts last, so that the order stays strict.
  return std::isnan(value) ? HUGE_VAL : std::nearbyint(value / Grid);
}

// True when A comes before B: by Axes[0], then Axes[1], then Axes[2], each rounded to Grid.
inline bool RoundedLess(const T3DCoordinate& A, const T3DCoordinate& B, double Grid, const std::array<int32_t, 3>& Axes) {
  for (int32_t axis : Axes) {
    const double a = RoundedCoordinate(A, axis, Grid);
    const double b = RoundedCoordinate(B, axis, Grid);
    if (a != b) return a < b;
  }
  return false;
}

}  // namespace navo
