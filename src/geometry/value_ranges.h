// Step sizes, axis tick spacings and lists of values between two bounds, for the
// analysis modules' drafts, angles and stations.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/coordinates.h"

namespace navo {

// A step of the form 10^h·2^k that divides Range into at least MinSteps and at most
// MaxSteps steps (rounded counts).
float CalculateStepSize(int32_t MinSteps, int32_t MaxSteps, float Range);

// The tick spacing of a graph axis: 10 to 30 ticks over Range, at least Range/1000.
float AxisTickSpacing(float Range);

// The most values BuildValueRange makes, so that a tiny step cannot exhaust memory.
inline constexpr int32_t kMaxValueRangeCount = 1000000;

// The values from the smaller to the larger bound in steps of |Step| (summed in float),
// with one value past the larger bound when it overshoots by no more than 1% of the
// step; the single smaller bound when the step is not above 1e-6 or the bounds are
// equal. The list ends early where the step no longer moves the float sum; bounds that
// are not finite give no values. MaxCount has no effect.
void BuildValueRange(int32_t MaxCount, int32_t& Count, TFloatArray& Values, float Bound1, float Bound2, float Step);

// The guard in front of BuildValueRange for ranges a user types: false, with Values
// empty, when a bound or the step is not a finite number or when more than MaxCount
// values would come. Count holds how many values there are, or would be, so a refusal
// can name it; 0 for numbers that are not finite.
bool BuildBoundedValueRange(int32_t MaxCount, int64_t& Count, TFloatArray& Values, float Bound1, float Bound2,
                            float Step);

// "Too many drafts: 1001 (at most 1000)": a range refused by its count.
std::string TooManyValuesText(const std::string& What, int64_t Count, int32_t Max);

}  // namespace navo
