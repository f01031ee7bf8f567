/*
 * Checks the rotation matrices, the matrix product, the scale extraction and the point rotations
 * against worked values and against Eigen. Angles go in as degrees or as cosine and sine pairs,
 * and points count as column vectors, so the rightmost matrix of a product acts first. The random
 * tests use fixed seeds, let Eigen compute the same result in double precision and compare within
 * a tolerance. The sense of rotation matters throughout: the matrices turn a point clockwise seen
 * from the positive axis, while turns about a free axis are right-handed.
 */
#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>
#include <cstring>
#include <random>

#include "foundation/file_buffer.h"
#include "geometry/transformation_matrix.h"
#include "point_expectations.h"

namespace navo {
namespace {

constexpr double kPi = 3.14159265358979323846;

using test::ExpectNearPoint;
using test::RandomPoint;

T3DCoordinate FromEigen(const Eigen::Vector3d& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

Eigen::Vector3d ToEigen(const T3DCoordinate& p) { return {p.X, p.Y, p.Z}; }

TEST(TransformationMatrix, ElementaryRotations) {
  // The matrix and the direct turn have opposite senses: for 90 degrees (1, 0, 0) goes to (0, -1,
  // 0) here, but to (0, 1, 0) with RotateZ below, which takes cosine 0 and sine 1.
  ExpectNearPoint({0, -1, 0}, TransformPoint(RotationMatrixZ(90), {1, 0, 0}));
  ExpectNearPoint({0, 0, -1}, TransformPoint(RotationMatrixX(90), {0, 1, 0}));
  ExpectNearPoint({0, 0, 1}, TransformPoint(RotationMatrixY(90), {1, 0, 0}));
  EXPECT_EQ((T3DCoordinate{0, 1, 0}), RotateZ({1, 0, 0}, 0, 1));
  EXPECT_EQ((T3DCoordinate{0, 0, 1}), RotateX({0, 1, 0}, 0, 1));
  EXPECT_EQ((T3DCoordinate{0, 0, -1}), RotateY({1, 0, 0}, 0, 1));
  // The entries sit where the rows and columns say.
  const TNavoTransformationMatrix z = RotationMatrixZ(30);
  EXPECT_FLOAT_EQ(0.5f, z[0][1]);
  EXPECT_FLOAT_EQ(-0.5f, z[1][0]);
  EXPECT_FLOAT_EQ(std::sqrt(3.0f) / 2, z[0][0]);
  EXPECT_EQ(1.0f, z[2][2]);
  EXPECT_EQ(1.0f, z[3][3]);
}

TEST(TransformationMatrix, ProductsAgreeWithEigen) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> entry(-3, 3);
  for (int n = 0; n < 20; ++n) {
    TNavoTransformationMatrix a, b;
    Eigen::Matrix4d ea, eb;
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        a[r][c] = entry(random);
        b[r][c] = entry(random);
        // Eigen gets the stored float, which a double holds exactly, so both sides multiply the
        // same numbers.
        ea(r, c) = a[r][c];
        eb(r, c) = b[r][c];
      }
    }
    const TNavoTransformationMatrix product = MultiplyMatrices(a, b);
    const Eigen::Matrix4d expected = ea * eb;
    // An entry sums four products of at most 9 and stays within 36, where neighbouring floats lie
    // about 4e-6 apart; a tolerance of 1e-5 leaves room for rounding.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(expected(r, c), product[r][c], 1e-5);
  }
  const TNavoTransformationMatrix m = RotationMatrixX(17);
  // Exact equality is fair here, because multiplying by 1 and adding 0 rounds nothing.
  EXPECT_EQ(m, MultiplyMatrices(IdentityMatrix, m));
  EXPECT_EQ(m, MultiplyMatrices(m, IdentityMatrix));
  // Turns about one axis add up.
  const TNavoTransformationMatrix sum = MultiplyMatrices(RotationMatrixY(25), RotationMatrixY(35));
  const TNavoTransformationMatrix whole = RotationMatrixY(60);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(whole[r][c], sum[r][c], 1e-6);
}

TEST(TransformationMatrix, ExtractScaleGivesColumnLengths) {
  EXPECT_EQ((T3DCoordinate{1, 1, 1}), ExtractScale(IdentityMatrix));
  TNavoTransformationMatrix scale = IdentityMatrix;
  scale[0][0] = 2;
  scale[1][1] = 3;
  scale[2][2] = 4;
  scale[0][3] = 100;  // translation takes no part
  // The scale must stand rightmost: it stretches the columns to 2, 3 and 4, and the turns applied
  // from the left keep column lengths. On the left it would stretch the rows instead.
  const TNavoTransformationMatrix m = MultiplyMatrices(RotationMatrixZ(40), MultiplyMatrices(RotationMatrixX(-75), scale));
  ExpectNearPoint({2, 3, 4}, ExtractScale(m));
}

