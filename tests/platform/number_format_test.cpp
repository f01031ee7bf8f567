/*
 * Checks the two number formatters in two ways: against tables of values with their expected
 * texts, and against Python's decimal module as an independent judge. The tables pin down ties,
 * near ties, zeros, infinities and extreme exponents. The comparison generates 3000 cases, writes
 * them to a temporary file, has one Python process work out both texts for each, and reads the
 * answers back in sequence. Cases and output lines are matched by position alone, so the script
 * must print exactly one line for each case.
 */
#include "platform/number_format.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_output.h"

namespace navo {
namespace {

// The value is a long double, so a literal's suffix matters: 0.15 is first rounded to a double
// just below 0.15 and gives "0.1", while 0.15L keeps more bits and gives "0.2". The precision
// counts significant digits, the decimals count digits after the point.
struct FixedCase {
  long double value;
  int32_t precision, decimals;
  const char* text;
};

// Exact binary ties round away from zero in both signs, at the last decimal and at the
// last significant digit alike; values just off a tie go to the nearer side.
TEST(FormatFixed, TiesRoundHalfAwayFromZero) {
  // The precision wins over the decimals. 12345.25 at 6 digits becomes 12345.3 and is then padded
  // to "12345.300"; 125 at 2 digits has more integer digits than that and changes to "1.3E2".
  // Decimals stop at 18, even when 40 are asked for, and a negative value that rounds to zero
  // loses its sign.
  const FixedCase cases[] = {
      {0.125L, 15, 2, "0.13"},     {-0.125L, 15, 2, "-0.13"},   {0.25L, 15, 1, "0.3"},
      {-0.25L, 15, 1, "-0.3"},     {2.5L, 15, 0, "3"},          {-2.5L, 15, 0, "-3"},
      {0.5L, 15, 0, "1"},          {-0.5L, 15, 0, "-1"},        {1.5L, 15, 0, "2"},
      {-1.5L, 15, 0, "-2"},        {0.375L, 15, 2, "0.38"},     {-0.375L, 15, 2, "-0.38"},
      {0.0625L, 15, 3, "0.063"},   {-0.0625L, 15, 3, "-0.063"}, {1.0625L, 7, 3, "1.063"},
      {0.005859375L, 7, 8, "0.00585938"},                       {-0.005859375L, 7, 8, "-0.00585938"},
      {9.5L, 15, 0, "10"},
      {99.75L, 15, 1, "99.8"},     {-99.75L, 15, 1, "-99.8"},   {999.5L, 7, 0, "1000"},
      // At the last significant digit.
      {1234562.5L, 7, 2, "1234563.00"},   {-1234562.5L, 7, 2, "-1234563.00"},
      {12345.25L, 6, 3, "12345.300"},     {-12345.25L, 6, 3, "-12345.300"},
      {125, 2, 0, "1.3E2"},               {-125, 2, 0, "-1.3E2"},
      {99.5L, 2, 0, "1E2"},  // rounding adds an integer digit
      // Just off a tie: the binary value decides.
      {0.15, 15, 1, "0.1"},    {-0.15, 15, 1, "-0.1"},  {0.15L, 15, 1, "0.2"},  {2.675, 15, 2, "2.67"},
      {1.005, 15, 2, "1.00"},  {0.35f, 15, 1, "0.3"},   {0.125000001L, 15, 2, "0.13"},
      {0.124999999L, 15, 2, "0.12"}, {-99.95, 15, 1, "-100.0"}, {-99.95L, 15, 1, "-99.9"},
      {0.005, 15, 2, "0.01"},  {0.005L, 15, 2, "0.00"},
      // Values that round to nothing, and the rest of the format.
      {0.004L, 15, 2, "0.00"}, {-0.004L, 15, 2, "0.00"}, {-0.0049999L, 15, 2, "0.00"},
      {0, 12, 2, "0.00"},      {-0.0L, 12, 0, "0"},     {9.96L, 2, 1, "10.0"},    {0.000123456L, 3, 8, "0.00012300"},
      {1.5L, 7, 40, "1.500000000000000000"},            {123.456L, 12, 2, "123.46"},
      {1234567.891L, 7, 2, "1234568.00"},               {1e20L, 12, 2, "1E20"},
      {-1.5e15L, 12, 2, "-1.5E15"},                     {1.5e-20L, 12, 2, "0.00"},
      {NAN, 7, 2, "NAN"},      {INFINITY, 7, 2, "INF"}, {-INFINITY, 7, 2, "-INF"},
      {1e-4000L, 15, 18, "0.000000000000000000"},       {1e4000L, 18, 0, "1E4000"},
      {std::numeric_limits<long double>::denorm_min(), 15, 3, "0.000"},
  };
  for (const FixedCase& c : cases) {
    // The message prints the value as a double with six digits, so neighbouring rows such as
    // 0.125000001L and 0.125L look the same there; precision, decimals and the expected text help
    // to find the row.
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals), c.text)
        << static_cast<double>(c.value) << " precision " << c.precision << " decimals " << c.decimals;
  }
}

