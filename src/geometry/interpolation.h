// Interpolation in tables and between value pairs, the regula-falsi step of the
// suite's level searches, and the smoothing of point rows.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/coordinates.h"

namespace navo {

// Y1 + (Y2 − Y1)·(X − X1)/(X2 − X1). The mean (Y1 + Y2)/2 when X1 and X2 lie within
// 1e-5 and X is between them or they are equal; with Clamp the mean also replaces a
// result outside Y1 .. Y2 (so for Y1 > Y2 Clamp always gives the mean), and the mean
// replaces a result too large for a float.
float LinearInterpolation(float X, float X1, float Y1, float X2, float Y2, bool Clamp);

// The next level estimate of a search for the level at which a value equals Target,
// from the bracketing pairs (V1, L1) and (V2, L2), L1 the lower level. Factor ≠ 0
// over-relaxes the step by h/Factor. Estimates outside L1 .. L2 become the mean level.
float RegulaFalsiStep(float Target, float V1, float L1, float V2, float L2, float Factor);

// Interpolates a whole row of Table in its first column at X, from the first pair of
// rows that brackets X. False (Row untouched) when no pair does; false with the message
// "Invalid table in InterpolateTable" in Error (when given) when the rows differ in
// length, for the caller to show.
bool InterpolateTable(const TFloatGrid& Table, TFloatArray& Row, float X, std::string* Error = nullptr);

// Smooths the first N points in place by five-point least-squares parabolas (each inner
// point to the middle of the parabola through it and the two on each side, the two at each
// end to the parabola through the five at that end); points on a polynomial of degree 2
// or less stay where they are. Nothing for N <= 4.
void FairPoints(TNavoCoordinateArray& Points, int32_t N);

}  // namespace navo
