// Value types of the geometry kernel and the stand-alone routines that compute with
// points, directions, planes and lines.
//
// Every coordinate is stored as a float; the arithmetic behind each routine runs in long
// double (the 80-bit extended type on x86-64) and is rounded when stored or returned, and
// tolerances are compared in that precision, so results match to the last stored bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/value_types.h"
#include "platform/screen_types.h"

namespace navo {

// Degrees become radians with this factor wherever an angle is passed in degrees.
inline constexpr long double kDegreesToRadians = 0.017453292519943295769L;
// The same factor in double, for calculations carried out in double.
inline constexpr double kRadiansPerDegree = static_cast<double>(kDegreesToRadians);

// A line through Point along Direction.
struct T3DLine {
  T3DCoordinate Direction;
  T3DCoordinate Point;
  friend bool operator==(const T3DLine&, const T3DLine&) = default;
};

// Dynamic arrays; a count kept beside them often tells how many entries are valid.
using TFloatGrid = std::vector<TFloatArray>;
using TNavoCoordinateArray = std::vector<T3DCoordinate>;
using TNavo2DCoordinateArray = std::vector<T2DCoordinate>;
using TNavoCoordinateGrid = std::vector<TNavoCoordinateArray>;
using TNavoPlaneArray = std::vector<T3DPlane>;
using TNavoStringArray = std::vector<std::string>;

// The coordinate plane onto which points are projected.
enum TNavoPlaneType : uint8_t { ptXY, ptXZ, ptYZ, ptFree };

// Where a point or a box lies relative to a plane.
enum TNavoSurfaceClassification : uint8_t { scOnPlane, scFront, scBack, scSpanning };

// The neutral result of routines that cannot form an answer.
inline constexpr T3DCoordinate ZeroPoint{0.0f, 0.0f, 0.0f};

// ---- Construction and vector arithmetic ----
T3DCoordinate MakePoint(float X, float Y, float Z);
// A point worked out in extended precision, each coordinate rounded to the float it is
// stored as.
inline T3DCoordinate RoundedCoordinate(long double X, long double Y, long double Z) {
  return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)};
}
T3DPlane MakePlane(float a, float b, float c, float d);
T3DCoordinate VectorSum(const T3DCoordinate& P1, const T3DCoordinate& P2);
T3DCoordinate VectorDifference(const T3DCoordinate& P1, const T3DCoordinate& P2);
T3DCoordinate ScaleVector(const T3DCoordinate& P, float Factor);
// P multiplied by Factor axis by axis: where a scale of the whole model puts it.
inline T3DCoordinate ScaledPoint(const T3DCoordinate& P, const T3DCoordinate& Factor) {
  return {P.X * Factor.X, P.Y * Factor.Y, P.Z * Factor.Z};
}
// P moved Distance times Direction, in float (unlike the sums above, which round once
// from extended precision).
inline T3DCoordinate PointAlong(const T3DCoordinate& P, const T3DCoordinate& Direction, float Distance) {
  return {P.X + Distance * Direction.X, P.Y + Distance * Direction.Y, P.Z + Distance * Direction.Z};
}
T3DCoordinate MidPoint(const T3DCoordinate& P1, const T3DCoordinate& P2);
// P1 + (P2 − P1)·T.
T3DCoordinate InterpolatePoint(const T3DCoordinate& P1, const T3DCoordinate& P2, float T);
float DotProduct(const T3DCoordinate& P1, const T3DCoordinate& P2);
// The dot product in extended precision, before DotProduct rounds it to float.
long double ExtendedDotProduct(const T3DCoordinate& P1, const T3DCoordinate& P2);
// B × A: the second argument crossed with the first. Callers rely on this order.
T3DCoordinate CrossProduct(const T3DCoordinate& A, const T3DCoordinate& B);
// 1e-7 for a zero vector, so that callers may divide by it.
float VectorLength(const T3DCoordinate& P);
// A zero vector stays the zero vector.
T3DCoordinate NormalizeVector(const T3DCoordinate& P);
float PointDistance(const T3DCoordinate& P1, const T3DCoordinate& P2);
// The same distance unrounded, for sums and comparisons that must not round at each step.
long double PointDistanceExt(const T3DCoordinate& P1, const T3DCoordinate& P2);
float SquaredDistance(const T3DCoordinate& P1, const T3DCoordinate& P2);
// Widens Min..Max to take in P (inline: boxes of refined meshes call it per point).
inline void GrowExtents(const T3DCoordinate& P, T3DCoordinate& Min, T3DCoordinate& Max) {
  if (P.X < Min.X) Min.X = P.X;
  if (P.Y < Min.Y) Min.Y = P.Y;
  if (P.Z < Min.Z) Min.Z = P.Z;
  if (P.X > Max.X) Max.X = P.X;
  if (P.Y > Max.Y) Max.Y = P.Y;
  if (P.Z > Max.Z) Max.Z = P.Z;
}
// The component on Axis: 0 X, 1 Y, anything else Z.
inline float& Component(T3DCoordinate& P, int32_t Axis) { return Axis == 0 ? P.X : Axis == 1 ? P.Y : P.Z; }
inline float Component(const T3DCoordinate& P, int32_t Axis) { return Axis == 0 ? P.X : Axis == 1 ? P.Y : P.Z; }
// The mirror image of P in the centre plane Y = 0.
inline T3DCoordinate Mirrored(const T3DCoordinate& P) { return {P.X, -P.Y, P.Z}; }

