// The bitmap file format (BMP) as the suite writes it: 24 bits a pixel, rows bottom to
// top, each padded to four bytes, no compression.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

namespace navo {

// The whole file; empty for an empty bitmap.
std::vector<uint8_t> EncodeBmpFile(const TBitmap& Picture);

}  // namespace navo
