// The hull-form transformations on barges: Lackenby's method reaching a new prismatic
// coefficient and LCB as the hydrostatics engine measures them, a hull on target left
// alone, a run out of iterations, and the midship transformation.
#include "commands/hullform_fixture.h"
#include "geometry/units.h"

namespace navo::test {
namespace {

class HullformTransformationTest : public HullformTest {};

TEST_F(HullformTransformationTest, LackenbyReachesPrismaticAndLcb) {
  BuildBarge();
  TNavoHullformTransformation transformation(ship);
  const auto before = transformation.Evaluate();
  EXPECT_NEAR(before.Cp, 2.0 / 3, 0.02);
  EXPECT_NEAR(before.LCB, 50.0, 0.02);
  const auto [displacement0, lcb0] = Hydrostatics();
  const float density = ship.ProjectSettings().ProjectWaterRelativeDensity();
  // The current values are the hydrostatics' own.
  EXPECT_NEAR(DisplacementOfVolume(fuMetric_M, before.Volume, density, 1.0f), displacement0, 1e-5f * displacement0);
  EXPECT_NEAR(before.LCB, lcb0, 1e-4f);
  const float desiredVolume = 0.70f * before.Length * transformation.MainArea();
  const float asked = DisplacementOfVolume(fuMetric_M, desiredVolume, density, 1.0f);
  const float difference = asked - DisplacementOfVolume(fuMetric_M, before.Volume, density, 1.0f);
  std::vector<int32_t> iterations;
  const auto outcome = transformation.TransformLackenby(HullPoints(), desiredVolume, 51.0f, 15, [&](int32_t I) {
    iterations.push_back(I);
    return true;
  });
  ASSERT_TRUE(outcome.Succeeded()) << static_cast<int>(outcome.Result);
  EXPECT_LE(outcome.Iterations, 4);
  EXPECT_EQ(iterations.size() + 1, static_cast<size_t>(outcome.Iterations));
  EXPECT_TRUE(StationsInOrder());
  const auto after = transformation.Evaluate();
  // The coefficient asked for to 0.1 %, as the volume. The mainframe's own points stay,
  // but the surface there follows the rows beside it, which Lackenby's shift moves by
  // different amounts aft and fore: the mainframe section of this hull's mesh reads
  // 0.017 % less (on a mesh four levels finer 0.002 %), so Cp shows 0.7001.
  EXPECT_NEAR(after.Cp, 0.70f, 0.001f * 0.70f);
  const auto [displacement1, lcb1] = Hydrostatics();
  EXPECT_NEAR(displacement1, asked, 0.001f * asked);
  EXPECT_NEAR(lcb1, 51.0f, 0.001f * kLength);
  // The change the hydrostatics measure is the difference shown before the run, to a
  // thousandth of itself: the run measures what the hydrostatics measure, and stops
  // within 1e-5 of the volume.
  EXPECT_NEAR(displacement1 - displacement0, difference, 0.001f * std::fabs(difference));
  RecordProperty("Iterations", outcome.Iterations);
  std::printf("Lackenby: Cp %.4f -> %.4f, LCB %.3f -> %.3f (engine %.3f -> %.3f), displacement %.2f -> %.2f "
              "(asked %.2f; change %.2f, difference before %.2f), %d iterations\n",
              before.Cp, after.Cp, before.LCB, after.LCB, lcb0, lcb1, displacement0, displacement1, asked,
              displacement1 - displacement0, difference, outcome.Iterations);
}

TEST_F(HullformTransformationTest, HullOnTargetTakesOneIterationAndMovesNothing) {
  BuildBarge();
  TNavoHullformTransformation transformation(ship);
  const auto current = transformation.Evaluate();
  const std::vector<uint8_t> before = ModelRecord();
  const auto outcome = transformation.TransformLackenby(HullPoints(), current.Volume, current.LCB + 0.001f, 15);
  EXPECT_TRUE(outcome.Succeeded());
  EXPECT_EQ(outcome.Iterations, 1);
  EXPECT_FALSE(outcome.Moved);
  EXPECT_EQ(ModelRecord(), before);
}

TEST_F(HullformTransformationTest, OneIterationForALargeChangeFails) {
  BuildBarge();
  TNavoHullformTransformation transformation(ship);
  const auto current = transformation.Evaluate();
  const auto outcome = transformation.TransformLackenby(HullPoints(), current.Volume * 1.2f, 53.0f, 1);
  EXPECT_EQ(outcome.Result, TNavoTransformResult::NotConverged);
  EXPECT_EQ(outcome.Iterations, 2);
}

TEST_F(HullformTransformationTest, ZeroDivisorsEndTheRunWithoutMovingPoints) {
  BuildBarge();
  TNavoHullformTransformation transformation(ship);
  const std::vector<uint8_t> before = ModelRecord();
  const float nan = std::nanf("");
  for (const auto& [volume, lcb] : {std::pair{0.0f, 50.0f}, std::pair{nan, 50.0f}, std::pair{1000.0f, nan}}) {
    const auto outcome = transformation.TransformLackenby(HullPoints(), volume, lcb, 15);
    EXPECT_EQ(outcome.Result, TNavoTransformResult::ZeroDivisor);
    EXPECT_FALSE(outcome.Moved);
  }
  EXPECT_EQ(ModelRecord(), before);
}

TEST_F(HullformTransformationTest, MidshipCoefficientIsReachedKeepingTheBreadth) {
  BuildRoundBilgeHull();
  TNavoHullformTransformation transformation(ship);
  float area = 0;
  const float cm0 = transformation.GetMidshipCoefficient(area);
  const float desired = cm0 + 0.05f;
  float largest = 0;
  for (const TNavoSubdivisionControlPoint* p : HullPoints()) largest = std::max(largest, p->Coordinate().Y);
  std::vector<T3DCoordinate> centreline;
  for (const auto& row : Rows) centreline.push_back(Point(row[0])->Coordinate());
  const auto outcome = transformation.TransformMidship(HullPoints(), desired, 15);
  ASSERT_TRUE(outcome.Succeeded()) << cm0 << " " << outcome.Reached << " " << outcome.Iterations;
  EXPECT_NEAR(transformation.GetMidshipCoefficient(area), desired, 1e-4f);
  float largestAfter = 0;
  for (const TNavoSubdivisionControlPoint* p : HullPoints()) largestAfter = std::max(largestAfter, p->Coordinate().Y);
  EXPECT_NEAR(largestAfter, largest, 1e-4f);
  for (size_t i = 0; i < Rows.size(); ++i) EXPECT_EQ(Point(Rows[i][0])->Coordinate(), centreline[i]);
  std::printf("Midship: Cm %.4f -> %.4f (asked %.4f) in %d iterations\n", cm0, outcome.Reached, desired,
              outcome.Iterations);
}

TEST_F(HullformTransformationTest, MidshipCoefficientOutOfReachOrWithoutRangeFails) {
  BuildRoundBilgeHull();
  TNavoHullformTransformation transformation(ship);
  const auto outcome = transformation.TransformMidship(HullPoints(), 1.2f, 15);
  EXPECT_EQ(outcome.Result, TNavoTransformResult::NotConverged);
  EXPECT_LT(outcome.Reached, 1.0f);
  // Points on the centreline span no breadth: nothing moves.
  std::vector<TNavoSubdivisionControlPoint*> keel;
  for (const auto& row : Rows) keel.push_back(Point(row[0]));
  const std::vector<uint8_t> before = ModelRecord();
  EXPECT_EQ(transformation.TransformMidship(keel, 0.95f, 15).Result, TNavoTransformResult::TooFewPoints);
  EXPECT_EQ(ModelRecord(), before);
}

}  // namespace
}  // namespace navo::test
