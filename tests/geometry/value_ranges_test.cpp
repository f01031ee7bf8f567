/*
 * Checks how a step is chosen for a range, how lists of evenly spaced values are built from two
 * bounds and a step, and how numbers and strings are sorted in place. Tables of cases run in
 * loops, with the inputs put in the trace so that a failure names its case. The list builders and
 * the sorters hand their result back through a count and an array, so the tests look at both;
 * after a sort, entries past the count are not part of the result.
 */
#include "geometry/value_ranges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/sorting.h"

namespace navo {
namespace {

TEST(CalculateStepSize, PowersOfTenTimesPowersOfTwo) {
  struct Case {
    int32_t minSteps, maxSteps;
    float range, expected;
  };
  // Each expected step splits the range into a number of steps inside the limits: 100 / 2 = 50 for
  // 50..60, and 3 / 0.2 = 15 for 10..20, with the sign of the range ignored. In the last case 1000
  // / 800 = 1.25 counts as one step, while 400 would still give more than one.
  const Case cases[] = {
      {5, 20, 10, 1},     {10, 15, 100, 10},  {50, 60, 100, 2}, {10, 20, 3, 0.2f},
      {10, 20, -3, 0.2f}, {1, 1, 1000, 800},  // 2.5 steps round to 2, not 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.range << " in " << c.minSteps << ".." << c.maxSteps);
    EXPECT_FLOAT_EQ(CalculateStepSize(c.minSteps, c.maxSteps, c.range), c.expected);
  }
}

TEST(CalculateStepSize, DegenerateInputsStillEnd) {
  // A negative maximum cannot be met: the search stops at zero steps.
  EXPECT_FLOAT_EQ(CalculateStepSize(0, -1, 10), 32);
  // No exact step is fixed for these ranges. It must be finite and above zero, so that a caller
  // can divide by it or advance with it.
  for (float range : {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    const float step = CalculateStepSize(5, 20, range);
    EXPECT_TRUE(std::isfinite(step) && step > 0) << range;
  }
}

// A range of 100 gets 10 ticks from a step of 10. A range of 7 gets 14 from 0.5, since a step of 1
// would give 7, too few.
TEST(AxisTickSpacing, TenToThirtyTicks) {
  EXPECT_FLOAT_EQ(AxisTickSpacing(100), 10);
  EXPECT_FLOAT_EQ(AxisTickSpacing(7), 0.5f);
  EXPECT_FLOAT_EQ(AxisTickSpacing(-7), 0.5f);
  for (float range : {0.0f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
    const float step = AxisTickSpacing(range);
    EXPECT_TRUE(std::isfinite(step) && step > 0) << range;
  }
}

TEST(BuildValueRange, Table) {
  struct Case {
    float bound1, bound2, step;
    TFloatArray expected;
  };
  // Swapped bounds and a negative step give the same ascending list. A step of 0 or 1e-6 yields
  // the lower bound alone. With 0.3 the list ends at 0.90000004, because the next sum, 1.2, is
  // well past the upper bound.
  const Case cases[] = {
      {0, 1, 0.25f, {0, 0.25f, 0.5f, 0.75f, 1}},
      {1, 0, 0.25f, {0, 0.25f, 0.5f, 0.75f, 1}},
      {0, 1, -0.25f, {0, 0.25f, 0.5f, 0.75f, 1}},
      {0, 1, 0, {0}},
      {0, 1, 1e-6f, {0}},
      {2, 2, 0.5f, {2}},
      {0, 1, 0.3f, {0, 0.3f, 0.6f, 0.90000004f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bound1 << ".." << c.bound2 << " by " << c.step);
    int32_t count = -1;
    // The stale entries and the count of -1 must be replaced, not appended to.
    TFloatArray values{9, 9};
    BuildValueRange(0, count, values, c.bound1, c.bound2, c.step);
    EXPECT_EQ(count, static_cast<int32_t>(c.expected.size()));
    EXPECT_EQ(values, c.expected);
  }
}

// The last sum lies just above 1 but below 1.001, the bound plus one percent of the step. Without
// that allowance the list would lose its upper bound and hold 10 values.
TEST(BuildValueRange, OvershootWithinOnePercentOfTheStepIsKept) {
  int32_t count = 0;
  TFloatArray values;
  BuildValueRange(0, count, values, 0, 1, 0.1f);  // float sums reach 1.0000001
  ASSERT_EQ(count, 11);
  EXPECT_NEAR(values.back(), 1.0f, 1e-6);
}

TEST(BuildValueRange, StepsTooSmallToAdvanceOrTooManyStayBounded) {
  int32_t count = 0;
  TFloatArray values;
  // 0.1 is below the float spacing at 1e7: the sum would never move.
  BuildValueRange(0, count, values, 1e7f, 1e7f + 16, 0.1f);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(values, TFloatArray{1e7f});

  // About 1e14 values are asked for here; the list is cut off at the limit and still agrees with
  // its count.
  BuildValueRange(0, count, values, 0, 1e9f, 1e-5f);
  EXPECT_EQ(count, kMaxValueRangeCount);
  EXPECT_EQ(static_cast<int32_t>(values.size()), count);

  // An infinite bound gives an empty list, which also clears what the call before left in the
  // array.
  BuildValueRange(0, count, values, 0, std::numeric_limits<float>::infinity(), 1);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(values.empty());
}

// Typed ranges are counted first: too many values, or numbers that are not finite, are
// refused with the count rather than cut short; what passes is BuildValueRange's list.
TEST(BuildBoundedValueRange, RefusesTooManyOrNonFiniteAndNamesTheCount) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float bound1, bound2, step;
    int32_t max;
    bool ok;
    int64_t count;
  };
  // The limit is inclusive: 0..999 makes 1000 values and passes, 0..1000 makes 1001 and is
  // refused. The float nearest 0.001 is slightly larger than 0.001, so 1000 holds about 999999.95
  // steps, and the count is 1000000 rather than 1000001. Input that is not finite reports a count
  // of 0.
  const Case cases[] = {
      {2, 1, 0.5f, 1000, true, 3},        {1, 1, 0, 1000, true, 1},     {0, 5, 0, 1000, true, 1},
      {0, 1, -0.25f, 1000, true, 5},      {0, 999, 1, 1000, true, 1000}, {0, 1000, 1, 1000, false, 1001},
      {0, 1e9f, 1, 100, false, 1000000001}, {0, 1, 1e-6f * 1.5f, 100, false, 666667},
      {0, 1000, 0.001f, 1000, false, 1000000}, {nan, 1, 1, 1000, false, 0},        {0, inf, 1, 1000, false, 0},  {0, 1, nan, 1000, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bound1 << ".." << c.bound2 << " by " << c.step);
    int64_t count = -1;
    TFloatArray values{7.0f};
    EXPECT_EQ(BuildBoundedValueRange(c.max, count, values, c.bound1, c.bound2, c.step), c.ok);
    EXPECT_EQ(count, c.count);
    if (!c.ok) {
      EXPECT_TRUE(values.empty());
      continue;
    }
    int32_t plainCount = 0;
    TFloatArray plain;
    BuildValueRange(c.max, plainCount, plain, c.bound1, c.bound2, c.step);
    EXPECT_EQ(values, plain);
  }
}

// Above about 8192 a float sum of a step of 0.1 or less moves by less than the step, so
// the list needs more entries than (Max − Min)/Step; it must still run to the upper bound.
TEST(BuildValueRange, ShortFloatStepsStillReachTheUpperBound) {
  struct Case {
    float bound1, bound2, step;
  };
  // Floats between 8192 and 16384 are 1/1024 apart, so adding 0.1 moves the sum by 102/1024 =
  // 0.0996. From 10000 to 12000 that takes about 20078 steps instead of 20000.
  const Case cases[] = {{10000, 12000, 0.1f}, {12000, 10000, -0.1f}, {-12000, -10000, 0.1f}, {8200, 8300, 0.01f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bound1 << ".." << c.bound2 << " by " << c.step);
    const float low = std::min(c.bound1, c.bound2), high = std::max(c.bound1, c.bound2);
    const float step = std::fabs(c.step);
    int32_t count = 0;
    TFloatArray values;
    BuildValueRange(0, count, values, c.bound1, c.bound2, c.step);
    ASSERT_EQ(static_cast<int32_t>(values.size()), count);
    EXPECT_GT(count, static_cast<int32_t>((high - low) / step) + 11);  // more than the first estimate
    EXPECT_EQ(values.front(), low);
    // A sum that stops moving would show up here as two equal neighbours. The assertion ends the
    // test at the first one instead of reporting thousands.
    for (int32_t i = 1; i < count; ++i) ASSERT_LT(values[i - 1], values[i]) << i;
    EXPECT_LE(values.back(), high + 0.01f * step);
    EXPECT_GT(values.back() + step, high);
  }
}

TEST(SortValues, SortsAndThinsTheFirstCountValues) {
  TFloatArray values{3, 1, 2, 1.000001f};
  int32_t count = 4;
  // With thinning on, 1 and 1.000001 count as one value, and the larger of the two stays.
  SortValues(values, count, true);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(TFloatArray(values.begin(), values.begin() + count), (TFloatArray{1.000001f, 2, 3}));

  values = {5, 4, 3, 2, 1, -7};
  count = 5;
  SortValues(values, count, false);
  EXPECT_EQ(values, (TFloatArray{1, 2, 3, 4, 5, -7}));  // beyond Count untouched
  EXPECT_EQ(count, 5);
}

TEST(SortValues, RunsOfCloseValuesCollapse) {
  // Each within 1e-5 of the next: one value survives; at the end the last one goes.
  TFloatArray values{1.000016f, 1, 1.000008f, 2, 2.000001f};
  int32_t count = 5;
  // Sorted, the first run is 1, 1.000008, 1.000016. Its ends are 1.6e-5 apart, more than the
  // tolerance, but neighbours are what is compared, so the whole run shrinks to its largest value.
  SortValues(values, count, true);
  ASSERT_EQ(count, 2);
  EXPECT_FLOAT_EQ(values[0], 1.000016f);
  EXPECT_FLOAT_EQ(values[1], 2);
}

TEST(SortValues, BadCountsAndNotANumberAreSafe) {
  TFloatArray values{2, 1};
  int32_t count = 10;
  // A count larger than the array is lowered to the array's size.
  SortValues(values, count, false);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(values, (TFloatArray{1, 2}));

  const float nan = std::numeric_limits<float>::quiet_NaN();
  values = {nan, 3, nan, 1, 2, nan};
  count = 6;
  // Comparisons with NaN are false, so a sort has no consistent order to work with; the check is
  // limited to the count not growing.
  SortValues(values, count, true);  // no order promised, only no harm
  EXPECT_LE(count, 6);
}

TEST(SortStringsUnique, Table) {
  struct Case {
    TNavoStringArray input;
    int32_t count;
    TNavoStringArray expectedFirst;
  };
  // The emoji is stored in UTF-16 as a surrogate pair starting with D83D, which is below FF5E, so
  // it comes first although its code point is higher.
  const Case cases[] = {
      {{"b", "a", "b", "c"}, 4, {"a", "b", "c"}},
      {{"b", "B", "a"}, 3, {"B", "a", "b"}},          // case-sensitive, ordinal
      {{"\U0001F600", "\uFF5E", "a"}, 3, {"a", "\U0001F600", "\uFF5E"}},  // UTF-16 code units
      {{"x", "x", "x"}, 3, {"x"}},
      {{"z", "y", "a"}, 2, {"y", "z"}},
      {{"only"}, 1, {"only"}},
  };
  for (const Case& c : cases) {
    TNavoStringArray strings = c.input;
    int32_t count = c.count;
    SortStringsUnique(strings, count);
    ASSERT_EQ(count, static_cast<int32_t>(c.expectedFirst.size()));
    EXPECT_EQ(TNavoStringArray(strings.begin(), strings.begin() + count), c.expectedFirst);
  }
  // The table compares the sorted part alone, so the untouched tail is looked at separately here.
  TNavoStringArray strings{"z", "y", "a"};
  int32_t count = 2;
  SortStringsUnique(strings, count);
  EXPECT_EQ(strings[2], "a");  // beyond Count untouched
}

}  // namespace
}  // namespace navo
