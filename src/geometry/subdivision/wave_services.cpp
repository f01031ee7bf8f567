/*
 * Moves points, boxes and triangles by the wave height that the hydrostatics supplies through two
 * virtual calls. A box is widened by the height extremes over its length, and a triangle is moved
 * corner by corner with the single-point displacement. BindWave hangs all three on an entity's
 * callbacks.
 */
#include "geometry/subdivision/wave_services.h"

#include <algorithm>
#include <cmath>

namespace navo {

T3DCoordinate TNavoWaveServices::TransformWaveVector(const T3DCoordinate& P, const T3DCoordinate& Normal) const {
  const long double h = WaveHeight(P.X);
  return T3DCoordinate{static_cast<float>(-h * Normal.X), static_cast<float>(-h * Normal.Y),
                       static_cast<float>(-h * Normal.Z)};
}

void TNavoWaveServices::TransformWaveExtents(const T3DCoordinate& Normal, T3DCoordinate& Min,
                                             T3DCoordinate& Max) const {
  // The extremes are read before any widening, because widening X changes the range they are asked
  // for. With heights from -3 to 2, e is 3, and a normal component of -0.5 moves that side's Min
  // down and Max up by 1.5.
  long double low = 0.0L, high = 0.0L;
  WaveHeightExtremes(Min.X, Max.X, low, high);
  const long double e = std::max(std::fabs(low), std::fabs(high));
  auto widen = [e](float& Lo, float& Hi, float N) {
    const long double w = e * std::fabs(static_cast<long double>(N));
    Lo = static_cast<float>(Lo - w);
    Hi = static_cast<float>(Hi + w);
  };
  widen(Min.X, Max.X, Normal.X);
  widen(Min.Y, Max.Y, Normal.Y);
  widen(Min.Z, Max.Z, Normal.Z);
}

void TNavoWaveServices::TransformWaveTriangle(const T3DCoordinate& Normal, T3DCoordinate& P1, T3DCoordinate& P2,
                                              T3DCoordinate& P3, T3DCoordinate& N1, T3DCoordinate& N2,
                                              T3DCoordinate& N3) const {
  auto move = [&](T3DCoordinate& P, T3DCoordinate& N) {
    // N receives the displacement first, and P then moves by exactly that vector.
    N = TransformWaveVector(P, Normal);
    P = T3DCoordinate{P.X + N.X, P.Y + N.Y, P.Z + N.Z};
  };
  move(P1, N1);
  move(P2, N2);
  move(P3, N3);
}

void BindWave(TNavoEntity& Entity, const TNavoWaveServices& Services) {
  // The callbacks keep this pointer, not a copy of the services.
  const TNavoWaveServices* s = &Services;
  Entity.OnWaveTransformation = [s](const T3DCoordinate& P, const T3DCoordinate& Normal) {
    return s->TransformWaveVector(P, Normal);
  };
  Entity.OnWaveExtents = [s](const T3DCoordinate& Normal, T3DCoordinate& Min, T3DCoordinate& Max) {
    s->TransformWaveExtents(Normal, Min, Max);
  };
  Entity.OnWaveTransformTriangle = [s](const T3DCoordinate& Normal, T3DCoordinate& P1, T3DCoordinate& P2,
                                       T3DCoordinate& P3, T3DCoordinate& N1, T3DCoordinate& N2, T3DCoordinate& N3) {
    s->TransformWaveTriangle(Normal, P1, P2, P3, N1, N2, N3);
  };
}

}  // namespace navo
