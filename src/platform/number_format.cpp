#include "platform/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace navo {

namespace {

constexpr int32_t kMinPrecision = 2;
constexpr int32_t kMaxPrecision = 18;  // what an extended value holds

// A positive decimal d1.d2d3… × 10^Exponent with d1 ≠ 0 and no trailing zeros; no
// digits at all stand for zero.
struct TDecimal {
  std::string Digits;
  int32_t Exponent = 0;
};

void DropTrailingZeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// The exact decimal expansion of a finite, positive binary value. A binary fraction with
// k fractional bits has exactly k fractional decimal digits, so printing that many
// decimals loses nothing.
TDecimal ExactDecimal(long double magnitude) {
  int binaryExponent = 0;
  std::frexp(magnitude, &binaryExponent);  // magnitude < 2^binaryExponent
  const int32_t fractionDigits = std::max(0, std::numeric_limits<long double>::digits - binaryExponent);
  const int32_t integerDigits = std::max(1, binaryExponent * 30103 / 100000 + 2);
  std::string buffer(static_cast<size_t>(integerDigits + fractionDigits + 2), '\0');
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::fixed, fractionDigits);
  std::string digits;
  int32_t integerCount = 0;
  bool point = false;
  for (const char* c = buffer.data(); c < result.ptr; ++c) {
    if (*c == '.') {
      point = true;
      continue;
    }
    digits += *c;
    if (!point) ++integerCount;
  }
  const size_t first = digits.find_first_not_of('0');
  TDecimal exact;
  if (first == std::string::npos) return exact;
  exact.Digits = digits.substr(first);
  exact.Exponent = integerCount - 1 - static_cast<int32_t>(first);
  DropTrailingZeros(exact.Digits);
  return exact;
}

// Exact rounded to Count significant digits, half away from zero. A count of 0 keeps the
// rounding unit just above the first digit (so 0.5 to 0 digits is 1); below 0 the value
// is far below the unit and becomes zero.
TDecimal RoundedTo(const TDecimal& exact, int32_t count) {
  if (count < 0 || exact.Digits.empty()) return {};
  if (count >= static_cast<int32_t>(exact.Digits.size())) return exact;
  TDecimal rounded{exact.Digits.substr(0, static_cast<size_t>(count)), exact.Exponent};
  if (exact.Digits[static_cast<size_t>(count)] >= '5') {
    // The dropped part is at least half a unit of the last kept digit: round up.
    int32_t i = count - 1;
    while (i >= 0 && rounded.Digits[static_cast<size_t>(i)] == '9') rounded.Digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++rounded.Digits[static_cast<size_t>(i)];
    } else {
      rounded.Digits.insert(rounded.Digits.begin(), '1');
      ++rounded.Exponent;
    }
  }
  DropTrailingZeros(rounded.Digits);
  return rounded;
}

std::string Sign(bool negative, const TDecimal& d) { return negative && !d.Digits.empty() ? "-" : ""; }

std::string ExponentText(bool negative, const TDecimal& d) {
  std::string text = Sign(negative, d);
  text += d.Digits[0];
  if (d.Digits.size() > 1) text += "." + d.Digits.substr(1);
  return text + "E" + std::to_string(d.Exponent);
}

// d in fixed notation with exactly Decimals decimals (d holds no more than that).
std::string FixedText(bool negative, const TDecimal& d, int32_t Decimals) {
  std::string integer = "0", fraction;
  if (!d.Digits.empty() && d.Exponent >= 0) {
    const size_t integerCount = static_cast<size_t>(d.Exponent) + 1;
    integer = d.Digits.substr(0, std::min(integerCount, d.Digits.size()));
    integer.append(integerCount - integer.size(), '0');
    if (d.Digits.size() > integerCount) fraction = d.Digits.substr(integerCount);
  } else if (!d.Digits.empty()) {
    fraction = std::string(static_cast<size_t>(-d.Exponent - 1), '0') + d.Digits;
  }
  fraction.resize(static_cast<size_t>(Decimals), '0');
  std::string text = Sign(negative, d) + integer;
  if (Decimals > 0) text += "." + fraction;
  return text;
}

const char* NonFiniteText(long double Value) {
  if (std::isnan(Value)) return "NAN";
  return Value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string FormatFixed(long double Value, int32_t Precision, int32_t Decimals) {
  if (!std::isfinite(Value)) return NonFiniteText(Value);
  Precision = std::clamp(Precision, kMinPrecision, kMaxPrecision);
  Decimals = std::clamp(Decimals, 0, kMaxPrecision);
  const bool negative = Value < 0;
  if (Value == 0) return FixedText(false, {}, Decimals);

  const TDecimal exact = ExactDecimal(std::fabs(Value));
  const TDecimal significant = RoundedTo(exact, Precision);
  if (significant.Exponent + 1 > Precision) return ExponentText(negative, significant);
  // Rounded once: at the last decimal, or at the last significant digit when that comes first.
  const int32_t digitsToLastDecimal = exact.Exponent + 1 + Decimals;
  return FixedText(negative, RoundedTo(exact, std::min(Precision, digitsToLastDecimal)), Decimals);
}

std::string FormatGeneral(long double Value, int32_t Precision) {
  if (!std::isfinite(Value)) return NonFiniteText(Value);
  Precision = std::clamp(Precision, kMinPrecision, kMaxPrecision);
  if (Value == 0) return "0";
  const bool negative = Value < 0;
  const TDecimal rounded = RoundedTo(ExactDecimal(std::fabs(Value)), Precision);
  if (rounded.Exponent + 1 > Precision || rounded.Exponent < -4) return ExponentText(negative, rounded);
  const int32_t decimals = std::max(0, static_cast<int32_t>(rounded.Digits.size()) - rounded.Exponent - 1);
  return FixedText(negative, rounded, decimals);
}

}  // namespace navo
