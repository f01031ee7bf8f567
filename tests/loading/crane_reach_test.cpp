// The crane's hook against its reach for cranes of several shapes: the hook always lies
// Reach from the slewing axis in the slewing direction, also with the jib upright, where
// the tip stands on the axis and only the sheave's radius is left.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "loading/load_crane.h"

namespace navo {
namespace {

constexpr double kReachDeg = M_PI / 180.0;

TEST(CraneReach, HookLiesReachFromTheAxisInTheSlewingDirection) {
  const struct {
    float Offset, Length, Sheave, AttachHeight, MaxTopping;
    float Slew, Topping;
  } cases[] = {
      {0.0f, 15.0f, 0.5f, 4.0f, 80.0f, 0.0f, 45.0f},    {2.0f, 15.0f, 0.5f, 4.0f, 80.0f, 30.0f, 60.0f},
      {-1.0f, 12.0f, 0.3f, 3.0f, 80.0f, -120.0f, 20.0f}, {0.5f, 20.0f, 0.75f, 5.0f, 90.0f, 200.0f, 75.0f},
      // Upright: the tip is on the axis (offset 0) or just beyond it.
      {0.0f, 15.0f, 0.5f, 4.0f, 90.0f, 0.0f, 90.0f},     {0.0f, 15.0f, 0.5f, 4.0f, 90.0f, 135.0f, 90.0f},
      {1.0f, 15.0f, 0.5f, 4.0f, 90.0f, -90.0f, 90.0f},
  };
  const T3DCoordinate a{12.0f, -3.0f, 6.0f};
  for (const auto& c : cases) {
    const std::string what = "offset " + std::to_string(c.Offset) + " slew " + std::to_string(c.Slew) + " topping " +
                             std::to_string(c.Topping);
    TNavoLoadCrane crane;
    crane.SetAttachPoint(a);
    crane.SetJibOffset(c.Offset);
    crane.SetJibLength(c.Length);
    crane.SetBlockRadiusTip(c.Sheave);
    crane.SetJibAttachHeight(c.AttachHeight);
    crane.SetMaxToppingAngle(c.MaxTopping);
    crane.SetSlewingAngle(c.Slew);
    crane.SetToppingAngle(c.Topping);
    ASSERT_FLOAT_EQ(crane.ToppingAngle(), c.Topping) << what;

    const double s = c.Slew * kReachDeg, t = c.Topping * kReachDeg;
    const double r = (c.Offset + c.Length) * std::cos(t) + c.Sheave;
    EXPECT_NEAR(crane.Reach(), r, 1e-5) << what;
    const T3DCoordinate hook = crane.MastTopPosition();
    EXPECT_NEAR(hook.X, a.X + r * std::cos(s), 2e-5) << what;
    EXPECT_NEAR(hook.Y, a.Y + r * std::sin(s), 2e-5) << what;
    // The jib turns about the topping axis, its offset with it.
    EXPECT_NEAR(hook.Z, a.Z + c.AttachHeight + (c.Offset + c.Length) * std::sin(t), 2e-5) << what;
  }
}

// With the jib allowed upright, a target on the slewing axis is as near as the hook
// comes: the sheave's radius away, never a point the wire cannot hang from.
TEST(CraneReach, UprightJibKeepsTheHookBesideTheAxis) {
  TNavoLoadCrane crane;
  crane.SetMaxToppingAngle(90.0f);
  crane.SetTargetPoint({0.0f, 0.0f, -2.0f});
  EXPECT_FLOAT_EQ(crane.ToppingAngle(), 90.0f);
  const T3DCoordinate hook = crane.MastTopPosition();
  EXPECT_NEAR(std::hypot(hook.X, hook.Y), crane.BlockRadiusTip(), 1e-5);
  EXPECT_NEAR(std::hypot(hook.X, hook.Y), crane.Reach(), 1e-5);
  EXPECT_NEAR(crane.RunningLength(), hook.Z + 2.0f, 1e-5);
}

}  // namespace
}  // namespace navo