TEST(TransformationMatrix, StorageOrderThroughTheFileBuffer) {
  TNavoTransformationMatrix m;
  // Each entry names its place, 23 for [2][3] and 32 for [3][2], so a transposed layout would
  // show.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] = static_cast<float>(10 * r + c);
  TNavoFileBuffer buffer;
  buffer.Add(m);
  ASSERT_EQ(64, buffer.Count());
  // Entry [r][c] is the (4r + c)-th value, row after row.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float value;
      // Entry [2][3] is value 11 and starts at byte 44. Copying the bytes avoids reading a float
      // through a pointer that may not be aligned for one.
      std::memcpy(&value, buffer.Data().data() + 4 * (4 * r + c), 4);
      EXPECT_EQ(m[r][c], value);
    }
  }
  buffer.Reset();
  TNavoTransformationMatrix loaded{};
  buffer.Load(loaded);
  EXPECT_EQ(m, loaded);
}

TEST(Rotations, RotateCoordinateIsTheProductOfTheAxisTurns) {
  const T3DCoordinate p{1.5f, -2, 0.75f};
  EXPECT_EQ(p, RotateCoordinate(p, 1, 0, 1, 0, 1, 0));
  std::mt19937 random(9);
  std::uniform_real_distribution<double> angle(-180, 180);
  for (int i = 0; i < 30; ++i) {
    const double psi = angle(random), theta = angle(random), phi = angle(random);
    const T3DCoordinate q = RandomPoint(random);
    // The pairs go in as cosine then sine, for Z, then Y, then X. RotateCoordinate turns the way
    // the matrices do, so the same pair given to RotateZ turns the opposite way.
    const float cz = std::cos(psi * kPi / 180), sz = std::sin(psi * kPi / 180);
    const float cy = std::cos(theta * kPi / 180), sy = std::sin(theta * kPi / 180);
    const float cx = std::cos(phi * kPi / 180), sx = std::sin(phi * kPi / 180);
    // The matrix turns the frame, so the point turns the other way: about Z first.
    const Eigen::Matrix3d frame = (Eigen::AngleAxisd(-phi * kPi / 180, Eigen::Vector3d::UnitX()) *
                                   Eigen::AngleAxisd(-theta * kPi / 180, Eigen::Vector3d::UnitY()) *
                                   Eigen::AngleAxisd(-psi * kPi / 180, Eigen::Vector3d::UnitZ()))
                                      .toRotationMatrix();
    ExpectNearPoint(FromEigen(frame * ToEigen(q)), RotateCoordinate(q, cz, sz, cy, sy, cx, sx), 1e-4f);
    // With column vectors the Z matrix on the right acts first, then Y, then X, matching the order
    // in the Eigen product above.
    const TNavoTransformationMatrix product =
        MultiplyMatrices(MultiplyMatrices(RotationMatrixX(phi), RotationMatrixY(theta)), RotationMatrixZ(psi));
    ExpectNearPoint(TransformPoint(product, q), RotateCoordinate(q, cz, sz, cy, sy, cx, sx), 1e-4f);
    const T3DCoordinate centre = RandomPoint(random);
    // Turning about a centre means taking the offset from it, turning that offset and adding the
    // centre back.
    ExpectNearPoint(FromEigen(ToEigen(centre) + frame * (ToEigen(q) - ToEigen(centre))),
                    RotateCoordinateAbout(q, centre, cz, sz, cy, sy, cx, sx), 1e-4f);
  }
}

TEST(Rotations, OneHundredTwentyDegreesAboutTheDiagonalPermutesTheAxes) {
  const T3DCoordinate origin{0, 0, 0}, diagonal{1, 1, 1};
  // A third of a full turn about (1, 1, 1) carries X to Y, Y to Z and Z to X; the opposite sense
  // would send X to Z.
  ExpectNearPoint({0, 1, 0}, RotatePointAroundAxis({1, 0, 0}, diagonal, origin, 120));
  ExpectNearPoint({0, 0, 1}, RotatePointAroundAxis({0, 1, 0}, diagonal, origin, 120));
  ExpectNearPoint({1, 0, 0}, RotatePointAroundAxis({0, 0, 1}, diagonal, origin, 120));
  // The same axis shifted: points move with it.
  ExpectNearPoint({5, 6, 5}, RotatePointAroundAxis({6, 5, 5}, {6, 6, 6}, {5, 5, 5}, 120));
}

