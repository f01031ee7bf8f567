#include "geometry/formatting.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/number_format.h"
#include "platform/ui.h"
#include "support/scoped_locale.h"

namespace navo {
namespace {

TEST(DecimalsForValue, Table) {
  const std::pair<long double, int32_t> cases[] = {
      {0, 3},     {5, 3},  {99, 3},   {99.99L, 3}, {100, 2},     {150, 2},   {-150, 2},
      {999, 2},   {2500, 1}, {12000, 0}, {1e9L, 0},  {1e-9L, 3}, {INFINITY, 0}, {NAN, 3},
  };
  for (auto [x, decimals] : cases) EXPECT_EQ(DecimalsForValue(x), decimals) << static_cast<double>(x);
}

TEST(FormatValue, Table) {
  struct Case {
    int32_t decimals;
    long double x;
    const char* expected;
  };
  const Case cases[] = {
      {-1, 1234.5L, "1234.5"},
      {-1, 5, "5.000"},
      {-1, 150, "150.00"},
      {-1, 12000, "12000"},
      {3, 0, "0.000"},
      {0, 0, "0"},
      {3, -0.0001L, "0.000"},  // no sign on a value that rounds to zero
      {3, 1.0f / 3.0f, "0.333"},
      {2, -1.005f, "-1.00"},   // the float lies below 1.005
      // Exact ties of the binary value round away from zero.
      {2, 0.125L, "0.13"},
      {2, -0.125L, "-0.13"},
      {2, 0.375L, "0.38"},
      {0, 2.5L, "3"},
      {0, 3.5L, "4"},
      {0, -2.5L, "-3"},
      {1, 0.25L, "0.3"},
      {1, -0.25L, "-0.3"},
      {-1, 1234.25L, "1234.3"},
      {-1, -150.125L, "-150.13"},
      {3, 12345678901234.5L, "12345678901234.500"},
      {0, 12345678901234.5L, "12345678901235"},
      {0, 123456789012345.5L, "123456789012346"},  // the fifteenth digit rounds
      // At most 15 significant digits, then zeros.
      {3, 123456789012.345678L, "123456789012.346"},
      {5, 123456789012.345678L, "123456789012.34600"},
      {2, 0.1L, "0.10"},
      // Too many integer digits for the precision: exponent form.
      {2, 1e20L, "1E20"},
      {2, -2.5e16L, "-2.5E16"},
      {2, NAN, "NAN"},
      {2, -INFINITY, "-INF"},
  };
  for (const Case& c : cases) {
    std::string text = "old";
    FormatValue(c.decimals, text, c.x);
    EXPECT_EQ(text, c.expected) << static_cast<double>(c.x) << " with " << c.decimals;
  }
}

TEST(FormatValuePadded, PadsOnTheLeftWithTenDigitPrecision) {
  std::string text;
  FormatValuePadded(2, 8, text, 3.14159L);
  EXPECT_EQ(text, "    3.14");
  FormatValuePadded(-1, 3, text, 2500);
  EXPECT_EQ(text, "2500.0");
  FormatValuePadded(3, 0, text, 1234567.891234L);  // 10 significant digits
  EXPECT_EQ(text, "1234567.891");
  FormatValuePadded(5, 0, text, 1234567.891234L);
  EXPECT_EQ(text, "1234567.89100");
  FormatValuePadded(1, 6, text, -0.25L);
  EXPECT_EQ(text, "  -0.3");
  FormatValuePadded(0, 0, text, 123456789.5L);  // a tie at the decimal point
  EXPECT_EQ(text, "123456790");
  FormatValuePadded(2, 0, text, 123456789.25L);  // a tie at the tenth significant digit
  EXPECT_EQ(text, "123456789.30");
}

TEST(FormatValueCompact, Table) {
  struct Case {
    int32_t decimals;
    long double x;
    const char* expected;
  };
  const Case cases[] = {
      {3, 1.5L, "1.5"},  {3, 2, "2.0"},    {4, 1.5L, "1.50"},   {0, 2.7L, "3"},
      {2, 100, "100.0"}, {3, 0.125L, "0.125"}, {2, 0.125L, "0.13"}, {2, -0.125L, "-0.13"}, {3, 1e20L, "1E20"},
  };
  for (const Case& c : cases) {
    std::string text;
    FormatValueCompact(c.decimals, text, c.x);
    EXPECT_EQ(text, c.expected) << static_cast<double>(c.x) << " with " << c.decimals;
  }
}

TEST(PadText, CountsCharactersNotBytes) {
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadRight("abcde", 4), "abcde");
  EXPECT_EQ(PadRight("\xC3\xA4" "b", 3), "\xC3\xA4" "b ");  // "äb": two characters
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(PadLeft("1234", 3, '0'), "1234");
}

TEST(LetterCase, OnlyTheLettersAToZChange) {
  EXPECT_EQ(CapitalizeFirst("hELLO world"), "Hello world");
  EXPECT_EQ(CapitalizeFirst(""), "");
  EXPECT_EQ(CapitalizeFirst("1ST"), "1st");
  EXPECT_EQ(CapitalizeFirst("\xC3\x89LAN"), "\xC3\x89lan");  // only A–Z change
  // Sort keys of tank names compare the same whatever the locale: bytes of UTF-8 stay as they are.
  EXPECT_EQ(UpperCase("wb 2, Fo \xC3\xA9"), "WB 2, FO \xC3\xA9");
}

TEST(FormatDimension, MillimetresAndFeetAndInches) {
  struct Case {
    TNavoUnitType units;
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {fuMetric_M, 1.5f, "1500"},
      {fuMetric_M, 0.0625f, "62"},  // 62.5 mm: halves to even
      {fuMetric_M, 0.1875f, "188"},
      {fuMetric_M, -0.0625f, "-62"},
      {fuMetric_M, -0.0001f, "0"},
      {static_cast<TNavoUnitType>(2), 0.0625f, "62"},  // any type but imperial
      {fuImperial_FT, 5.5f, "5' 6.0''"},
      {fuImperial_FT, -0.25f, "-0' 3.0''"},
      {fuImperial_FT, -5.5f, "-5' 6.0''"},
      {fuImperial_FT, 0.1875f, "0' 2.3''"},  // 2.25 inches: a tie
      {fuImperial_FT, -1.1875f, "-1' 2.3''"},
      {fuImperial_FT, 2, "2' 0.0''"},
      // Inches that round to a whole foot carry into the feet.
      {fuImperial_FT, 5.999f, "6' 0.0''"},
      {fuImperial_FT, -0.999f, "-1' 0.0''"},
  };
  for (const Case& c : cases) {
    std::string text;
    FormatDimension(c.units, text, c.value);
    EXPECT_EQ(text, c.expected) << c.value;
  }
}

TEST(SplitText, SpacesLineBreaksAndEmptyParts) {
  TNavoStringArray parts;
  int32_t count = -1;
  SplitText(' ', "  a  b\nc ", parts, count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(TNavoStringArray(parts.begin(), parts.begin() + 3), (TNavoStringArray{"a", "b", "c"}));
  EXPECT_EQ(parts.size(), 4u);  // grows in steps of 4

  parts.clear();
  SplitText(',', "a,,b", parts, count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(parts[0], "a");
  EXPECT_EQ(parts[1], "b");

  parts.clear();
  SplitText(',', " a , b ", parts, count);  // only the space separator trims
  ASSERT_EQ(count, 2);
  EXPECT_EQ(parts[0], " a ");

  parts = {"x", "y", "z", "w", "v"};
  SplitText('\t', "1\t2", parts, count);
  EXPECT_EQ(count, 2);
  // Not emptied beforehand, but sized from 0 in steps of 4: the entries up to the
  // capacity stay, those beyond it go.
  EXPECT_EQ(parts, (TNavoStringArray{"1", "2", "z", "w"}));

  parts.assign(11, "old");
  SplitText(' ', "a b c d e", parts, count);
  EXPECT_EQ(count, 5);
  // Cut to 4 at the first part, then grown to 8 with fresh empty entries.
  EXPECT_EQ(parts, (TNavoStringArray{"a", "b", "c", "d", "e", "", "", ""}));

  parts = {"x", "y", "z", "w", "v"};
  SplitText(' ', " \r\n ", parts, count);  // nothing stored: the array keeps its length
  EXPECT_EQ(count, 0);
  EXPECT_EQ(parts.size(), 5u);

  parts.clear();
  SplitText(';', "1;2;3;4;5", parts, count);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(parts.size(), 8u);

  SplitText(' ', "", parts, count);
  EXPECT_EQ(count, 0);
}

TEST(ReadFloatFromLine, ReadsAndRemovesTheNextNumber) {
  std::string line = "  1,5 2.5";
  EXPECT_EQ(ReadFloatFromLine(0, line), 1.5L);
  EXPECT_EQ(line, "2.5");
  EXPECT_EQ(ReadFloatFromLine(0, line), 2.5L);
  EXPECT_EQ(line, "");

  line = "-1e3  rest";
  EXPECT_EQ(ReadFloatFromLine(0, line), -1000.0L);
  EXPECT_EQ(line, " rest");
}

TEST(ReadFloatFromLine, NamesTheLineCountedFromOne) {
  std::string line = "1.000,5 x";
  try {
    ReadFloatFromLine(7, line);
    FAIL() << "no exception";
  } catch (const TNavoGeometryError& e) {
    EXPECT_STREQ(e.what(), "Invalid floating point value in linenr. 8");
  }
  line = "";
  EXPECT_THROW(ReadFloatFromLine(0, line), TNavoGeometryError);
}

TEST(ValidFloat, Table) {
  const std::pair<const char*, float> valid[] = {
      {"1.5", 1.5f}, {"  -2", -2}, {"+3e2", 300}, {".5", 0.5f}, {"1.", 1}, {"1E-3", 0.001f}, {"0", 0},
      // Typed numbers take either decimal point, and blanks around them.
      {"1,5", 1.5f}, {"-0,25", -0.25f}, {",5", 0.5f}, {"1.5 ", 1.5f}, {"2,5e1", 25},
  };
  for (auto [text, expected] : valid) {
    float value = -99;
    EXPECT_TRUE(ValidFloat(text, value)) << text;
    EXPECT_FLOAT_EQ(value, expected) << text;
  }
  for (const char* text : {"", " ", "abc", "inf", "-nan", "1e39", "0x10", "--1", "1e", "5 m", "1,2,3", "1.234,5",
                           "1,5,", "+-1", "1e+-2", ",", "1 5"}) {
    float value = -99;
    EXPECT_FALSE(ValidFloat(text, value)) << text;
    EXPECT_EQ(value, 0.0f) << text;
  }
}

// The kernel only reads: telling the user is the window's (EnteredFloat, controls).
TEST(ValidFloat, ShowsNothing) {
  ScopedHeadlessUi ui;
  float value = 1.0f;
  EXPECT_FALSE(ValidFloat("x", value));
  EXPECT_EQ(value, 0.0f);
  int32_t integer = 1;
  EXPECT_FALSE(ValidInteger("1.0", integer));
  EXPECT_TRUE(ui->Shown.empty());
}

TEST(ValidInteger, Table) {
  const std::pair<const char*, int32_t> valid[] = {
      {"42", 42}, {" -7", -7}, {"+3", 3}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}};
  for (auto [text, expected] : valid) {
    int32_t value = -99;
    EXPECT_TRUE(ValidInteger(text, value)) << text;
    EXPECT_EQ(value, expected) << text;
  }
  for (const char* text : {"2147483648", "1.0", "", "1e3", "12 ", "x"}) {
    int32_t value = -99;
    EXPECT_FALSE(ValidInteger(text, value)) << text;
  }
}

TEST(NormalizeDecimalText, TrimsAndTurnsCommasIntoPoints) {
  std::string text = " \t1,5\r\n";
  NormalizeDecimalText(text);
  EXPECT_EQ(text, "1.5");
  text = "1,000,5";
  NormalizeDecimalText(text);
  EXPECT_EQ(text, "1.000.5");
}

// Whatever the user's locale, numbers read and write with ".".
TEST(NumberText, IndependentOfTheUserLocale) {
  // scripts/install-deps generates this locale, so the check never goes missing quietly.
  NAVO_IN_COMMA_LOCALE();
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");  // the C library now writes ","
  std::string text;
  FormatValue(2, text, 1.5L);
  EXPECT_EQ(text, "1.50");
  FormatValueCompact(3, text, 2);
  EXPECT_EQ(text, "2.0");
  float value = 0;
  EXPECT_TRUE(ValidFloat("2.25", value));
  EXPECT_EQ(value, 2.25f);
  EXPECT_TRUE(ValidFloat("2,25", value));  // typed with the locale's own point
  EXPECT_EQ(value, 2.25f);
  std::string line = "3.5 4,5";
  EXPECT_EQ(ReadFloatFromLine(0, line), 3.5L);
  EXPECT_EQ(ReadFloatFromLine(0, line), 4.5L);
}

TEST(PasteGridFromClipboard, ReadsASpreadsheetTable) {
  ScopedHeadlessUi ui;
  TFloatGrid grid;
  int32_t cols = -1, rows = -1;

  ui->SetClipboardText("1\t2\r\n3\t4,5\r\n");
  ASSERT_TRUE(PasteGridFromClipboard(grid, cols, rows));
  EXPECT_EQ(cols, 2);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(grid[0], (TFloatArray{1, 2}));
  EXPECT_EQ(grid[1], (TFloatArray{3, 4.5f}));

  // Rows ended by line feeds alone, as spreadsheets here copy them.
  ui->SetClipboardText("1\t2\n\n3\t4\n");
  ASSERT_TRUE(PasteGridFromClipboard(grid, cols, rows));
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(grid[1], (TFloatArray{3, 4}));

  ui->SetClipboardText("1\t2\r\n3\r\n");
  EXPECT_FALSE(PasteGridFromClipboard(grid, cols, rows));
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cols, 2);

  ui->SetClipboardText("1\tx\r\n3\t4\r\n");  // a cell that is no number; the rest is read
  EXPECT_FALSE(PasteGridFromClipboard(grid, cols, rows));
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(grid[1], (TFloatArray{3, 4}));

  ui->SetClipboardText("");
  EXPECT_FALSE(PasteGridFromClipboard(grid, cols, rows));
  EXPECT_EQ(rows, 0);
  ui->SetClipboardText("\r\n \r\n");
  EXPECT_FALSE(PasteGridFromClipboard(grid, cols, rows));
  EXPECT_TRUE(ui->Shown.empty());  // reports by result only
}

TEST(PasteGridFromClipboard, RefusesCellsThatAreNoFiniteNumberAndTablesPastTheRowBound) {
  ScopedHeadlessUi ui;
  TFloatGrid grid;
  int32_t cols = -1, rows = -1;
  for (const char* cell : {"nan", "inf", "-inf", "1e40"}) {
    ui->SetClipboardText(std::string("1\t") + cell + "\r\n");
    EXPECT_FALSE(PasteGridFromClipboard(grid, cols, rows)) << cell;
  }
  constexpr int32_t kBound = 100000;  // the most rows a pasted table has
  std::string table;
  for (int32_t r = 0; r < kBound; ++r) table += "1\n";
  ui->SetClipboardText(table);
  ASSERT_TRUE(PasteGridFromClipboard(grid, cols, rows));
  EXPECT_EQ(rows, kBound);
  ui->SetClipboardText(table + "1\n");
  EXPECT_FALSE(PasteGridFromClipboard(grid, cols, rows));
  EXPECT_EQ(rows, 0);
  EXPECT_TRUE(grid.empty());
}

TEST(UniqueIDString, DigitsOfTheCurrentDayCountThatDifferEachCall) {
  const std::string first = UniqueIDString();
  const std::string second = UniqueIDString();
  EXPECT_NE(first, second);
  for (const std::string& id : {first, second}) {
    ASSERT_GE(id.size(), 6u);
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
  }
  // The first five digits are the day count since 30 December 1899 (this century).
  const int days = std::stoi(first.substr(0, 5));
  EXPECT_GT(days, 45000);
  EXPECT_LT(days, 80000);
}

// Sections, pictures and backups made at once on several threads (as damage stability
// makes its sets) still get texts of their own.
TEST(UniqueIDString, ManyMadeAtOnceOnSeveralThreadsAllDiffer) {
  constexpr int kThreads = 8, kEach = 250;
  std::vector<std::vector<std::string>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&made, t] {
      for (int i = 0; i < kEach; ++i) made[static_cast<size_t>(t)].push_back(UniqueIDString());
    });
  for (std::thread& thread : threads) thread.join();
  std::set<std::string> all;
  for (const auto& texts : made)
    for (const std::string& id : texts) {
      EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
      EXPECT_LE(id.size(), 13u) << id;  // five digits of the day and at most eight of its fraction
      all.insert(id);
    }
  EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kEach));
}

TEST(NumberText, FixedFormattingKeepsPrecisionAndDigitsApart) {
  EXPECT_EQ(FormatFixed(9.96L, 2, 1), "10.0");
  EXPECT_EQ(FormatFixed(0.000123456L, 3, 8), "0.00012300");
  EXPECT_EQ(FormatFixed(99.5L, 2, 0), "1E2");  // rounding adds an integer digit
  EXPECT_EQ(FormatFixed(1.5L, 7, 40), "1.500000000000000000");  // at most 18 decimals
}

}  // namespace
}  // namespace navo
