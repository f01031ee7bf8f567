/*
 * Does the vector, line and plane arithmetic for 3D points, and measures how far the cursor is
 * from a segment on the screen. Most functions widen their inputs to long double, compute there
 * and round once at the end, so intermediate steps lose little. A plane is the set of points with
 * a·x + b·y + c·z + d = 0 and (a, b, c) is its normal; SignedDistance evaluates that sum, and the
 * side test, projection, mirroring and line intersection build on it. Degenerate input is mostly
 * met with a small substitute divisor or a fallback result. Only the cursor function reads outside
 * state, the screen size.
 */
#include "geometry/coordinates.h"

#include <cmath>

#include "platform/ui.h"

namespace navo {

namespace {

using Ext = long double;

// Length of (x, y, z), all in extended precision.
Ext Length(Ext x, Ext y, Ext z) {
  Ext sum = x * x + y * y + z * z;
  if (sum < 0.0L) sum = 0.0L;
  return std::sqrt(sum);
}

}  // namespace

// Not divided by the length of the normal, so it is a true distance only for a unit normal. For
// the plane (0, 0, 2, −4) and a point at z = 5 it gives 6, though the point is 3 away.
long double SignedDistance(const T3DCoordinate& P, const T3DPlane& Plane) {
  return static_cast<Ext>(Plane.a) * P.X + static_cast<Ext>(Plane.b) * P.Y + static_cast<Ext>(Plane.c) * P.Z +
         Plane.d;
}

// The same length as PointDistance without the final rounding to float, for callers that go on
// computing with it.
long double PointDistanceExt(const T3DCoordinate& P1, const T3DCoordinate& P2) {
  return Length(static_cast<Ext>(P2.X) - P1.X, static_cast<Ext>(P2.Y) - P1.Y, static_cast<Ext>(P2.Z) - P1.Z);
}

T3DCoordinate MakePoint(float X, float Y, float Z) { return {X, Y, Z}; }

T3DPlane MakePlane(float a, float b, float c, float d) { return {a, b, c, d}; }

T3DCoordinate VectorSum(const T3DCoordinate& P1, const T3DCoordinate& P2) {
  return RoundedCoordinate(static_cast<Ext>(P1.X) + P2.X, static_cast<Ext>(P1.Y) + P2.Y, static_cast<Ext>(P1.Z) + P2.Z);
}

T3DCoordinate VectorDifference(const T3DCoordinate& P1, const T3DCoordinate& P2) {
  return RoundedCoordinate(static_cast<Ext>(P1.X) - P2.X, static_cast<Ext>(P1.Y) - P2.Y, static_cast<Ext>(P1.Z) - P2.Z);
}

T3DCoordinate ScaleVector(const T3DCoordinate& P, float Factor) {
  return RoundedCoordinate(static_cast<Ext>(P.X) * Factor, static_cast<Ext>(P.Y) * Factor,
                           static_cast<Ext>(P.Z) * Factor);
}

// Adding in extended precision before halving keeps two very large floats from overflowing, and
// swapping the ends gives the same point.
T3DCoordinate MidPoint(const T3DCoordinate& P1, const T3DCoordinate& P2) {
  return RoundedCoordinate((static_cast<Ext>(P1.X) + P2.X) * 0.5L, (static_cast<Ext>(P1.Y) + P2.Y) * 0.5L,
                           (static_cast<Ext>(P1.Z) + P2.Z) * 0.5L);
}

// T is not limited to 0..1: from X = 2 to X = 10, T = 0.25 gives 4 and T = 1.5 gives 14, beyond
// P2.
T3DCoordinate InterpolatePoint(const T3DCoordinate& P1, const T3DCoordinate& P2, float T) {
  return RoundedCoordinate(P1.X + (static_cast<Ext>(P2.X) - P1.X) * T, P1.Y + (static_cast<Ext>(P2.Y) - P1.Y) * T,
                           P1.Z + (static_cast<Ext>(P2.Z) - P1.Z) * T);
}

long double ExtendedDotProduct(const T3DCoordinate& P1, const T3DCoordinate& P2) {
  return static_cast<Ext>(P1.X) * P2.X + static_cast<Ext>(P1.Y) * P2.Y + static_cast<Ext>(P1.Z) * P2.Z;
}

float DotProduct(const T3DCoordinate& P1, const T3DCoordinate& P2) {
  return static_cast<float>(ExtendedDotProduct(P1, P2));
}

// The order of the factors makes this B × A, the negative of the textbook A × B: A = (1, 0, 0) and
// B = (0, 1, 0) give (0, 0, −1). Swapping the arguments flips the result, and with it any facing
// derived from it.
T3DCoordinate CrossProduct(const T3DCoordinate& A, const T3DCoordinate& B) {
  return RoundedCoordinate(static_cast<Ext>(B.Y) * A.Z - static_cast<Ext>(B.Z) * A.Y,
                           static_cast<Ext>(B.Z) * A.X - static_cast<Ext>(B.X) * A.Z,
                           static_cast<Ext>(B.X) * A.Y - static_cast<Ext>(B.Y) * A.X);
}

float VectorLength(const T3DCoordinate& P) {
  const Ext length = Length(P.X, P.Y, P.Z);
  // A zero vector reports a tiny length instead of 0, so callers may divide by the result; they
  // cannot detect a zero vector by comparing it with 0.
  if (length == 0.0L) return 1e-7f;
  return static_cast<float>(length);
}

T3DCoordinate NormalizeVector(const T3DCoordinate& P) {
  const double squared = static_cast<double>(P.X) * P.X + static_cast<double>(P.Y) * P.Y +
                         static_cast<double>(P.Z) * P.Z;
  // The substitute divisor keeps a zero vector at zero instead of producing NaN, so the result has
  // length 1 only for a nonzero input.
  const Ext divisor = squared > 0.0 ? std::sqrt(static_cast<Ext>(squared)) : 1e-6L;
  return RoundedCoordinate(P.X / divisor, P.Y / divisor, P.Z / divisor);
}

float PointDistance(const T3DCoordinate& P1, const T3DCoordinate& P2) {
  return static_cast<float>(Length(static_cast<Ext>(P2.X) - P1.X, static_cast<Ext>(P2.Y) - P1.Y,
                                   static_cast<Ext>(P2.Z) - P1.Z));
}

float SquaredDistance(const T3DCoordinate& P1, const T3DCoordinate& P2) {
  const Ext dx = static_cast<Ext>(P2.X) - P1.X;
  const Ext dy = static_cast<Ext>(P2.Y) - P1.Y;
  const Ext dz = static_cast<Ext>(P2.Z) - P1.Z;
  return static_cast<float>(dx * dx + dy * dy + dz * dz);
}

// Negating Y turns the smaller bound into the larger: 2..5 becomes −5..−2. The bounds are compared
// rather than simply swapped, so they come out in order even if they went in reversed.
void MirrorYRange(T3DCoordinate& Min, T3DCoordinate& Max) {
  const float a = -Min.Y;
  const float b = -Max.Y;
  Min.Y = a < b ? a : b;
  Max.Y = a < b ? b : a;
}

T3DCoordinate PlaneNormal(const T3DPlane& Plane) { return {Plane.a, Plane.b, Plane.c}; }

float PlaneDistance(const T3DCoordinate& P, const T3DPlane& Plane) {
  return static_cast<float>(SignedDistance(P, Plane));
}

// Signed like PlaneDistance: points behind the plane give negative values, so a caller that wants
// a plain distance must take the absolute value.
float DistanceToPlane(const T3DCoordinate& P, const T3DPlane& Plane) { return PlaneDistance(P, Plane); }

TNavoSurfaceClassification PlaneSide(const T3DCoordinate& P, const T3DPlane& Plane) {
  const Ext s = SignedDistance(P, Plane);
  // The tolerance applies to the unscaled sum. With a unit normal it is 1e-4 units to each side;
  // with a normal of length 10 it shrinks to 1e-5.
  if (std::fabs(s) < 1e-4L) return scOnPlane;
  return s >= 0.0L ? scFront : scBack;
}

// N is stored as given, without normalising, so distances to this plane are true ones only if N
// has length 1. The choice of d makes the sum zero at P.
T3DPlane PlaneFromPointNormal(const T3DCoordinate& P, const T3DCoordinate& N) {
  return {N.X, N.Y, N.Z, static_cast<float>(-ExtendedDotProduct(P, N))};
}

T3DPlane MovedPlane(const T3DPlane& Plane, const T3DCoordinate& Shift) {
  // Only the part of Shift along the normal counts. The plane z = 3, (0, 0, 1, −3), moved by 2 in
  // z gets d = −5, which is z = 5; a shift within the plane leaves d alone.
  const Ext d = Plane.d - (static_cast<Ext>(Plane.a) * Shift.X + static_cast<Ext>(Plane.b) * Shift.Y +
                           static_cast<Ext>(Plane.c) * Shift.Z);
  return {Plane.a, Plane.b, Plane.c, static_cast<float>(d)};
}

T3DPlane ScaledPlane(const T3DPlane& Plane, const T3DCoordinate& Factor) {
  // a·x + d = 0 holds x = x'/s: the plane (a/s, d) holds x'. A plane along an axis
  // (a = 0) stays along it whatever that axis's factor.
  const auto across = [](float N, float S) { return N == 0.0f ? Ext{0} : static_cast<Ext>(N) / S; };
  const Ext a = across(Plane.a, Factor.X), b = across(Plane.b, Factor.Y), c = across(Plane.c, Factor.Z);
  const Ext was = std::sqrt(static_cast<Ext>(Plane.a) * Plane.a + static_cast<Ext>(Plane.b) * Plane.b +
                            static_cast<Ext>(Plane.c) * Plane.c);
  const Ext now = std::sqrt(a * a + b * b + c * c);
  // Restores the former length of the normal, so a unit normal stays one; d takes the same factor,
  // or the plane would move. For z = 3 and a Z factor of 2, c = 0.5 and k = 2 give (0, 0, 1, −6),
  // which is z = 6. A zero normal keeps k = 1 to avoid dividing by 0.
  const Ext k = now > 0 ? was / now : 1;
  return {static_cast<float>(a * k), static_cast<float>(b * k), static_cast<float>(c * k),
          static_cast<float>(Plane.d * k)};
}

// The normal is (P2 − P1) × (P3 − P1), so it points to the side from which the points run
// counter-clockwise in right-handed axes. Exchanging two points swaps front and back.
T3DPlane PlaneFromPoints(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3) {
  const Ext ux = static_cast<Ext>(P2.X) - P1.X, uy = static_cast<Ext>(P2.Y) - P1.Y,
            uz = static_cast<Ext>(P2.Z) - P1.Z;
  const Ext vx = static_cast<Ext>(P3.X) - P1.X, vy = static_cast<Ext>(P3.Y) - P1.Y,
            vz = static_cast<Ext>(P3.Z) - P1.Z;
  const Ext nx = uy * vz - uz * vy;
  const Ext ny = uz * vx - ux * vz;
  const Ext nz = ux * vy - uy * vx;
  float length = static_cast<float>(Length(nx, ny, nz));
  // When the cross product is zero, as for coinciding points, the normal stays (0, 0, 0) and
  // ValidPlane rejects the plane.
  if (!(length > 0.0f)) length = 1e-7f;
  T3DPlane plane;
  plane.a = static_cast<float>(nx / length);
  plane.b = static_cast<float>(ny / length);
  plane.c = static_cast<float>(nz / length);
  // Uses the already rounded a, b and c, so that d fits the plane as stored and P1 lies on it as
  // closely as a float d allows.
  plane.d = static_cast<float>(-(static_cast<Ext>(P1.X) * plane.a + static_cast<Ext>(P1.Y) * plane.b +
                                 static_cast<Ext>(P1.Z) * plane.c));
  return plane;
}

T3DCoordinate TriangleNormal(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DCoordinate& P3) {
  const Ext ux = static_cast<Ext>(P2.X) - P1.X, uy = static_cast<Ext>(P2.Y) - P1.Y,
            uz = static_cast<Ext>(P2.Z) - P1.Z;
  const Ext vx = static_cast<Ext>(P3.X) - P1.X, vy = static_cast<Ext>(P3.Y) - P1.Y,
            vz = static_cast<Ext>(P3.Z) - P1.Z;
  const T3DCoordinate normal = RoundedCoordinate(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
  Ext length = VectorLength(normal);
  // Unlike in PlaneFromPoints, a very small triangle gets a normal shorter than 1: legs of 0.0005
  // at a right angle give a cross product of 2.5e-7 and so a length of 0.25.
  if (length < 1e-6L) length = 1e-6L;
  return RoundedCoordinate(normal.X / length, normal.Y / length, normal.Z / length);
}

// One normal component above 1e-6 in size is enough; d plays no part.
bool ValidPlane(const T3DPlane& Plane) {
  return !(std::fabs(Plane.a) <= 1e-6L && std::fabs(Plane.b) <= 1e-6L && std::fabs(Plane.c) <= 1e-6L);
}

// Compares coefficients, not point sets: (0, 0, 1, −3) and (0, 0, 2, −6) count as different, so
// both planes should be scaled alike.
bool SamePlane(const T3DPlane& Plane1, const T3DPlane& Plane2) {
  const auto close = [](Ext x) { return std::fabs(x) < 1e-5L; };
  const bool equal = close(static_cast<Ext>(Plane1.a) - Plane2.a) && close(static_cast<Ext>(Plane1.b) - Plane2.b) &&
                     close(static_cast<Ext>(Plane1.c) - Plane2.c) && close(static_cast<Ext>(Plane1.d) - Plane2.d);
  if (equal) return true;
  // Second chance with all four signs reversed: the same plane facing the other way also counts as
  // equal.
  return close(static_cast<Ext>(Plane1.a) + Plane2.a) && close(static_cast<Ext>(Plane1.b) + Plane2.b) &&
         close(static_cast<Ext>(Plane1.c) + Plane2.c) && close(static_cast<Ext>(Plane1.d) + Plane2.d);
}

T3DCoordinate ProjectPointOnPlane(const T3DCoordinate& P, const T3DPlane& Plane) {
  const T3DCoordinate normal = PlaneNormal(Plane);
  const float squared = static_cast<float>(ExtendedDotProduct(normal, normal));
  if (squared == 0.0f) return ZeroPoint;
  // Dividing by the squared length lets the normal have any length. For (0, 0, 2, −4) and z = 5
  // the factor is 6 / 4 = 1.5, and 5 − 2 · 1.5 = 2 lies on the plane. A zero normal has returned
  // ZeroPoint above, not P.
  const Ext factor = SignedDistance(P, Plane) / squared;
  return RoundedCoordinate(P.X - normal.X * factor, P.Y - normal.Y * factor, P.Z - normal.Z * factor);
}

T3DCoordinate MirrorPoint(const T3DCoordinate& P, const T3DPlane& Plane) {
  const T3DCoordinate foot = ProjectPointOnPlane(P, Plane);
  // Goes from P to its foot and as far again: z = 5 with the foot at z = 2 ends at −1.
  return RoundedCoordinate(P.X + 2.0L * (static_cast<Ext>(foot.X) - P.X), P.Y + 2.0L * (static_cast<Ext>(foot.Y) - P.Y),
                           P.Z + 2.0L * (static_cast<Ext>(foot.Z) - P.Z));
}

// The cross product of the direction and P − L1 is the area of a parallelogram; divided by its
// base it gives the height. The line has no ends: for L1 = (0, 0, 0), L2 = (2, 0, 0) and P = (5,
// 3, 0) the result is 6 / 2 = 3, though P lies past L2.
float PointLineDistance(const T3DCoordinate& P, const T3DCoordinate& L1, const T3DCoordinate& L2) {
  const Ext dx = static_cast<Ext>(L1.X) - L2.X, dy = static_cast<Ext>(L1.Y) - L2.Y,
            dz = static_cast<Ext>(L1.Z) - L2.Z;
  const Ext h = Length(dx, dy, dz);
  if (h <= 1e-6L) return PointDistance(P, L1);
  const Ext px = static_cast<Ext>(P.X) - L1.X, py = static_cast<Ext>(P.Y) - L1.Y,
            pz = static_cast<Ext>(P.Z) - L1.Z;
  return static_cast<float>(Length(dy * pz - dz * py, dz * px - dx * pz, dx * py - dy * px) / h);
}

T3DCoordinate ProjectPointOnLine(const T3DCoordinate& P, const T3DCoordinate& L1, const T3DCoordinate& L2) {
  const Ext dx = static_cast<Ext>(L2.X) - L1.X, dy = static_cast<Ext>(L2.Y) - L1.Y,
            dz = static_cast<Ext>(L2.Z) - L1.Z;
  const float w = static_cast<float>(dx * dx + dy * dy + dz * dz);
  // w is a squared length, so points up to about 0.001 apart already count as no line, and P comes
  // back unchanged.
  if (w <= 1e-6L) return P;
  // Not limited to 0..1, so the foot may lie outside L1..L2.
  const Ext t = ((static_cast<Ext>(P.X) - L1.X) * dx + (static_cast<Ext>(P.Y) - L1.Y) * dy + (static_cast<Ext>(P.Z) - L1.Z) * dz) / w;
  return RoundedCoordinate(L1.X + dx * t, L1.Y + dy * t, L1.Z + dz * t);
}

// The direction runs from P2 to P1 and keeps its length.
T3DLine LineFromPoints(const T3DCoordinate& P1, const T3DCoordinate& P2) {
  return {VectorDifference(P1, P2), P1};
}

bool IntersectLinePlane(const T3DLine& Line, const T3DPlane& Plane, T3DCoordinate& Result) {
  const Ext g = ExtendedDotProduct(PlaneNormal(Plane), Line.Direction);
  // g grows with the lengths of both the normal and the direction, so this rejects very short
  // directions as well as parallel lines. Result is left untouched then.
  if (std::fabs(g) < 1e-6L) return false;
  // Stepping by −t · Direction changes the signed distance by −t · g, which brings it to 0. The
  // sign and length of Direction cancel out, so either orientation gives the same point.
  const Ext t = SignedDistance(Line.Point, Plane) / g;
  Result = RoundedCoordinate(Line.Point.X - Line.Direction.X * t, Line.Point.Y - Line.Direction.Y * t,
                             Line.Point.Z - Line.Direction.Z * t);
  return true;
}

// Treats P1 and P2 as points of an endless line: true does not mean that the crossing lies between
// them.
bool LinePlaneIntersection(const T3DCoordinate& P1, const T3DCoordinate& P2, const T3DPlane& Plane,
                           T3DCoordinate& Result) {
  return IntersectLinePlane(LineFromPoints(P1, P2), Plane, Result);
}

float CursorDistanceToSegment(const TPoint& S1, const TPoint& S2, int32_t X, int32_t Y, float& T) {
  const TScreenSize screen = Ui().ScreenSize();
  const int32_t ScreenWidth = screen.Width, ScreenHeight = screen.Height;
  // Both ends beyond the same screen edge: no part of the segment can be visible. T is not written
  // here, nor for S1 == S2 below, so the caller must not rely on it then.
  if ((S1.X < 0 && S2.X < 0) || (S1.X > ScreenWidth && S2.X > ScreenWidth) || (S1.Y < 0 && S2.Y < 0) ||
      (S1.Y > ScreenHeight && S2.Y > ScreenHeight)) {
    return kFarFromCursor;
  }
  if (S1 == S2) {
    const Ext ex = static_cast<Ext>(X) - S1.X, ey = static_cast<Ext>(Y) - S1.Y;
    return static_cast<float>(std::sqrt(ex * ex + ey * ey));
  }
  const Ext dx = static_cast<Ext>(S2.X) - S1.X;
  const Ext dy = static_cast<Ext>(S2.Y) - S1.Y;
  // The position of the cursor's foot along the segment, 0 at S1 and 1 at S2. The S1 == S2 case
  // must be handled before this, as the divisor would be 0.
  T = static_cast<float>((dx * (static_cast<Ext>(X) - S1.X) + dy * (static_cast<Ext>(Y) - S1.Y)) /
                         (dx * dx + dy * dy));
  // Past an end the answer is far, not the distance to that end: on (0, 0)..(100, 0) the cursor
  // (50, 3) gives 3, but (101, 0) gives kFarFromCursor.
  if (T < 0.0f || T > 1.0f) return kFarFromCursor;
  const float fx = static_cast<float>(S1.X + T * dx);
  const float fy = static_cast<float>(S1.Y + T * dy);
  // A segment can cross the screen while its foot lies off it; such a foot does not count as near.
  if (fx < 0.0f || fy < 0.0f || fx > ScreenWidth || fy > ScreenHeight) return kFarFromCursor;
  const Ext ex = static_cast<Ext>(X) - fx, ey = static_cast<Ext>(Y) - fy;
  return static_cast<float>(std::sqrt(ex * ex + ey * ey));
}

}  // namespace navo
