#include "geometry/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/numeric_tables.h"
#include "platform/ui.h"

namespace navo {
namespace {

TEST(LinearInterpolation, Table) {
  struct Case {
    float x, x1, y1, x2, y2;
    bool clamp;
    float expected;
  };
  const Case cases[] = {
      {5, 0, 0, 10, 20, false, 10},
      {20, 0, 0, 10, 20, false, 40},
      {20, 0, 0, 10, 20, true, 10},   // outside Y1..Y2: the mean
      {-5, 0, 0, 10, 20, true, 10},
      {2, 0, 20, 10, 0, true, 10},    // Y1 > Y2: clamping always gives the mean
      {2, 0, 20, 10, 0, false, 16},
      {3, 3, 1, 3, 2, false, 1.5f},   // X1 = X2
      {100, 3, 1, 3, 2, false, 1.5f},
      {3.000001f, 3, 1, 3.000002f, 2, false, 1.5f},  // within 1e-5 and between
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x=" << c.x << " clamp=" << c.clamp);
    EXPECT_FLOAT_EQ(LinearInterpolation(c.x, c.x1, c.y1, c.x2, c.y2, c.clamp), c.expected);
  }
}

TEST(LinearInterpolation, ResultBeyondFloatRangeFallsBackToTheMean) {
  const float result = LinearInterpolation(1e30f, 0, 0, 1e-30f, 1e30f, false);
  EXPECT_TRUE(std::isfinite(result));
  EXPECT_FLOAT_EQ(result, 5e29f);
}

TEST(RegulaFalsiStep, EstimatesWithinTheBracket) {
  // Value rises linearly with level: the step hits the level at once.
  EXPECT_FLOAT_EQ(RegulaFalsiStep(15, 10, 1, 20, 2, 0), 1.5f);
  // Equal values: the mean level.
  EXPECT_FLOAT_EQ(RegulaFalsiStep(15, 10, 1, 10, 3, 0), 2.0f);
  EXPECT_FLOAT_EQ(RegulaFalsiStep(15, 10, 1, 10.0005f, 3, 0), 2.0f);
  // Over-relaxation by h/Factor.
  EXPECT_FLOAT_EQ(RegulaFalsiStep(15, 10, 1, 20, 2, 10), 1.65f);
  // Estimates outside the bracket become the mean.
  EXPECT_FLOAT_EQ(RegulaFalsiStep(30, 10, 1, 20, 2, 0), 1.5f);
  EXPECT_FLOAT_EQ(RegulaFalsiStep(15, 10, 1, 20, 2, 1), 1.5f);
  // A vanishing factor cannot produce infinity.
  EXPECT_FLOAT_EQ(RegulaFalsiStep(15, 10, 1, 20, 2, 1e-40f), 1.5f);
}

TEST(InterpolateTable, InterpolatesWholeRows) {
  ScopedHeadlessUi ui;
  const TFloatGrid table{{0, 10, 100}, {2, 20, 200}, {4, 0, 0}};
  TFloatArray row{-1};
  ASSERT_TRUE(InterpolateTable(table, row, 1));
  EXPECT_EQ(row, (TFloatArray{1, 15, 150}));
  ASSERT_TRUE(InterpolateTable(table, row, 3));
  EXPECT_EQ(row, (TFloatArray{3, 10, 100}));
  // A key exactly between rows takes the first bracketing pair.
  ASSERT_TRUE(InterpolateTable(table, row, 2));
  EXPECT_EQ(row, (TFloatArray{2, 20, 200}));

  row = {7};
  EXPECT_FALSE(InterpolateTable(table, row, 5));
  EXPECT_EQ(row, TFloatArray{7});
  EXPECT_FALSE(InterpolateTable({{0, 1}}, row, 0));  // fewer than 2 rows
  EXPECT_FALSE(InterpolateTable({}, row, 0));
  EXPECT_TRUE(ui->Shown.empty());
}

TEST(InterpolateTable, DescendingKeysAndRepeatedKeys) {
  ScopedHeadlessUi ui;
  TFloatArray row;
  ASSERT_TRUE(InterpolateTable({{2, 20}, {0, 10}}, row, 0.5f));
  EXPECT_EQ(row, (TFloatArray{0.5f, 12.5f}));
  // Two rows with the key X: the earlier row, not 0/0.
  ASSERT_TRUE(InterpolateTable({{1, 5}, {1, 9}}, row, 1));
  EXPECT_EQ(row, (TFloatArray{1, 5}));
  EXPECT_FALSE(InterpolateTable({{}, {}}, row, 0));  // rows without a key column
}

// The refusal is the caller's to show: the table reports its text and shows nothing.
TEST(InterpolateTable, RowsOfDifferentLengthAreRefused) {
  ScopedHeadlessUi ui;
  TFloatArray row{7};
  std::string error;
  EXPECT_FALSE(InterpolateTable({{0, 1, 2}, {1, 2}}, row, 0.5f, &error));
  EXPECT_EQ(error, "Invalid table in InterpolateTable");
  EXPECT_EQ(row, TFloatArray{7});
  EXPECT_FALSE(InterpolateTable({{0, 1, 2}, {1, 2}}, row, 0.5f));  // no text asked for
  EXPECT_TRUE(ui->Shown.empty());
}

TNavoCoordinateArray PolynomialPoints(int32_t n, double a, double b, double c, double d) {
  TNavoCoordinateArray points;
  for (int32_t k = 0; k < n; ++k) {
    const double t = k;
    points.push_back({static_cast<float>(t), static_cast<float>(a * t * t * t + b * t * t + c * t + d),
                      static_cast<float>(-2 * t * t + 1)});
  }
  return points;
}

TEST(FairPoints, LeavesPolynomialsUpToDegreeTwoUnchanged) {
  for (int32_t n : {5, 6, 9, 20}) {
    SCOPED_TRACE(n);
    for (auto [b, c, d] : {std::tuple{0.0, 0.0, 3.0}, {0.0, 2.5, -1.0}, {0.75, -3.0, 2.0}}) {
      TNavoCoordinateArray points = PolynomialPoints(n, 0, b, c, d);
      const TNavoCoordinateArray before = points;
      FairPoints(points, n);
      EXPECT_EQ(points, before);
    }
  }
}

TEST(FairPoints, OnACubicOnlyTheTwoEndPointsAtEachSideMove) {
  const int32_t n = 8;
  TNavoCoordinateArray points = PolynomialPoints(n, 1, 0, 0, 0);  // y = t³: Δ³ = 6
  const TNavoCoordinateArray before = points;
  FairPoints(points, n);
  const float moves[n] = {6.0f / 5, -0.4f * 6, 0, 0, 0, 0, 0.4f * 6, -6.0f / 5};
  for (int32_t k = 0; k < n; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(points[k].Y - before[k].Y, moves[k], 1e-4);
    EXPECT_EQ(points[k].X, before[k].X);
    EXPECT_EQ(points[k].Z, before[k].Z);
  }
}

TEST(FairPoints, SmoothsANoisyPointAndIgnoresShortRows) {
  TNavoCoordinateArray points(7);
  points[3].Z = 35;  // a spike: Δ⁴ around it is 35·(1, −4, 6, −4, 1)
  FairPoints(points, 7);
  EXPECT_NEAR(points[3].Z, 35 - 0.08571429 * 6 * 35, 1e-4);
  EXPECT_NEAR(points[2].Z, 0.08571429 * 4 * 35, 1e-4);

  TNavoCoordinateArray shortRow{{0, 0, 0}, {1, 5, 0}, {2, 0, 0}, {3, 5, 0}};
  const TNavoCoordinateArray before = shortRow;
  FairPoints(shortRow, 4);
  EXPECT_EQ(shortRow, before);
  FairPoints(shortRow, 10);  // a count beyond the array smooths what is there
  EXPECT_EQ(shortRow, before);
}

TEST(NumericTables, FactorialTableIsReadyAtStartUp) {
  const auto& table = FactorialTable();
  EXPECT_EQ(table.size(), 51u);
  EXPECT_EQ(table[0], 1.0);
  EXPECT_EQ(table[5], 120.0);
  double factorial = 1;
  for (int k = 1; k <= 50; ++k) factorial *= k;
  EXPECT_EQ(table[50], factorial);
  EXPECT_NEAR(table[50] / 3.0414093201713376e64, 1.0, 1e-15);
  EXPECT_EQ(&FactorialTable(), &table);  // one table for the process
}

TEST(NumericTables, RandomIntegersStayInRange) {
  for (int i = 0; i < 1000; ++i) {
    const int32_t v = RandomInteger(225);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 225);
  }
  EXPECT_EQ(RandomInteger(0), 0);
}

}  // namespace
}  // namespace navo