// The general form drops trailing zeros and picks its notation after rounding:
// 0.000099999999999999 at 4 digits first becomes 0.0001 and so stays plain, while 0.00001 turns
// into "1E-5". At the upper end 1e15 needs 16 integer digits, more than its precision of 15, and
// becomes "1E15".
TEST(FormatGeneral, ShortestFormWithTiesAwayFromZero) {
  const struct {
    long double value;
    int32_t precision;
    const char* text;
  } cases[] = {
      {0, 15, "0"},           {-0.0L, 15, "0"},          {1.5L, 15, "1.5"},
      {-1.5L, 15, "-1.5"},    {100, 15, "100"},          {0.1, 15, "0.1"},
      {1.0 / 3, 15, "0.333333333333333"},                {2.0 / 3, 15, "0.666666666666667"},
      {0.125L, 2, "0.13"},    {-0.125L, 2, "-0.13"},     {12.5L, 2, "13"},
      {-12.5L, 2, "-13"},     {125, 2, "1.3E2"},         {1e15L, 15, "1E15"},
      {123456789012345.0L, 15, "123456789012345"},       {1e20L, 15, "1E20"},
      {0.0001L, 15, "0.0001"}, {0.00001L, 15, "1E-5"},  {-1.5e-7L, 15, "-1.5E-7"},
      {0.000099999999999999L, 4, "0.0001"},              {NAN, 15, "NAN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value, c.precision), c.text) << static_cast<double>(c.value) << " " << c.precision;
  }
}

// Python's decimal module rounds the exact value of each double with ROUND_HALF_UP (half
// away from zero): many exact ties k/2^n and random values of every size, both signs.
TEST(NumberFormat, AgreesWithPythonDecimal) {
  // A double here, not a long double, because Python's float has to hold exactly the same value.
  struct Case {
    double value;
    int32_t precision, decimals;
  };
  std::vector<Case> cases;
  // The fixed seed makes a failing case come back on the next run.
  std::mt19937 random(71);
  std::uniform_int_distribution<int64_t> numerator(-2000000, 2000000);
  std::uniform_int_distribution<int32_t> bits(1, 12), exponent(-9, 12), decimals(0, 10);
  const int32_t precisions[] = {2, 5, 7, 10, 15, 18};
  for (int i = 0; i < 1500; ++i) {
    const int32_t n = bits(random);
    // An odd numerator over 2^n has n decimals, the last one a 5: a tie at n − 1 decimals.
    const double tie = std::ldexp(static_cast<double>(2 * numerator(random) + 1), -n);
    // An example: numerator 5 with n = 3 is 0.625, a tie at 2 decimals, hence n − 1. With a small
    // precision the significant digits may decide before the tie is reached.
    cases.push_back({tie, precisions[i % 6], n - 1});
    const double any = std::uniform_real_distribution<double>(-1, 1)(random) * std::pow(10.0, exponent(random));
    // The index moves on only after six turns, so a random value is not tied to the same precision
    // as the tie made beside it.
    cases.push_back({any, precisions[(i / 6) % 6], decimals(random)});
  }

  // mkstemp replaces the X characters in place, so this must be a writable array.
  char path[] = "/tmp/navo-number-format-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  {
    std::ofstream out(path);
    for (const Case& c : cases) {
      char hex[64];
      // Hexadecimal digits carry the double without any rounding, which decimal text could blur.
      // to_chars writes neither a "0x" nor a closing zero, so the end pointer sets the length;
      // float.fromhex accepts the text without its prefix.
      const auto end = std::to_chars(hex, hex + sizeof hex, c.value, std::chars_format::hex).ptr;
      out << std::string(hex, end) << " " << c.precision << " " << c.decimals << "\n";
    }
  }
  // The script rounds to p significant digits first and takes the exponent form if the integer
  // digits exceed p. If the requested decimals reach as far as the precision, that rounded value
  // is padded; otherwise the exact value is rounded at the decimals, which avoids rounding twice.
  // The 200-digit context keeps the helper steps from rounding at decimal's default precision.
  const std::string script =
      "import sys\n"
      "from decimal import Decimal, Context, ROUND_HALF_UP\n"
      "wide = Context(prec=200, rounding=ROUND_HALF_UP)\n"
      "def mantissa(d):\n"
      "    t = str(d.normalize(wide)).replace('-', '').split('E')[0].replace('.', '').lstrip('0')\n"
      "    return (t[0] + ('.' + t[1:] if len(t) > 1 else ''))\n"
      "def exponent_form(d):\n"
      "    return ('-' if d < 0 else '') + mantissa(d) + 'E' + str(d.adjusted())\n"
      "def unsigned_zero(t):\n"
      "    return t[1:] if t.startswith('-') and set(t[1:]) <= set('0.') else t\n"
      "for line in open(sys.argv[1]):\n"
      "    h, p, n = line.split(); p = int(p); n = int(n)\n"
      "    d = Decimal(float.fromhex(h))\n"
      "    unit = Decimal(1).scaleb(-n)\n"
      "    if d == 0:\n"
      "        print(format(Decimal(0).quantize(unit), 'f'), '0'); continue\n"
      "    sig = Context(prec=p, rounding=ROUND_HALF_UP).plus(d)\n"
      "    if sig.adjusted() + 1 > p: fixed = exponent_form(sig)\n"
      "    elif d.adjusted() + 1 + n >= p: fixed = format(sig.quantize(unit, context=wide), 'f')\n"
      "    else: fixed = format(d.quantize(unit, rounding=ROUND_HALF_UP, context=wide), 'f')\n"
      "    if sig.adjusted() + 1 > p or sig.adjusted() < -4: general = exponent_form(sig)\n"
      "    else: general = format(sig.normalize(wide), 'f')\n"
      "    print(unsigned_zero(fixed), general)\n";
  // The script travels in an environment variable, so its quotes and line breaks need no escaping
  // for the shell; the path arrives as sys.argv[1].
  const std::string command = "/usr/bin/python3 -c \"$NAVO_SCRIPT\" " + std::string(path);
  ::setenv("NAVO_SCRIPT", script.c_str(), 1);
  std::string output;
  const std::optional<int> status = test::CommandOutput(command, output);
  ASSERT_TRUE(status.has_value());
  ::unlink(path);
  ASSERT_EQ(*status, 0) << "/usr/bin/python3 is needed";

  std::istringstream lines(output);
  int ties = 0;
  for (const Case& c : cases) {
    std::string fixed, general;
    // Neither text contains white space, so two extractions read one line. Output that ends early
    // stops the test here.
    ASSERT_TRUE(lines >> fixed >> general);
    EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals), fixed)
        << c.value << " precision " << c.precision << " decimals " << c.decimals;
    EXPECT_EQ(FormatGeneral(c.value, c.precision), general) << c.value << " precision " << c.precision;
    // An odd k over 2^n, times 10^(n − 1), is k·5^(n − 1)/2, half of an odd number, so its
    // fraction is exactly 0.5: 0.625 gives 62.5. The count guards against a change to the
    // generator that would leave few real ties.
    const double scaled = c.value * std::pow(10.0, c.decimals);
    ties += std::fabs(scaled - std::trunc(scaled)) == 0.5;
  }
  EXPECT_GT(ties, 1000);  // the table really holds ties
}

}  // namespace
}  // namespace navo