// Every value is a finite number.
inline bool AllFinite(std::initializer_list<float> Values) {
  for (float v : Values)
    if (!std::isfinite(v)) return false;
  return true;
}
// Mirrors the Y range of Min..Max in the centre plane Y = 0.
void MirrorYRange(T3DCoordinate& Min, T3DCoordinate& Max);

// ---- Planes ----
T3DCoordinate PlaneNormal(const T3DPlane& Plane);
// The signed distance a·x + b·y + c·z + d; positive in front of the plane.
float PlaneDistance(const T3DCoordinate& P, const T3DPlane& Plane);
// The same signed distance a·x + b·y + c·z + d unrounded.
long double SignedDistance(const T3DCoordinate& P, const T3DPlane& Plane);
// The same in double (each product rounded to double), for tests whose tolerances
// were set against that rounding.
inline double SignedDistanceDouble(const T3DCoordinate& P, const T3DPlane& Plane) {
  return static_cast<double>(Plane.a) * P.X + static_cast<double>(Plane.b) * P.Y + static_cast<double>(Plane.c) * P.Z +
         Plane.d;
}
float DistanceToPlane(const T3DCoordinate& P, const T3DPlane& Plane);
// scOnPlane within 1e-4 of the plane, else scFront or scBack.
TNavoSurfaceClassification PlaneSide(const T3DCoordinate& P, const T3DPlane& Plane);
// The plane through P with normal N (not normalised).
T3DPlane PlaneFromPointNormal(const T3DCoordinate& P, const T3DCoordinate& N);
// The plane that holds Plane's points moved by Shift.
T3DPlane MovedPlane(const T3DPlane& Plane, const T3DCoordinate& Shift);
// The plane that holds Plane's points scaled by Factor axis by axis (ScaledPoint), its
// normal as long as Plane's, so that a unit normal stays one. A factor of 0 across the
// plane gives no plane: its numbers are not finite.
T3DPlane ScaledPlane(const T3DPlane& Plane, const T3DCoordinate& Factor);
// The normalised plane through three points, normal (P2 − P1) × (P3 − P1).
T3DPlane PlaneFromPoints(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3);
// The unit normal (P2 − P1) × (P3 − P1); the zero vector for a degenerate triangle.
T3DCoordinate TriangleNormal(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3);
// False when the normal is (nearly) the zero vector.
bool ValidPlane(const T3DPlane& Plane);
// Equal or opposite coefficients within 1e-5, compared as stored.
bool SamePlane(const T3DPlane& Plane1, const T3DPlane& Plane2);
// The foot point of P on the plane; the zero point for a plane without a normal.
T3DCoordinate ProjectPointOnPlane(const T3DCoordinate& P, const T3DPlane& Plane);
// The mirror image of P in the plane.
T3DCoordinate MirrorPoint(const T3DCoordinate& P, const T3DPlane& Plane);

// ---- Lines and distances ----
// Distance of P from the infinite line through L1 and L2 (from L1 when they coincide).
float PointLineDistance(const T3DCoordinate& P, const T3DCoordinate& L1, const T3DCoordinate& L2);
// Foot point of P on the infinite line through L1 and L2 (P when they coincide).
T3DCoordinate ProjectPointOnLine(const T3DCoordinate& P, const T3DCoordinate& L1, const T3DCoordinate& L2);
// Direction = P1 − P2, Point = P1.
T3DLine LineFromPoints(const T3DCoordinate& P1, const T3DCoordinate& P2);
// Where the line meets the plane. Returns false and leaves Result as the caller set it
// when the line is parallel to the plane.
bool IntersectLinePlane(const T3DLine& Line, const T3DPlane& Plane, T3DCoordinate& Result);
bool LinePlaneIntersection(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DPlane& Plane,
                           T3DCoordinate& Result);

// Value returned by the picking routines for "not near the cursor".
inline constexpr float kFarFromCursor = 1000000.0f;

// The pixel distance of the cursor (X, Y) from the screen segment S1–S2, used to pick the
// object nearest the mouse. The screen is the primary display as Ui().ScreenSize() reports
// it. T receives the foot point's parameter along the segment (not written for a segment
// of zero length). kFarFromCursor when the segment is off screen or the foot point lies
// outside the segment or the screen.
float CursorDistanceToSegment(const TPoint& S1, const TPoint& S2, int32_t X, int32_t Y, float& T);

}  // namespace navo
