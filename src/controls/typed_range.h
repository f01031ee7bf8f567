// A range of values a user types as its two ends and a step (drafts, trims, angles,
// speeds), refused with one message where it gives no values or too many to compute.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace navo {

class TNavoNumInput;

// The values from Start to End in steps of Step, at most Max of them. False, with Values
// empty, after an error message: "Invalid value" for an end or a step that is no finite
// number, "Too many …" naming What (the values, as the user's language names them), the
// count and Max, for a range that holds more.
bool TypedRange(float Start, float End, float Step, int32_t Max, const std::string& What, std::vector<float>& Values);
// The same for the three boxes of a window.
bool TypedRange(TNavoNumInput& Start, TNavoNumInput& End, TNavoNumInput& Step, int32_t Max, const std::string& What,
                std::vector<float>& Values);

}  // namespace navo
