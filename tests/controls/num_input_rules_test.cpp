// The entry field's rules without a window: number writing and reading, the integer
// range, and what each typed key does to the text.
#include "controls/num_input_rules.h"

#include <gtest/gtest.h>

#include "platform/number_format.h"

namespace navo {
namespace {

struct FormatCase {
  long double value;
  int precision;
  int decimals;
  const char* text;
};

TEST(NumInputRulesTest, FormatFixedWritesDecimalsWithinThePrecision) {
  const FormatCase cases[] = {
      {0, 12, 2, "0.00"},
      {12, 12, 2, "12.00"},
      {-5, 12, 2, "-5.00"},
      {123.456L, 12, 2, "123.46"},
      {-0.001L, 12, 2, "0.00"},      // no "-0.00"
      {0.006L, 12, 2, "0.01"},
      {1, 7, 2, "1.00"},
      {10, 7, 2, "10.00"},
      {1234567.891L, 7, 2, "1234568.00"},  // seven significant digits, decimals padded
      {2, 18, 0, "2"},
      {1e20L, 12, 2, "1E20"},          // more integer digits than the precision
      {-1.5e15L, 12, 2, "-1.5E15"},
      {1.5e-20L, 12, 2, "0.00"},
      {0.125L, 12, 2, "0.13"},         // exact ties round away from zero
      {-0.125L, 12, 2, "-0.13"},
      {2.5L, 12, 0, "3"},
      {-2.5L, 12, 0, "-3"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals), c.text)
        << static_cast<double>(c.value) << " precision " << c.precision << " decimals " << c.decimals;
  }
}

TEST(NumInputRulesTest, NumInputTextToFloatReadsNumbersAndRefusesTheRest) {
  EXPECT_EQ(NumInputTextToFloat("12"), 12.0L);
  EXPECT_EQ(NumInputTextToFloat(" 1.5 "), 1.5L);
  EXPECT_EQ(NumInputTextToFloat("-0.25"), -0.25L);
  EXPECT_EQ(NumInputTextToFloat("1e3"), 1000.0L);
  EXPECT_EQ(NumInputTextToFloat("+5"), 5.0L);
  EXPECT_EQ(NumInputTextToFloat("1,5"), 1.5L);  // either decimal point
  for (const char* bad : {"", "-", "abc", "1,2,3", "1.234,5", "1.2.3", "inf", "nan", "1e", "--1", "@5"}) {
    EXPECT_THROW(NumInputTextToFloat(bad), ENavoConvertError) << bad;
  }
}

TEST(NumInputRulesTest, ParseTextKnowsEmptyAndRelativeEntries) {
  // An emptied field holds no number: it is never read as 0.
  for (const char* none : {"", "   ", "@"}) {
    EXPECT_THROW(ParseNumInputText(none, true), ENavoConvertError) << "'" << none << "'";
    EXPECT_TRUE(NumInputHoldsNoNumber(none)) << "'" << none << "'";
  }
  for (const char* some : {"0", " -", "1,5", "@5"}) EXPECT_FALSE(NumInputHoldsNoNumber(some)) << some;
  TParsedNumInput relative = ParseNumInputText(" @5 ", true);
  EXPECT_TRUE(relative.Relative);
  EXPECT_EQ(relative.Value, 5.0L);
  EXPECT_FALSE(ParseNumInputText("5", true).Relative);
  EXPECT_THROW(ParseNumInputText("@5", false), ENavoConvertError);
}

TEST(NumInputRulesTest, IntegersRoundHalfToEvenWithinTheirRange) {
  EXPECT_EQ(NumInputAsInteger(2.5L), 2);
  EXPECT_EQ(NumInputAsInteger(3.5L), 4);
  EXPECT_EQ(NumInputAsInteger(-2.5L), -2);
  EXPECT_EQ(NumInputAsInteger(2147483647.0L), 2147483647);
  EXPECT_EQ(NumInputAsInteger(-2147483647.0L), -2147483647);
  EXPECT_EQ(NumInputAsInteger(3e9L), 0);
  EXPECT_EQ(NumInputAsInteger(-2147483648.0L), 0);
}

TEST(NumInputRulesTest, IntegerRangePullsBoundsAndValueInside) {
  TNumRange range = CheckIntegerRange({-1e12L, 1e12L, 3e9L});
  EXPECT_EQ(range.Min, kIntegerRangeLo);
  EXPECT_EQ(range.Max, kIntegerRangeHi);
  EXPECT_EQ(range.Value, 0.0L);
  // The lower bound itself counts as outside, as it always did.
  range = CheckIntegerRange({kIntegerRangeLo, kIntegerRangeLo, 5});
  EXPECT_EQ(range.Max, kIntegerRangeHi);
  range = CheckIntegerRange({1, 10, 5});
  EXPECT_EQ(range.Min, 1.0L);
  EXPECT_EQ(range.Max, 10.0L);
  EXPECT_EQ(range.Value, 5.0L);
}

TEST(NumInputRulesTest, ExitTextDropsAllButTheNumber) {
  EXPECT_EQ(NumInputExitText(""), "");
  EXPECT_EQ(NumInputExitText("@"), "");
  EXPECT_EQ(NumInputExitText("@5"), "5");
  EXPECT_EQ(NumInputExitText("-1.5"), "-1.5");
  EXPECT_EQ(NumInputExitText("1 2x"), "12");
  EXPECT_EQ(NumInputExitText("1,5"), "1.5");
  EXPECT_EQ(NumInputExitText("-0,25"), "-0.25");
  EXPECT_EQ(NumInputExitText("1,5.3"), "1.5.3");
  EXPECT_THROW(NumInputTextToFloat(NumInputExitText("1,5,3")), ENavoConvertError);
}

struct KeyCase {
  const char* what;
  const char* text;
  int selStart;
  int selLength;
  char key;
  const char* expected;
  int caret;
  bool beep;
  int decimals = 2;
  bool relative = false;
};

TEST(NumInputRulesTest, TypedKeysKeepTheNumberWellFormed) {
  const KeyCase cases[] = {
      {"digit appended", "12", 2, 0, '3', "123", 3, false},
      {"full integer part: separator instead", "123456789", 9, 0, '5', "123456789.", 10, false},
      {"full integer part: digit inside refused", "123456789", 4, 0, '5', "123456789", 4, true},
      {"full integer part with separator refuses digits", "123456789.5", 3, 0, '1', "123456789.5", 3, true},
      {"decimals after a full integer part", "123456789.5", 11, 0, '6', "123456789.56", 12, false},
      {"digit right after separator, integer part full", "123456789.", 10, 0, '4', "123456789.4", 11, false},
      {"second separator", "12.5", 4, 0, '.', "12.5", 4, true},
      {"separator too far left", "12345", 1, 0, '.', "12345", 1, true},
      {"separator with two after it", "12345", 3, 0, '.', "123.45", 4, false},
      {"minus not at start", "12", 1, 0, '-', "12", 1, true},
      {"minus at start", "12", 0, 0, '-', "-12", 1, false},
      {"decimal part full", "1.23", 4, 0, '4', "1.23", 4, true},
      {"digit in integer part", "1.23", 1, 0, '4', "14.23", 2, false},
      {"selection reaching separator takes decimals", "34.56", 1, 3, '7', "37", 2, false},
      {"selection before separator", "345.6", 0, 2, '9', "95.6", 1, false},
      {"backspace", "12.5", 2, 0, 8, "1.5", 1, false},
      {"backspace at start", "12", 0, 0, 8, "12", 0, false},
      {"backspace deleting selection only", "12.34", 0, 5, 8, "", 0, false},
      {"backspace joining parts that fit", "1234567.89", 8, 0, 8, "123456789", 7, false},
      {"backspace joining parts too long", "12345678.91", 9, 0, 8, "12345678.91", 9, true},
      {"consumed key still cleans the text", "1a2", 3, 0, 0, "12", 2, false},
      {"consumed key keeps the selected text", "123", 0, 1, 0, "123", 0, false},
      {"consumed key keeps the whole text selected", "1.80", 0, 4, 0, "1.80", 0, false},
      {"refused minus keeps the selected decimals", "12.5", 3, 1, '-', "12.5", 3, true},
      {"refused separator keeps the selection", "12.5", 0, 1, '.', "12.5", 0, true},
      {"digit over the whole text replaces it", "1.80", 0, 4, '2', "2", 1, false},
      {"integer: no separator", "12", 2, 0, '.', "12", 2, true, 0},
      {"integer: twelve digits", "12345678901", 11, 0, '2', "123456789012", 12, false, 0},
      {"integer: length limit", "123456789012", 12, 0, '3', "123456789012", 12, false, 0},
      {"relative mark kept", "@5", 2, 0, '1', "@51", 3, false, 2, true},
      {"relative mark removed when not allowed", "@5", 2, 0, '1', "51", 2, false},
  };
  for (const KeyCase& c : cases) {
    TNumKeyRules rules;
    rules.Digits = 12;
    rules.Decimals = c.decimals;
    rules.AllowRelativeValues = c.relative;
    TNumKeyResult result = ApplyNumInputKey({c.text, c.selStart, c.selLength}, c.key, rules);
    EXPECT_EQ(result.State.Text, c.expected) << c.what;
    EXPECT_EQ(result.State.SelStart, c.caret) << c.what;
    EXPECT_EQ(result.Beep, c.beep) << c.what;
  }
}

// A letter typed over a selection (after Tab, a triple click, or a refusal, each of
// which selects the field) is refused and leaves the text and its selection as they were.
TEST(NumInputRulesTest, ARefusedKeyOverASelectionKeepsTheTextSelected) {
  TNumKeyRules rules;
  for (const TNumEditState& state : {TNumEditState{"1.80", 0, 4}, TNumEditState{"-12.25", 1, 3}}) {
    const TNumKeyResult result = ApplyNumInputKey(state, 0, rules);
    EXPECT_TRUE(result.Refused) << state.Text;
    EXPECT_EQ(result.State.Text, state.Text);
    EXPECT_EQ(result.State.SelStart, state.SelStart) << state.Text;
    EXPECT_EQ(result.State.SelLength, state.SelLength) << state.Text;
  }
  // Backspace over a selection deletes it: that is what the key is for.
  const TNumKeyResult deleted = ApplyNumInputKey({"1.80", 0, 4}, kKeyBackspace, rules);
  EXPECT_EQ(deleted.State.Text, "");
  EXPECT_EQ(deleted.State.SelLength, 0);
}

}  // namespace
}  // namespace navo
