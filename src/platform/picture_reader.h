// Reading a picture file (JPEG, PNG, BMP) into the suite's bitmap. Decoding belongs to
// the platform: the Qt layer installs its reader at start-up; without one every read
// fails with a message. Readers never trust the sizes a file states: pictures above
// kMaxPictureSide pixels a side are refused before their pixels are allocated.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/bitmap.h"

namespace navo {

inline constexpr int32_t kMaxPictureSide = 8192;

// True with Picture filled; false with Message saying why (Picture untouched).
using TPictureFileReader = std::function<bool(const std::string& FileName, TBitmap& Picture, std::string& Message)>;

// Installs the process-wide reader and returns the previous one.
TPictureFileReader InstallPictureFileReader(TPictureFileReader Reader);
bool ReadPictureFile(const std::string& FileName, TBitmap& Picture, std::string& Message);

}  // namespace navo
