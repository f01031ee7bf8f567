#include "geometry/value_ranges.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "foundation/user_string_format.h"

namespace navo {

namespace {

constexpr long double kRangeLn10Approximation = 2.30258L;

// |Range| raised to 1e-6; a range that is not a number counts as that least range and
// an infinite one as the largest float, so the searches below always end.
long double RangeMagnitude(float Range) {
  if (std::isnan(Range)) return 1e-6L;
  const long double r = std::min<long double>(std::fabs(static_cast<long double>(Range)), FLT_MAX);
  return std::max(r, 1e-6L);
}

long double PowerOfTen(long double exponent) { return std::pow(10.0L, exponent); }

}  // namespace

float CalculateStepSize(int32_t MinSteps, int32_t MaxSteps, float Range) {
  const long double r = RangeMagnitude(Range);
  // A negative maximum could never be met by doubling the step: 0 steps is the least.
  const long double maxSteps = std::max(MaxSteps, 0);
  long double h = std::nearbyint(std::log(r) / kRangeLn10Approximation) - 1;
  long double step = PowerOfTen(h);
  while (std::nearbyint(r / step) < MinSteps) {
    h -= 1;
    step = PowerOfTen(h);
  }
  while (std::nearbyint(r / step) > maxSteps) step *= 2;
  return static_cast<float>(step);
}

float AxisTickSpacing(float Range) {
  const long double r = RangeMagnitude(Range);
  long double step = PowerOfTen(std::nearbyint(std::log(r) / kRangeLn10Approximation - 1));
  while (r / step < 10) step /= 2;
  while (r / step > 30) step *= 2;
  return static_cast<float>(std::max(step, r / 1000));
}

void BuildValueRange(int32_t /*MaxCount*/, int32_t& Count, TFloatArray& Values, float Bound1, float Bound2,
                     float Step) {
  Count = 0;
  if (!std::isfinite(Bound1) || !std::isfinite(Bound2)) {
    Values.clear();
    return;
  }
  const float maxValue = std::max(Bound1, Bound2);
  const float minValue = std::min(Bound1, Bound2);
  const long double s = std::fabs(static_cast<long double>(Step));
  if (!(s > 1e-6L) || !std::isfinite(s) || maxValue == minValue) {
    Values.assign(1, minValue);
    Count = 1;
    return;
  }
  // The first estimate of the count is only a reservation: above about 8192 a float sum
  // advances by less than a step of 0.1, and the list grows past it.
  const long double slots = std::trunc((static_cast<long double>(maxValue) - minValue) / s) + 11;
  Values.clear();
  Values.reserve(static_cast<size_t>(std::min<long double>(slots, kMaxValueRangeCount)));
  float v = minValue;
  bool advancing = true;
  while (v <= maxValue && Count < kMaxValueRangeCount && advancing) {
    Values.push_back(v);
    ++Count;
    const float next = static_cast<float>(v + s);
    // A step below the float spacing at v would never reach the bound.
    advancing = next != v;
    v = next;
  }
  if (advancing && v > maxValue && Count < kMaxValueRangeCount &&
      static_cast<long double>(v) - maxValue <= 0.01L * s) {
    Values.push_back(v);
    ++Count;
  }
}

bool BuildBoundedValueRange(int32_t MaxCount, int64_t& Count, TFloatArray& Values, float Bound1, float Bound2,
                            float Step) {
  Values.clear();
  Count = 0;
  if (!std::isfinite(Bound1) || !std::isfinite(Bound2) || !std::isfinite(Step)) return false;
  const long double s = std::fabs(static_cast<long double>(Step));
  if (s > 1e-6L) {
    // Counted before anything is built: a tiny step must be named, not truncated. A
    // bound within 1% of a step past the last value counts, as BuildValueRange keeps it.
    const long double span = std::fabs(static_cast<long double>(Bound2) - Bound1);
    const long double estimate = std::trunc(span / s + 0.01L) + 1;
    if (estimate > MaxCount) {
      Count = static_cast<int64_t>(std::min<long double>(estimate, 1e18L));
      return false;
    }
  }
  int32_t built = 0;
  BuildValueRange(MaxCount, built, Values, Bound1, Bound2, Step);
  Count = built;
  if (built <= MaxCount) return true;
  Values.clear();
  return false;
}

std::string TooManyValuesText(const std::string& What, int64_t Count, int32_t Max) {
  return FormatUserString(1085, {What, std::to_string(Count), std::to_string(Max)});
}

}  // namespace navo
