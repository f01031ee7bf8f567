/*
 * Checks the vector, plane and line helpers, first on values worked out by hand and then on random
 * points, where properties such as perpendicularity or zero distance must hold within a tolerance.
 * The generators have fixed seeds, so a failure repeats. A plane is held as a, b, c, d, with a·x +
 * b·y + c·z + d = 0 for its points and the front on the side the normal points to. The last test
 * writes coordinates and a plane to a file buffer and reads them back in the same order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "foundation/file_buffer.h"
#include "geometry/coordinates.h"
#include "point_expectations.h"

namespace navo {
namespace {

using test::ExpectNearPoint;
using test::RandomPoint;

// The arguments act in reverse: x with y gives -z, where the usual right-handed product gives +z.
// Code that needs the right-handed a × b has to pass b first.
TEST(Vectors, CrossProductReturnsSecondCrossedWithFirst) {
  EXPECT_EQ((T3DCoordinate{0, 0, -1}), CrossProduct({1, 0, 0}, {0, 1, 0}));
  std::mt19937 random(7);
  for (int i = 0; i < 50; ++i) {
    const T3DCoordinate a = RandomPoint(random), b = RandomPoint(random);
    const T3DCoordinate c = CrossProduct(a, b);
    // b × a written out by hand, and perpendicular to both.
    ExpectNearPoint({b.Y * a.Z - b.Z * a.Y, b.Z * a.X - b.X * a.Z, b.X * a.Y - b.Y * a.X}, c, 1e-4f);
    EXPECT_NEAR(0.0, DotProduct(c, a), 1e-3);
    EXPECT_NEAR(0.0, DotProduct(c, b), 1e-3);
  }
}

TEST(Vectors, LengthsAndNormalisationGuardTheZeroVector) {
  EXPECT_FLOAT_EQ(13.0f, VectorLength({3, 4, 12}));
  // The zero vector gets the length 1e-7 instead of 0, so a division by a length stays defined.
  EXPECT_FLOAT_EQ(1e-7f, VectorLength(ZeroPoint));
  EXPECT_EQ(ZeroPoint, NormalizeVector(ZeroPoint));
  ExpectNearPoint({3.0f / 13, 4.0f / 13, 12.0f / 13}, NormalizeVector({3, 4, 12}), 1e-6f);
  // Three equal points span no area, and the result is the zero vector rather than NaN.
  EXPECT_EQ(ZeroPoint, TriangleNormal({1, 2, 3}, {1, 2, 3}, {1, 2, 3}));
  // The points run counter-clockwise when seen from +z, and the normal points at that viewer.
  ExpectNearPoint({0, 0, 1}, TriangleNormal({0, 0, 0}, {2, 0, 0}, {0, 3, 0}), 1e-6f);
  EXPECT_FLOAT_EQ(13.0f, PointDistance({1, 1, 1}, {4, 5, 13}));
  EXPECT_FLOAT_EQ(169.0f, SquaredDistance({1, 1, 1}, {4, 5, 13}));
}

// A float near 1 cannot hold an addition of 2^-30, so summing the products in single precision
// would give 0 in the last check. Callers may count on small differences between large products
// being kept.
TEST(Vectors, ArithmeticRoundsOnlyWhenStored) {
  EXPECT_EQ((T3DCoordinate{1.5f, 2.5f, -1.0f}), MidPoint({1, 2, -3}, {2, 3, 1}));
  EXPECT_EQ((T3DCoordinate{1.25f, 2.25f, -2.0f}), InterpolatePoint({1, 2, -3}, {2, 3, 1}, 0.25f));
  // The three products are summed before rounding: 1 + 2^-30 − 1 survives.
  EXPECT_FLOAT_EQ(std::ldexp(1.0f, -30), DotProduct({1.0f, std::ldexp(1.0f, -15), -1.0f},
                                                    {1.0f, std::ldexp(1.0f, -15), 1.0f}));
}

TEST(Vectors, ExtentsAndMirroredRange) {
  T3DCoordinate min{0, 0, 0}, max{1, 1, 1};
  // Each axis grows on its own: x = -1 lowers the minimum, z = 3 raises the maximum, and y = 0.5
  // is inside already and changes neither.
  GrowExtents({-1, 0.5f, 3}, min, max);
  EXPECT_EQ((T3DCoordinate{-1, 0, 0}), min);
  EXPECT_EQ((T3DCoordinate{1, 1, 3}), max);
  T3DCoordinate lo{5, -1, 7}, hi{6, 3, 8};
  // Changing the sign of y also swaps the ends of the range, so -1..3 becomes -3..1 and the low
  // corner stays the low one.
  MirrorYRange(lo, hi);
  EXPECT_EQ((T3DCoordinate{5, -3, 7}), lo);
  EXPECT_EQ((T3DCoordinate{6, 1, 8}), hi);
}

// The height of a point over or under the plane z = 1, and the side it must be assigned to.
struct SideCase {
  float z;
  TNavoSurfaceClassification expected;
};

TEST(Planes, PlaneSideUsesTheTolerance) {
  const T3DPlane plane{0, 0, 1, -1};  // z = 1
  // 0.9999f is stored a little low, 1.00017e-4 below the plane, so it falls just outside the
  // tolerance, as 1.0001f does on the other side.
  const SideCase cases[] = {
      {1.00009f, scOnPlane}, {0.99991f, scOnPlane}, {1.0001f, scFront},  // 1.0001f lies 1.00017e-4 above
      {0.9999f, scBack},     {5.0f, scFront},       {-5.0f, scBack},     {1.0f, scOnPlane},
  };
  for (const SideCase& c : cases) EXPECT_EQ(c.expected, PlaneSide({3, -2, c.z}, plane)) << c.z;
  // The float nearest 1e-4 lies just below the tolerance.
  EXPECT_EQ(scOnPlane, PlaneSide({0, 0, 1e-4f}, {0, 0, 1, 0}));
}

// Turning all four signs gives the same plane, but doubling them does not count as the same,
// because nothing is normalised before comparing. Components may differ by 9e-6 but not by 2e-5.
// Validity depends on the normal alone: the 4 in d does not rescue a normal of 1e-6.
TEST(Planes, SamePlaneComparesAsStored) {
  EXPECT_TRUE(SamePlane({0, 0, 1, -2}, {0, 0, -1, 2}));
  EXPECT_FALSE(SamePlane({0, 0, 1, -2}, {0, 0, 2, -4}));
  EXPECT_TRUE(SamePlane({0.3f, 0.4f, 0.5f, 1}, {0.300009f, 0.4f, 0.5f, 1}));
  EXPECT_FALSE(SamePlane({0.3f, 0.4f, 0.5f, 1}, {0.30002f, 0.4f, 0.5f, 1}));
  EXPECT_FALSE(ValidPlane({1e-6f, -1e-6f, 0, 4}));
  EXPECT_TRUE(ValidPlane({0, 0, 2e-6f, 4}));
}

TEST(Planes, PlanesThroughPointsContainThem) {
  std::mt19937 random(11);
  for (int i = 0; i < 50; ++i) {
    const T3DCoordinate p1 = RandomPoint(random), p2 = RandomPoint(random), p3 = RandomPoint(random);
    const T3DPlane plane = PlaneFromPoints(p1, p2, p3);
    EXPECT_NEAR(1.0f, VectorLength(PlaneNormal(plane)), 1e-5f);
    for (const T3DCoordinate& p : {p1, p2, p3}) EXPECT_NEAR(0.0f, PlaneDistance(p, plane), 1e-4f);
    // Both take (P2 − P1) × (P3 − P1) in the right-handed sense.
    const T3DCoordinate n = TriangleNormal(p1, p2, p3);
    // Both normals have unit length, so a product near 1 means the same direction; opposite
    // normals would give -1.
    EXPECT_GT(DotProduct(n, PlaneNormal(plane)), 0.99f);
    // The normal is perpendicular to the triangle, so a plane laid through P2 with it must hold P1
    // too.
    const T3DPlane fromNormal = PlaneFromPointNormal(p2, n);
    EXPECT_NEAR(0.0f, DistanceToPlane(p1, fromNormal), 1e-4f);
  }
}

TEST(Planes, MovedAndScaledPlanesHoldTheMovedAndScaledPoints) {
  // By hand: the plane 0.6x + 0.8z = 34 stretched twice along x holds (2x, y, z): 0.3x' +
  // 0.8z = 34, of normal length √0.73 = 0.854400, made unit length again.
  const T3DPlane sloped = ScaledPlane({0.6f, 0, 0.8f, -34}, {2, 1, 1});
  const double k = 1 / std::sqrt(0.73);
  EXPECT_NEAR(sloped.a, 0.3 * k, 1e-6);
  EXPECT_EQ(sloped.b, 0.0f);
  EXPECT_NEAR(sloped.c, 0.8 * k, 1e-6);
  // This tolerance is wider because the value is about -39.8, where neighbouring floats are
  // already about 4e-6 apart.
  EXPECT_NEAR(sloped.d, -34 * k, 1e-4);
  // x = 30 moved 10 along x is x = 40; a factor of 0 along the plane leaves it a plane.
  const T3DPlane bulkhead = MovedPlane({1, 0, 0, -30}, {10, 5, -2});
  EXPECT_EQ(bulkhead.a, 1.0f);
  // A move subtracts normal · shift from d: -30 - 1 · 10 = -40. The shifts along y and z lie
  // within the plane and do not count.
  EXPECT_EQ(bulkhead.d, -40.0f);
  const T3DPlane flattened = ScaledPlane({1, 0, 0, -30}, {2, 0, 1});
  EXPECT_EQ(flattened.a, 1.0f);
  EXPECT_EQ(flattened.d, -60.0f);
  EXPECT_EQ(flattened.b, 0.0f);
  // Any plane: the moved or scaled points of the plane lie on the new one, a point in
  // front stays in front, and the normal keeps its length; mirroring factors included.
  std::mt19937 random(7);
  // Negative factors mirror the points. Front must stay front even then, so the normal has to turn
  // with them.
  const T3DCoordinate factors[] = {{2, 2, 2}, {3, 0.5f, 1.5f}, {-1, 1, 1}, {2, -3, -0.5f}};
  for (int i = 0; i < 40; ++i) {
    const T3DCoordinate a = RandomPoint(random), b = RandomPoint(random), c = RandomPoint(random);
    const T3DPlane plane = PlaneFromPoints(a, b, c);
    // The normal has unit length, so this point is exactly one unit in front, apart from rounding.
    // A move keeps that distance, but scaling changes it, which is why the scaled plane is checked
    // for the sign alone.
    const T3DCoordinate front = PointAlong(a, PlaneNormal(plane), 1.0f);
    const T3DCoordinate shift = RandomPoint(random);
    const T3DPlane moved = MovedPlane(plane, shift);
    for (const T3DCoordinate& p : {a, b, c}) EXPECT_NEAR(0.0f, PlaneDistance(VectorSum(p, shift), moved), 1e-4f);
    EXPECT_NEAR(1.0, SignedDistanceDouble(VectorSum(front, shift), moved), 1e-4);
    const T3DCoordinate& factor = factors[i % 4];
    const T3DPlane scaled = ScaledPlane(plane, factor);
    EXPECT_NEAR(1.0f, VectorLength(PlaneNormal(scaled)), 1e-5f);
    for (const T3DCoordinate& p : {a, b, c}) EXPECT_NEAR(0.0f, PlaneDistance(ScaledPoint(p, factor), scaled), 1e-4f);
    EXPECT_GT(SignedDistanceDouble(ScaledPoint(front, factor), scaled), 0.0);
  }
}

TEST(Planes, ProjectionAndMirrorImage) {
  const T3DPlane plane{2, 0, 0, -4};  // x = 2, normal not of unit length
  // The plane's value at x = 5 is 2 · 5 - 4 = 6. Divided by the squared normal length 4 and
  // multiplied by the normal 2, it gives a way back of 3, to x = 2. Twice that way gives the
  // mirror image at x = -1.
  ExpectNearPoint({2, 1, 1}, ProjectPointOnPlane({5, 1, 1}, plane), 1e-6f);
  ExpectNearPoint({-1, 1, 1}, MirrorPoint({5, 1, 1}, plane), 1e-6f);
  // A plane without a normal has no foot point; the result is the zero point instead of a division
  // by zero.
  EXPECT_EQ(ZeroPoint, ProjectPointOnPlane({5, 1, 1}, {0, 0, 0, 5}));
  std::mt19937 random(3);
  for (int i = 0; i < 50; ++i) {
    const T3DCoordinate a = RandomPoint(random), b = RandomPoint(random), c = RandomPoint(random);
    const T3DPlane oblique = PlaneFromPoints(a, b, c);
    const T3DCoordinate p = RandomPoint(random);
    const T3DCoordinate foot = ProjectPointOnPlane(p, oblique);
    EXPECT_NEAR(0.0f, PlaneDistance(foot, oblique), 1e-4f);
    EXPECT_NEAR(-PlaneDistance(p, oblique), PlaneDistance(MirrorPoint(p, oblique), oblique), 1e-3f);
  }
}

TEST(Lines, DistancesAndFootPoints) {
  // The foot at x = 7 is beyond the second point at x = 2, so the line counts as endless. The
  // distance is √(3² + 4²) = 5.
  EXPECT_FLOAT_EQ(5.0f, PointLineDistance({7, 3, 4}, {0, 0, 0}, {2, 0, 0}));
  // Two equal points define no line, and the distance to that point is returned. The projection
  // below gives back the point itself in that case.
  EXPECT_FLOAT_EQ(5.0f, PointLineDistance({3, 4, 0}, {0, 0, 0}, {0, 0, 0}));
  ExpectNearPoint({7, 0, 0}, ProjectPointOnLine({7, 3, 4}, {1, 0, 0}, {2, 0, 0}), 1e-6f);
  EXPECT_EQ((T3DCoordinate{7, 3, 4}), ProjectPointOnLine({7, 3, 4}, {1, 1, 1}, {1, 1, 1}));
  // The direction is first point minus second and is not brought to unit length; the line starts
  // at the first point.
  const T3DLine line = LineFromPoints({1, 2, 3}, {0, 0, 0});
  EXPECT_EQ((T3DCoordinate{1, 2, 3}), line.Direction);
  EXPECT_EQ((T3DCoordinate{1, 2, 3}), line.Point);
}

TEST(Lines, LinePlaneIntersection) {
  T3DCoordinate result{9, 9, 9};
  // z runs from -1 to 3 and reaches 0 after a quarter of the way, at x = 0.25 · 2 and y = 0.25 ·
  // 4.
  EXPECT_TRUE(LinePlaneIntersection({0, 0, -1}, {2, 4, 3}, {0, 0, 1, 0}, result));
  ExpectNearPoint({0.5f, 1.0f, 0.0f}, result, 1e-6f);
  result = {9, 9, 9};
  // Both points are at z = 1, parallel to the plane. The call returns false and leaves the result
  // as it was, so callers must look at the return value first.
  EXPECT_FALSE(LinePlaneIntersection({0, 0, 1}, {5, 2, 1}, {0, 0, 1, 0}, result));
  EXPECT_EQ((T3DCoordinate{9, 9, 9}), result);
}

TEST(Encoding, CoordinatesAndPlanesGoThroughTheFileBuffer) {
  TNavoFileBuffer buffer;
  const T2DCoordinate p2{1.5f, -2.25f};
  const T3DCoordinate p3{3.0f, 4.0f, -0.125f};
  const T3DPlane plane{0.0f, 0.6f, 0.8f, -12.5f};
  buffer.Add(p2);
  buffer.Add(p3);
  buffer.Add(plane);
  ASSERT_EQ(8 + 12 + 16, buffer.Count());
  // Field by field, little-endian floats.
  const float expected[] = {1.5f, -2.25f, 3.0f, 4.0f, -0.125f, 0.0f, 0.6f, 0.8f, -12.5f};
  // The bytes are put together by shifting, so the check of the file's byte order does not depend
  // on the machine running it.
  for (size_t i = 0; i < std::size(expected); ++i) {
    uint32_t bits = 0;
    for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(buffer.Data()[4 * i + b]) << (8 * b);
    float value;
    std::memcpy(&value, &bits, 4);
    EXPECT_EQ(expected[i], value) << i;
  }
  // Reset goes back to the start for reading and keeps the bytes. The loads must follow the order
  // of the adds.
  buffer.Reset();
  T2DCoordinate q2;
  T3DCoordinate q3;
  T3DPlane qPlane;
  buffer.Load(q2);
  buffer.Load(q3);
  buffer.Load(qPlane);
  EXPECT_FALSE(buffer.Error());
  EXPECT_EQ(p2, q2);
  EXPECT_EQ(p3, q3);
  EXPECT_EQ(plane, qPlane);
}

}  // namespace
}  // namespace navo