TEST(Rotations, RotationAboutAnAxisAgreesWithEigen) {
  std::mt19937 random(21);
  std::uniform_real_distribution<float> angle(-360, 360);
  for (int i = 0; i < 50; ++i) {
    const T3DCoordinate p = RandomPoint(random), a1 = RandomPoint(random), a2 = RandomPoint(random);
    const float degrees = angle(random);
    // Right-handed about the direction A1 − A2, through A1.
    const Eigen::Vector3d axis = (ToEigen(a1) - ToEigen(a2)).normalized();
    const Eigen::Vector3d expected =
        ToEigen(a1) + Eigen::AngleAxisd(degrees * kPi / 180, axis) * (ToEigen(p) - ToEigen(a1));
    ExpectNearPoint(FromEigen(expected), RotatePointAroundAxis(p, a1, a2, degrees), 2e-4f);
    ExpectNearPoint(p, RotatePointAroundAxis(p, a1, a2, 0), 1e-4f);
  }
}

TEST(Rotations, AxisParallelToXTurnsAboutX) {
  // The axis is the line Y = 1, Z = 1, so the point lies one unit below it in Z. A right-handed
  // quarter turn about +X takes that offset (0, -1) in Y and Z to (1, 0), which gives (3, 2, 1).
  const T3DCoordinate p{3, 1, 0};
  // Right-handed about +X, then about −X when the axis points the other way.
  ExpectNearPoint({3, 2, 1}, RotatePointAroundAxis(p, {7, 1, 1}, {0, 1, 1}, 90));
  ExpectNearPoint({3, 0, 1}, RotatePointAroundAxis(p, {0, 1, 1}, {7, 1, 1}, 90));
  // Nearly parallel axes turn the same way.
  ExpectNearPoint({3, 2, 1}, RotatePointAroundAxis(p, {7, 1.0001f, 1}, {0, 1, 1}, 90), 1e-3f);
  ExpectNearPoint({3, 0, 1}, RotatePointAroundAxis(p, {0, 1, 1.0001f}, {7, 1, 1}, 90), 1e-3f);
  ExpectNearPoint(p, RotatePointAroundAxis(p, {7, 1, 1}, {0, 1, 1}, 0));
  // An axis of no length leaves the point where it is.
  EXPECT_EQ(p, RotatePointAroundAxis(p, {2, 2, 2}, {2, 2, 2}, 45));
}

TEST(Rotations, OrientAlongAxis) {
  const T3DCoordinate p{1.25f, -0.5f, 2};
  ExpectNearPoint(p, OrientAlongAxis(p, {0, 0, 0}, {0, 0, 5}));
  // A direction of no length defines no frame, so the point must come back bit for bit, whatever
  // the base.
  EXPECT_EQ(p, OrientAlongAxis(p, {1, 2, 3}, {0, 0, 0}));
  std::mt19937 random(13);
  for (int i = 0; i < 50; ++i) {
    const T3DCoordinate base = RandomPoint(random), direction = RandomPoint(random);
    const Eigen::Vector3d unit = ToEigen(direction).normalized();
    // The local Z axis runs along Direction, and the frame stays rigid.
    const T3DCoordinate tip = OrientAlongAxis({base.X, base.Y, base.Z + 1}, base, direction);
    ExpectNearPoint(FromEigen(ToEigen(base) + unit), tip, 1e-5f);
    const T3DCoordinate q1 = RandomPoint(random), q2 = RandomPoint(random);
    // Equal distances before and after show that the frame neither scales nor shears, which the
    // tip alone would not reveal.
    EXPECT_NEAR(PointDistance(q1, q2),
                PointDistance(OrientAlongAxis(q1, base, direction), OrientAlongAxis(q2, base, direction)), 1e-4f);
  }
  // Along ±X the frame needs no turn about X.
  ExpectNearPoint({1, 0, 0}, OrientAlongAxis({0, 0, 1}, {0, 0, 0}, {3, 0, 0}));
  ExpectNearPoint({-1, 0, 0}, OrientAlongAxis({0, 0, 1}, {0, 0, 0}, {-3, 0, 0}));
}

}  // namespace
}  // namespace navo
