// Sounding pipes and overflows: the automatic pipe of a centre box, sounding and ullage,
// planes from soundings, table points with and without the pipe, bounded loops, and the
// height an overflow takes under a fluid plane.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tank_fixtures.h"

namespace navo {
namespace {

using namespace tanktest;

// A centre box 0..4 × −2..2 × 1..5 with an automatic pipe.
std::unique_ptr<TNavoTank> CentreBox() {
  auto tank = std::make_unique<TNavoTank>(nullptr, nullptr);
  auto* box = static_cast<TNavoTankBoxCompartment*>(tank->AddNewCompartment(ctBoxSimple));
  box->SetClipShell(false);
  // The breadth bounds 0 and 2 describe one side only; a centre box takes in both, so the tank
  // spans y −2..2 and the centre line lies inside it.
  SetBox(*box, "0", "4", "0", "2", "1", "5");
  // The mode is chosen before the build, because the tests read the pipe's points straight after
  // it without another call.
  tank->SoundingPipe().Mode = smAuto;
  tank->BuildAll();
  return tank;
}

TEST(SoundingPipe, AutomaticPipeStartsAtTheSeamPoint) {
  auto tank = CentreBox();
  const auto& points = tank->SoundingPipe().Points;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_FLOAT_EQ(points[0].Point.X, 0.0f);
  EXPECT_FLOAT_EQ(points[0].Point.Y, 0.0f);
  EXPECT_FLOAT_EQ(points[0].Point.Z, 1.0f);
  EXPECT_FLOAT_EQ(points[1].Point.Z, 5.0f);
  EXPECT_FLOAT_EQ(tank->SoundingPipe().TotalLength(), 4.0f);
}

TEST(SoundingPipe, SoundingAndUllage) {
  auto tank = CentreBox();
  const double phi = 10 * std::numbers::pi / 180;
  struct Case {
    const char* Name;
    T3DPlane Plane;
    // Sounding and ullage share out the pipe's length of 4: a level at z 3 gives 3 − 1 = 2 below
    // and 5 − 3 = 2 above. Levels beyond either end are held to 0 and 4.
    float Sounding, Ullage;
  } cases[] = {{"below", Level(0), 0, 4},
               {"middle", Level(3), 2, 2},
               {"above", Level(9), 4, 0},
               // Heeled through (0, 0, 2.5): on the centre-line pipe the level is 2.5.
               {"heeled", {0, static_cast<float>(std::sin(phi)), static_cast<float>(std::cos(phi)),
                           static_cast<float>(-2.5 * std::cos(phi))},
                1.5f, 2.5f}};
  for (const Case& c : cases) {
    // No case expects a negative value, so an output left unwritten fails.
    float sounding = -1, ullage = -1;
    tank->SoundingPipe().Calculate(*tank, c.Plane, sounding, ullage);
    EXPECT_NEAR(sounding, c.Sounding, 1e-5) << c.Name;
    EXPECT_NEAR(ullage, c.Ullage, 1e-5) << c.Name;
  }
  T3DPlane plane{};
  // A sounding of 1.5 from the pipe's foot at z 1 puts the level at z 2.5; with the normal
  // straight up, that height is −d.
  ASSERT_TRUE(tank->SoundingPipe().CalculatePlaneFromSoundingLevel(*tank, 1.5f, {0, 0, 1}, plane));
  EXPECT_NEAR(-plane.d, 2.5, 1e-6);
  // A sounding longer than the pipe is not refused: the plane stops at the pipe's top, z 5.
  ASSERT_TRUE(tank->SoundingPipe().CalculatePlaneFromSoundingLevel(*tank, 99.0f, {0, 0, 1}, plane));
  EXPECT_NEAR(-plane.d, 5.0, 1e-6);
}

TEST(SoundingPipe, TablePointsWithAndWithoutThePipe) {
  auto tank = CentreBox();
  for (bool ignore : {true, false}) {
    int32_t n = 0;
    TNavoCoordinateArray points;
    ASSERT_TRUE(tank->SoundingPipe().SoundingPoints(*tank, {0, 0, 1}, 0.5f, n, points, ignore));
    // Both ends count: 4 / 0.5 + 1 = 9 points, from z 1 to z 5. The pipe spans the box's full
    // height, so ignoring it changes nothing.
    ASSERT_EQ(n, 9) << ignore;
    for (int32_t k = 0; k < n; ++k) EXPECT_NEAR(points[static_cast<size_t>(k)].Z, 1 + 0.5 * k, 1e-6);
  }
  // Starting from −1 shows that a refused step sets the count to 0 itself.
  int32_t n = -1;
  TNavoCoordinateArray points;
  EXPECT_FALSE(tank->SoundingPipe().SoundingPoints(*tank, {0, 0, 1}, std::nanf(""), n, points, false));
  EXPECT_FALSE(tank->SoundingPipe().SoundingPoints(*tank, {0, 0, 1}, INFINITY, n, points, true));
  EXPECT_EQ(n, 0);
  // A pipe of length 0 gives no points.
  tank->SoundingPipe().Mode = smManual;
  tank->SoundingPipe().Points = {{{1, 0, 2}, true}, {{1, 0, 2}, true}};
  // An empty table is still a success, unlike the steps refused above.
  EXPECT_TRUE(tank->SoundingPipe().SoundingPoints(*tank, {0, 0, 1}, 0.5f, n, points, false));
  EXPECT_EQ(n, 0);
}

TEST(Overflow, HeightUnderAFluidPlane) {
  const double phi = 10 * std::numbers::pi / 180;
  const T3DPlane heeled{0, static_cast<float>(std::sin(phi)), static_cast<float>(std::cos(phi)),
                        static_cast<float>(-5 * std::cos(phi))};
  struct Case {
    const char* Name;
    // The range may be given in either order; the height is held within it, so z 12 gives 10 and z
    // 7 gives 8.
    float Min, Max;
    T3DPlane Plane;
    double Height;
  } cases[] = {{"z 9", 8, 10, Level(9), 9},          {"z 12", 8, 10, Level(12), 10},
               {"z 7", 8, 10, Level(7), 8},          {"reversed z 9", 10, 8, Level(9), 9},
               {"reversed z 12", 10, 8, Level(12), 10}, {"heeled", 4, 8, heeled, 5 + 3 * std::tan(phi)}};
  for (const Case& c : cases) {
    TNavoTankOverflow overflow;
    overflow.SetMinHeight(c.Min);
    overflow.SetMaxHeight(c.Max);
    // The heeled plane stands at 5 on y 0 and at 5 + 3 tan 10° ≈ 5.53 on y −3; the higher level is
    // the one expected.
    overflow.SetCoordinates({{0, -3}, {1, -3}, {1, 0}});
    overflow.SetHeight(c.Plane);
    EXPECT_NEAR(overflow.CurrentHeight(), c.Height, 1e-5) << c.Name;
  }
}

}  // namespace
}  // namespace navo
