/*
 * Checks that a start, end and step become an ascending list of values, or else an emptied list
 * and one error message. The first test runs a table of cases through the overload taking plain
 * floats. The second feeds the overload taking three input boxes, and both read what was shown
 * from a headless UI.
 */
#include "controls/typed_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "controls/num_input.h"
#include "platform/ui.h"

namespace navo {
namespace {

// Every window that takes a range as start, end and step refuses it through this one
// function: the values when they can be computed, else one error naming why.
TEST(TypedRange, GivesTheValuesOrOneRefusal) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float start, end, step;
    int32_t max;
    std::vector<float> values;
    std::string refusal;  // empty: nothing shown
  };
  // In the millions case 0.001f lies just above 0.001, so 999999 whole steps fit in 1000 and the
  // start makes 1000000 values.
  const Case cases[] = {
      {"a range inside the limit", 1, 2, 0.5f, 3, {1, 1.5f, 2}, ""},
      {"ends given either way round", 2, 1, -0.5f, 3, {1, 1.5f, 2}, ""},
      {"one value more than the limit", 1, 2, 0.5f, 2, {}, "Too many trims: 3 (at most 2)"},
      {"a step that makes millions", 0, 1000, 0.001f, 1000, {}, "Too many trims: 1000000 (at most 1000)"},
      {"an end that is no number", nan, 2, 0.5f, 10, {}, "Invalid value"},
      {"an infinite step", 1, 2, inf, 10, {}, "Invalid value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedHeadlessUi ui;
    // The leftover 99 makes a call that appends, or refuses without clearing, fail the comparison.
    std::vector<float> values{99.0f};
    EXPECT_EQ(TypedRange(c.start, c.end, c.step, c.max, "trims", values), c.refusal.empty());
    EXPECT_EQ(values, c.values);
    if (c.refusal.empty()) {
      EXPECT_TRUE(ui->Shown.empty());
      continue;
    }
    // Must stop here on a mismatch, since Shown[0] is read next.
    ASSERT_EQ(ui->Shown.size(), 1u);
    EXPECT_EQ(ui->Shown[0].dialog.Msg, c.refusal);
    EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtError);
  }
}

TEST(TypedRange, ReadsTheThreeBoxesOfAWindow) {
  ScopedHeadlessUi ui;
  TNavoNumInput start, end, step;
  start.SetValue(0);
  end.SetValue(10);
  step.SetValue(5);
  std::vector<float> values;
  ASSERT_TRUE(TypedRange(start, end, step, 10, "drafts", values));
  EXPECT_EQ(values, (std::vector<float>{0, 5, 10}));
  step.SetValue(1);
  EXPECT_FALSE(TypedRange(start, end, step, 10, "drafts", values));
  // Comparing the whole list also proves the accepted call before showed nothing.
  EXPECT_EQ(ui->ShownTexts(), std::vector<std::string>{"Too many drafts: 11 (at most 10)"});
}

}  // namespace
}  // namespace navo
