// The arithmetic of the interpolating spline, apart from the spline object: centripetal
// parameters, the tridiagonal solve for the second derivatives and evaluation. Each
// coordinate is an independent cubic spline of one parameter running from 0 to 1.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

// How one coordinate's slope is set at an end of the spline.
enum TNavoTangencyType : int32_t { ttAuto = 0, ttPrescribed = 1 };

struct TNavoTangencyData {
  TNavoTangencyType TangentyType = ttAuto;
  // With ttPrescribed, the derivative of the coordinate with respect to the curve
  // parameter at that end.
  float TangentValue = 0.0f;
  friend bool operator==(const TNavoTangencyData&, const TNavoTangencyData&) = default;
};

struct TNavoTangentPoint {
  TNavoTangencyData XTangent;
  TNavoTangencyData YTangent;
  TNavoTangencyData ZTangent;
  friend bool operator==(const TNavoTangentPoint&, const TNavoTangentPoint&) = default;
};

// One flag per point, a byte each (a packed bit vector makes shifting the flags of long
// splines slow).
using TNavoKnuckleArray = std::vector<uint8_t>;

// Chords whose parameters lie closer than this are treated as having no length.
inline constexpr float kSplineParameterTolerance = 1e-5f;

// The centripetal length: the sum of the square roots of the chord lengths between
// consecutive points of Points[0 .. N − 1].
float CentripetalLength(const TNavoCoordinateArray& Points, int32_t N);

// The parameter of each of the N points: 0 at the first, 1 at the last, growing with the
// square root of each chord. Evenly spaced when TotalLength is below 1e-5 (all points
// together). N < 2 gives no parameters.
void CentripetalParameters(const TNavoCoordinateArray& Points, int32_t N, float TotalLength,
                           TFloatArray& Parameters);

// The second derivative of X, Y and Z with respect to the parameter at each of the N
// points. Knuckles[i] makes point i a corner: the pieces on either side end there with
// zero second derivative. Start and End prescribe end slopes per coordinate; a
// prescribed slope at an end whose first chord has no length (in parameter or in space)
// is taken as natural.
void SolveSecondDerivatives(const TNavoCoordinateArray& Points, const TNavoKnuckleArray& Knuckles,
                            const TFloatArray& Parameters, int32_t N, const TNavoTangentPoint& Start,
                            const TNavoTangentPoint& End, TNavoCoordinateArray& Derivatives);

// The point at parameter T of the spline through Points[0 .. N − 1] (N >= 2) with the
// given parameters and second derivatives. Parameters outside 0 .. 1 extend the first or
// last span's cubic; a span without length gives its end point.
T3DCoordinate EvaluateSpline(const TNavoCoordinateArray& Points, const TFloatArray& Parameters,
                             const TNavoCoordinateArray& Derivatives, int32_t N, long double T);

}  // namespace navo
