/*
 * Fits a cubic spline through points and evaluates it, in four steps that share no state. The
 * length is summed first, the parameters are built from it, the second derivatives are solved from
 * the parameters, and evaluation reads points, parameters and derivatives together, so a moved
 * point calls for the whole chain again. Arithmetic runs in long double; the stored results are
 * float.
 */
#include "geometry/curves/spline_solver.h"

#include <cmath>

namespace navo {

namespace {

using Ext = long double;

Ext ChordLength(const T3DCoordinate& P1, const T3DCoordinate& P2) {
  const Ext dx = static_cast<Ext>(P2.X) - P1.X;
  const Ext dy = static_cast<Ext>(P2.Y) - P1.Y;
  const Ext dz = static_cast<Ext>(P2.Z) - P1.Z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The end condition of one coordinate: the slope it prescribes, or none for a natural
// end. A slope over a chord without length has no meaning: in parameter it would divide
// by zero, and between coincident points (all points together get evenly spaced
// parameters) it would pull the curve away from the one place it has.
bool PrescribedSlope(const TNavoTangencyData& Tangent, Ext ChordParameterLength, Ext ChordSpace, Ext& Slope) {
  if (Tangent.TangentyType != ttPrescribed) return false;
  if (!(std::fabs(ChordParameterLength) >= kSplineParameterTolerance)) return false;
  if (!(ChordSpace > 0.0L)) return false;
  Slope = Tangent.TangentValue;
  return true;
}

// Forward elimination and back substitution of the tridiagonal system of one coordinate.
void SolveCoordinate(const TNavoCoordinateArray& Points, const TNavoKnuckleArray& Knuckles,
                     const TFloatArray& t, int32_t n, float T3DCoordinate::*Axis, const TNavoTangencyData& Start,
                     const TNavoTangencyData& End, TNavoCoordinateArray& Derivatives) {
  auto y = [&](int32_t i) -> Ext { return Points[i].*Axis; };
  // Zero is also the state of a natural start, a corner and a skipped row. Until back
  // substitution, y2 holds the factor on the next point's second derivative and u the constant
  // term.
  std::vector<float> y2(n, 0.0f);
  std::vector<Ext> u(n, 0.0L);

  Ext slope = 0.0L;
  const Ext h0 = static_cast<Ext>(t[1]) - t[0];
  if (PrescribedSlope(Start, h0, ChordLength(Points[0], Points[1]), slope)) {
    // Together these make the first derivative at t[0] equal slope.
    y2[0] = -0.5f;
    u[0] = 3.0L / h0 * ((y(1) - y(0)) / h0 - slope);
  }
  for (int32_t i = 1; i < n - 1; ++i) {
    // Zeros here make back substitution give 0 at the corner whatever follows it, and carry
    // nothing into the next row, so the two sides are solved apart.
    if (i < static_cast<int32_t>(Knuckles.size()) && Knuckles[i] != 0) continue;  // y2 = u = 0
    const Ext before = static_cast<Ext>(t[i]) - t[i - 1];
    const Ext after = static_cast<Ext>(t[i + 1]) - t[i];
    const Ext across = static_cast<Ext>(t[i + 1]) - t[i - 1];
    if (std::fabs(across) < kSplineParameterTolerance || std::fabs(before) < kSplineParameterTolerance ||
        std::fabs(after) < kSplineParameterTolerance)
      continue;
    // With values 0, 1, 0 at parameters 0, 0.5, 1 and natural ends, sigma is 0.5, p is 2, y2[1] is
    // -0.25 and u[1] is 6 · (-2 - 2) / 2 = -12, the middle second derivative.
    const float sigma = static_cast<float>(before / across);
    const float p = static_cast<float>(sigma * static_cast<Ext>(y2[i - 1]) + 2.0L);
    y2[i] = static_cast<float>((static_cast<Ext>(sigma) - 1.0L) / p);
    u[i] = (6.0L * ((y(i + 1) - y(i)) / after - (y(i) - y(i - 1)) / before) / across - sigma * u[i - 1]) / p;
  }
  Ext q = 0.0L, w = 0.0L;
  const Ext hn = static_cast<Ext>(t[n - 1]) - t[n - 2];
  if (PrescribedSlope(End, hn, ChordLength(Points[n - 2], Points[n - 1]), slope)) {
    q = 0.5L;
    w = 3.0L / hn * (slope - (y(n - 1) - y(n - 2)) / hn);
  }
  // A natural end has q = w = 0 and gets 0. This value must stand before the downward loop, which
  // builds each value from the one after it.
  y2[n - 1] = static_cast<float>((w - q * u[n - 2]) / (q * y2[n - 2] + 1.0L));
  for (int32_t k = n - 2; k >= 0; --k) y2[k] = static_cast<float>(static_cast<Ext>(y2[k]) * y2[k + 1] + u[k]);
  for (int32_t i = 0; i < n; ++i) Derivatives[i].*Axis = y2[i];
}

}  // namespace

float CentripetalLength(const TNavoCoordinateArray& Points, int32_t N) {
  Ext total = 0.0L;
  // Chords of 4 and 9 add 2 and 3, giving 5; CentripetalParameters then puts the middle point at 2
  // / 5 = 0.4.
  for (int32_t i = 1; i < N; ++i) total += std::sqrt(ChordLength(Points[i - 1], Points[i]));
  return static_cast<float>(total);
}

void CentripetalParameters(const TNavoCoordinateArray& Points, int32_t N, float TotalLength,
                           TFloatArray& Parameters) {
  Parameters.assign(N < 2 ? 0 : N, 0.0f);
  if (N < 2) return;
  if (TotalLength < kSplineParameterTolerance) {
    for (int32_t i = 0; i < N; ++i) Parameters[i] = static_cast<float>(static_cast<Ext>(i) / (N - 1));
  } else {
    Ext length = 0.0L;
    for (int32_t i = 1; i < N - 1; ++i) {
      length += std::sqrt(ChordLength(Points[i - 1], Points[i]));
      Parameters[i] = static_cast<float>(length / TotalLength);
    }
  }
  // Set rather than accumulated, so rounding cannot leave it off 1.
  Parameters[N - 1] = 1.0f;
}

void SolveSecondDerivatives(const TNavoCoordinateArray& Points, const TNavoKnuckleArray& Knuckles,
                            const TFloatArray& Parameters, int32_t N, const TNavoTangentPoint& Start,
                            const TNavoTangentPoint& End, TNavoCoordinateArray& Derivatives) {
  Derivatives.assign(N < 0 ? 0 : N, ZeroPoint);
  if (N < 2) return;
  SolveCoordinate(Points, Knuckles, Parameters, N, &T3DCoordinate::X, Start.XTangent, End.XTangent, Derivatives);
  SolveCoordinate(Points, Knuckles, Parameters, N, &T3DCoordinate::Y, Start.YTangent, End.YTangent, Derivatives);
  SolveCoordinate(Points, Knuckles, Parameters, N, &T3DCoordinate::Z, Start.ZTangent, End.ZTangent, Derivatives);
}

T3DCoordinate EvaluateSpline(const TNavoCoordinateArray& Points, const TFloatArray& Parameters,
                             const TNavoCoordinateArray& Derivatives, int32_t N, long double T) {
  int32_t lo = 0, hi = N - 1;
  // A T equal to an inner parameter falls in the span that ends there, because only a strictly
  // greater T moves lo.
  while (hi - lo > 1) {
    const int32_t k = (hi + lo) / 2;
    if (T > Parameters[k])
      lo = k;
    else
      hi = k;
  }
  const Ext h = static_cast<Ext>(Parameters[hi]) - Parameters[lo];
  if (std::fabs(h) < 1e-6L) return Points[hi];
  const Ext a = (Parameters[hi] - T) / h;
  const Ext b = (T - Parameters[lo]) / h;
  // The cubic terms vanish at both ends of the span, so the curve meets its points. Halfway along
  // a span from 0 to 0.5, with values 0 and 1 and second derivatives 0 and -12, ca and cb are
  // -0.015625 and the result is 0.5 + 0.1875 = 0.6875.
  const Ext ca = (a * a * a - a) * h * h / 6.0L;
  const Ext cb = (b * b * b - b) * h * h / 6.0L;
  auto coordinate = [&](float T3DCoordinate::*Axis) {
    return static_cast<float>(a * (Points[lo].*Axis) + b * (Points[hi].*Axis) + ca * (Derivatives[lo].*Axis) +
                              cb * (Derivatives[hi].*Axis));
  };
  return {coordinate(&T3DCoordinate::X), coordinate(&T3DCoordinate::Y), coordinate(&T3DCoordinate::Z)};
}

}  // namespace navo
