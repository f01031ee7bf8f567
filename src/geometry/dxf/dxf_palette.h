// The colour numbers of DXF drawings read and written through the drawing model: 255
// palette entries of their own (entry 255 is black), distinct from the kernel's table
// behind FindDXFColorIndex.
#pragma once

#include <cstdint>

#include "platform/value_types.h"

namespace navo {

// Colour numbers with a meaning of their own.
inline constexpr int32_t kDXFByLayer = 256;   // the entity takes its layer's colour
inline constexpr int32_t kDXFNoColor = -1;    // no colour of its own (written as 0)
inline constexpr int32_t kDXFPaletteSize = 255;

// The palette entry of Index (1..255); black outside.
TColor DXFPaletteColor(int32_t Index);
// The entry nearest to Color by RGB distance; ties keep the lower number.
int32_t NearestDXFColor(TColor Color);

}  // namespace navo
