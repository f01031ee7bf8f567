// The six built-in environment maps, drawn by our own code rather than stored as
// pictures. A map's row stands for the lookup vector's Z (row 0 at Z = -1, looking
// down), its column for Y (column 0 at Y = -1), as EnvironmentMapCoordinates reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/bitmap.h"

namespace navo {

inline constexpr std::array<const char*, 6> kEnvironmentMapNames = {"ANGMAP", "GOLD",   "METAL",
                                                                     "PLASTIC", "SILVER", "SKY"};
inline constexpr int32_t kBuiltInEnvironmentMapSide = 256;

// The map of that name (upper case), or an empty bitmap for any other name.
TBitmap BuiltInEnvironmentMap(const std::string& Name);

}  // namespace navo
