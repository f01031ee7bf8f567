/*
 * Checks how a value rule accepts or refuses a number, how the refusal is worded, and how a list
 * of rules is applied to the fields of an object. Most tests share the rule kDensity, whose range
 * leaves out 0 and takes in 100. The same value of 1025 is refused in one test and let through in
 * another, where a snapshot reading is in force.
 */
#include "foundation/value_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace navo {
namespace {

constexpr TNavoValueRule kDensity{3098 /* relative water density */, 0.0, 100.0, false, true};

TEST(ValueRules, BoundsAreIncludedOrNotAsTheRuleSays) {
  struct Case {
    double value;
    bool accepted;
  };
  // NaN compares false with both bounds, so a check written as "below the minimum or above the
  // maximum" would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const Case& c : {Case{0.0, false}, Case{1e-9, true}, Case{1.025, true}, Case{100.0, true},
                        Case{100.0001, false}, Case{-1.0, false}, Case{nan, false}, Case{inf, false}, Case{-inf, false}})
    EXPECT_EQ(kDensity.Accepts(c.value), c.accepted) << c.value;
}

TEST(ValueRules, TheRefusalNamesTheFieldTheValueAndTheRange) {
  EXPECT_EQ(RefusalText(kDensity, 1025.0),
            "The relative water density 1025 lies outside its range, from 0 (excluded) to 100.");
  EXPECT_EQ(RefusalText(kDensity, std::nan("")), "The relative water density is not a number (NaN).");
  try {
    RefuseUnlessAccepted(kDensity, 0.0);
    // Reached when nothing was thrown; without it a missing refusal would pass unnoticed, since
    // the checks sit in the handler.
    FAIL() << "a density of 0 was taken";
  } catch (const TNavoRefusedValueError& error) {
    EXPECT_EQ(error.Field(), "relative water density");
    EXPECT_EQ(error.Rule().FieldText, kDensity.FieldText);
    EXPECT_EQ(error.Value(), 0.0);
  }
  // A field named only while the program runs, in place of the rule's own name.
  EXPECT_EQ(RefusalTextOfField(kDensity, 1025.0, "heeling angle"),
            "The heeling angle 1025 lies outside its range, from 0 (excluded) to 100.");
}

// A rule without a field name still reads as a sentence, alone and after its holder.
TEST(ValueRules, TheRefusalOfAnUnnamedValueReadsAsASentence) {
  constexpr TNavoValueRule unnamed{0, 0.0, 1.0, true, true};
  EXPECT_EQ(unnamed.Field(), "");
  EXPECT_EQ(RefusalText(unnamed, std::nan("")), "The value is not a number (NaN).");
  // With a holder in front, the sentence continues after the colon and so begins in lower case.
  EXPECT_EQ(RefusalText(unnamed, std::nan(""), "Tank 1"), "Tank 1: the value is not a number (NaN).");
}

TEST(ValueRules, TheModelsOwnSnapshotIsReadBackAsItWasWritten) {
  // The object has to be named so that it lives to the end of the test; while it does, 1025 passes
  // although it exceeds the bound of 100.
  const TNavoSnapshotReading snapshot;
  EXPECT_NO_THROW(RefuseUnlessAccepted(kDensity, 1025.0));
}

struct TSettings {
  float Density = 1.025f;
  float Length = 24.0f;
};

TEST(ValueRules, AnObjectsFieldsAreCheckedInTheirOrder) {
  // Each entry pairs a rule with a function that reads its field as a double. The second rule
  // leaves out the two flags for the bounds and takes their defaults.
  const std::vector<TNavoCheckedField<TSettings>> fields = {
      {kDensity, [](const TSettings& s) { return double(s.Density); }},
      {{3065 /* design length */, -1e6, 1e6}, [](const TSettings& s) { return double(s.Length); }}};
  TSettings settings;
  EXPECT_EQ(FirstRefusedField(fields, settings), nullptr);
  // 2e6 exceeds the bound of 1e6 while the density stays valid, so the search must pass the first
  // entry and return the second.
  settings.Length = 2e6f;
  ASSERT_NE(FirstRefusedField(fields, settings), nullptr);
  EXPECT_EQ(FirstRefusedField(fields, settings)->Rule.Field(), "design length");
  // The caller picks the exception type through the template argument.
  EXPECT_THROW(RefuseUnacceptedFields<std::runtime_error>(fields, settings), std::runtime_error);
}

}  // namespace
}  // namespace navo
