/*
 * Checks how the model's typed lists are put in order and which typed entries are taken. The list
 * checks change the array in place, so each test hands over a copy or a local array and compares
 * what is left; the entry checks answer yes or no for one number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/settings_lists.h"

namespace navo {
namespace {

TEST(SettingsLists, HeelingAnglesStartUprightSortedWithoutRepeats) {
  const struct {
    TFloatArray In, Out;
  } cases[] = {
      {{30.0f, 10.0f, 10.000001f, -5.0f}, {0.0f, 10.000001f, 30.0f}},
      {{}, {0.0f}},
      {{-3.0f, -1.0f}, {0.0f}},
      {{0.0f, 5.0f}, {0.0f, 5.0f}},
      {{0.000001f, 5.0f}, {0.000001f, 5.0f}},  // upright within 1e-5 already
  };
  // The sizes must match before the loop indexes c.Out. The size also proves the merge, since at
  // 1e-6 either of 10 and 10.000001 would pass as the value kept.
  for (const auto& c : cases) {
    TFloatArray angles = c.In;
    CheckHeelingAngles(angles);
    ASSERT_EQ(angles.size(), c.Out.size());
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.Out[i], 1e-6f);
  }
}

TEST(SettingsLists, BulkheadsKeepNegativesAndMayBeEmpty) {
  TFloatArray positions{20.0f, -3.0f, 20.0f};
  CheckBulkheads(positions);
  EXPECT_EQ(positions, (TFloatArray{-3.0f, 20.0f}));
  TFloatArray none;
  CheckBulkheads(none);
  EXPECT_TRUE(none.empty());
}

TEST(SettingsLists, TypedEntriesMustBeFiniteAndAnglesAtMostAHalfTurn) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(AcceptedHeelingAngle(180.0));
  EXPECT_TRUE(AcceptedHeelingAngle(-5.0));
  EXPECT_FALSE(AcceptedHeelingAngle(180.01));
  EXPECT_FALSE(AcceptedHeelingAngle(nan));
  EXPECT_FALSE(AcceptedHeelingAngle(-inf));
  EXPECT_TRUE(AcceptedBulkhead(-1e6));
  EXPECT_FALSE(AcceptedBulkhead(nan));
  EXPECT_FALSE(AcceptedBulkhead(inf));
}

}  // namespace
}  // namespace navo
