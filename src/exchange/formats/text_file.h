// A text file of another program read whole, so that its reader can check all of it
// before anything changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_lines.h"

namespace navo {

// Larger files are taken for something else and refused.
inline constexpr uint64_t kMaxImportTextBytes = 256ull << 20;

// The whole file in Text; false with Message ("Unable to open file!" and the name) when
// it cannot be read or is too large.
bool ReadTextFile(const std::string& FileName, std::string& Text, std::string& Message);

}  // namespace navo
