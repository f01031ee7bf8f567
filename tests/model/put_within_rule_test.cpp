// A number put within its rule lands on the nearest value the rule takes: a bound it
// includes, or the first value inside a bound it excludes; a number that is no number is
// put where 0 would be.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/value_rules.h"
#include "geometry/notices.h"
#include "model/put_within_rule.h"

namespace navo {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(PutWithinRule, LandsOnTheNearestValueTheRuleTakes) {
  struct TCase {
    const char* What;
    TNavoValueRule Rule;
    float Given;
    float Held;
  };
  const TNavoValueRule oneToFive{.Lowest = 1.0, .Highest = 5.0};
  const TNavoValueRule belowZero{.Lowest = -5.0, .Highest = -1.0};
  const TNavoValueRule positive{.Lowest = 0.0, .Highest = 5.0, .LowestIncluded = false};
  const TNavoValueRule aroundZero{.Lowest = -5.0, .Highest = 5.0};
  const float firstAboveZero = std::nextafter(0.0f, 1.0f);
  const TCase cases[] = {
      {"above an included bound", oneToFive, 7.0f, 5.0f},
      {"below an included bound", oneToFive, -2.0f, 1.0f},
      {"no number, 0 below the range", oneToFive, kNaN, 1.0f},
      {"no number, 0 above the range", belowZero, kNaN, -1.0f},
      {"no number, 0 inside the range", aroundZero, kNaN, 0.0f},
      {"no number, 0 an excluded bound", positive, kNaN, firstAboveZero},
      {"below an excluded bound", positive, -3.0f, firstAboveZero},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    float value = c.Given;
    TNavoNotices notices;
    EXPECT_TRUE(PutWithinRule(c.Rule, value, &notices));
    EXPECT_EQ(value, c.Held);
    EXPECT_TRUE(c.Rule.Accepts(value));
    EXPECT_EQ(notices.Items().size(), 1u);
  }
  float kept = 3.0f;
  EXPECT_FALSE(PutWithinRule(oneToFive, kept, nullptr));
  EXPECT_EQ(kept, 3.0f);
}

}  // namespace
}  // namespace navo
