// Numbers typed into the tank and loading windows' cells and inputs: either decimal
// separator, and nothing that a single-precision model value cannot hold. A refused text
// shows "Invalid value" and leaves the caller's value alone.
#pragma once

#include <string>

#include "geometry/units.h"

namespace navo {

// The largest magnitude a typed weight, position or density may have.
inline constexpr double kMaxTypedLoadingValue = 1.0e9;

// Reads Text into Value; false (after the message) for anything else.
bool ReadLoadingValue(const std::string& Text, float& Value);

}  // namespace navo
