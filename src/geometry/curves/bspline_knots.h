// Knot vectors and basis functions of non-rational B-splines, shared by the NURBS curve
// and the NURBS surface (one direction of it at a time).
//
// A knot vector of Count control points and degree p has Count + p + 1 non-decreasing
// knots; knots closer than kKnotTolerance count as equal. The valid parameter range is
// U_p .. U_Count: outside it (only possible with an unclamped vector) fewer than p + 1
// basis functions exist, so knots are only ever inserted inside it.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

inline constexpr float kKnotTolerance = 1e-5f;
// The tolerance within which RemoveKnot accepts a removal, in model units.
inline constexpr float kKnotRemovalTolerance = 1e-3f;

// Knots closer than the tolerance count as one.
inline bool KnotsEqual(float A, float B) { return std::fabs(A - B) < kKnotTolerance; }

// C(N, K) from the factorial table, rounded to single precision; N must not exceed 50.
float BinomialCoefficient(int32_t N, int32_t K);

// The clamped uniform vector: p zeros, i/(Count − p) for i = 0 .. Count − p, p ones.
// Expects 0 <= Degree <= Count − 1.
TFloatArray DefaultKnotVector(int32_t Count, int32_t Degree);
// i/(Count + p) for i = 0 .. Count + p.
TFloatArray UniformKnotVector(int32_t Count, int32_t Degree);
// The degree a direction with Count control points allows: Degree cut to 0 .. Count − 1.
int32_t FittingDegree(int32_t Degree, int32_t Count);
// DefaultKnotVector, or an empty vector when Count < 1.
TFloatArray DefaultOrEmpty(int32_t Count, int32_t Degree);
// UniformKnotVector, or an empty vector when Count < 1.
TFloatArray UniformOrEmpty(int32_t Count, int32_t Degree);
// True when Knots has Length entries, all finite, non-decreasing, and the last one
// greater than the first.
bool ValidKnotVector(const TFloatArray& Knots, size_t Length);
// Stores Values as the knot vector of Count points with Degree cut to what Count allows;
// raises "Knotvector is not valid!" (leaving Degree and Knots alone) unless Values is a
// valid vector of that length.
void AssignUserKnotVector(const TFloatArray& Values, int32_t Count, int32_t& Degree, TFloatArray& Knots);
// The number of knots within kKnotTolerance of Value.
int32_t CountKnotMultiplicity(const TFloatArray& Knots, float Value);
// Maps the knots linearly onto 0..1 (values above 1 stored as 1); nothing when the vector
// is empty or its first and last knots are equal.
void NormalizeKnots(TFloatArray& Knots);

// The knot span of u: U_s <= u < U_{s+1} with p <= s <= Count − 1. Below U_p the first
// non-empty span, at or beyond U_Count the last non-empty one, so that a repeated end
// knot never yields a span of length zero.
int32_t FindKnotSpan(const TFloatArray& Knots, int32_t Count, int32_t Degree, long double u);
// The p + 1 basis functions that are non-zero in Span at u. With ClampDistances the
// distances u − U_{s+1−j} and U_{s+j} − u are taken as 0 when negative (the curve's
// rule). A zero denominator gives a quotient of 0.
std::vector<long double> BasisFunctions(const TFloatArray& Knots, int32_t Span, int32_t Degree, long double u,
                                        bool ClampDistances);

// The derivatives of the p + 1 basis functions that are non-zero in Span at u: entry
// [k][i] is the k-th derivative of function i, k = 0 .. Order (orders above p are
// zero). Distances are not clamped; a zero denominator gives 0.
std::vector<std::vector<long double>> BasisFunctionDerivatives(const TFloatArray& Knots, int32_t Span, int32_t Degree,
                                                               long double u, int32_t Order);

// How the control points change when one knot is inserted: the knot goes in at
// Index + 1, and new point j (j = 0 .. Count) is (1 − Alpha_j)·P_{j−1} + Alpha_j·P_j.
struct TKnotInsertion {
  float Knot = 0.0f;
  int32_t Index = 0;
  std::vector<double> Alpha;
};

// Plans the insertion of u. False (nothing to do) when u lies outside the knot vector,
// on its first knot, or where the knot already has multiplicity Degree or more. Raises
// TNavoGeometryError when u lies inside the vector but outside the valid range, where
// the new points would need control points that do not exist. A u within
// kKnotTolerance of a knot is taken as that knot.
bool PlanKnotInsertion(const TFloatArray& Knots, int32_t Count, int32_t Degree, float u, TKnotInsertion& Plan);
// The Count + 1 points of Points after the insertion (Points holds Count points).
TNavoCoordinateArray InsertKnotIntoPoints(const TNavoCoordinateArray& Points, int32_t Count,
                                          const TKnotInsertion& Plan);
// Stores the planned knot in Knots.
void InsertPlannedKnot(TFloatArray& Knots, const TKnotInsertion& Plan);

// True when Knots (of Count + Degree + 1 entries) begins and ends with Degree + 1 equal
// knots, so the curve starts and ends at its end control points.
bool HasClampedEnds(const TFloatArray& Knots, int32_t Count, int32_t Degree);

// The knot values that ConvertToBezier raises: every distinct knot in the valid range
// with multiplicity below Degree, each with the number of copies still missing. An
// unclamped vector raises: its end spans have no Bezier form, and raising the knots at
// the ends of its valid range would move the curve.
struct TKnotRaise {
  float Knot = 0.0f;
  int32_t Times = 0;
};
std::vector<TKnotRaise> KnotsBelowDegree(const TFloatArray& Knots, int32_t Count, int32_t Degree);

// A point in extended precision for the knot and fitting algorithms.
struct TExtPoint {
  long double X = 0.0L;
  long double Y = 0.0L;
  long double Z = 0.0L;
};
inline TExtPoint Widen(const T3DCoordinate& P) { return {P.X, P.Y, P.Z}; }
inline T3DCoordinate Narrow(const TExtPoint& P) {
  return {static_cast<float>(P.X), static_cast<float>(P.Y), static_cast<float>(P.Z)};
}
inline TExtPoint operator+(const TExtPoint& A, const TExtPoint& B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
inline TExtPoint operator-(const TExtPoint& A, const TExtPoint& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
inline TExtPoint operator*(long double F, const TExtPoint& A) { return {F * A.X, F * A.Y, F * A.Z}; }
inline TExtPoint operator/(const TExtPoint& A, long double F) { return {A.X / F, A.Y / F, A.Z / F}; }
inline long double Length(const TExtPoint& A) { return std::sqrt(A.X * A.X + A.Y * A.Y + A.Z * A.Z); }

}  // namespace navo
