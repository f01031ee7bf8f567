// Reading pictures (JPEG, PNG, BMP) into the suite's bitmap, from a file or from bytes
// kept in a model file, and encoding a bitmap as JPEG. Decoding and encoding belong to
// the platform: the Qt layer installs its codecs at start-up; without them every call
// fails with a message. Readers never trust the sizes a picture states: pictures above
// kMaxPictureSide pixels a side are refused before their pixels are allocated.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace navo {

inline constexpr int32_t kMaxPictureSide = 8192;

// True with Picture filled; false with Message saying why (Picture untouched).
using TPictureFileReader = std::function<bool(const std::string& FileName, TBitmap& Picture, std::string& Message)>;
// The same for the bytes of a picture file; Name is what a message calls the picture.
using TPictureDecoder =
    std::function<bool(std::span<const uint8_t> Bytes, const std::string& Name, TBitmap& Picture, std::string& Message)>;
// True with Bytes holding a JPEG file of Picture at Quality (1 .. 100); false with Message.
using TJpegEncoder =
    std::function<bool(const TBitmap& Picture, int32_t Quality, std::vector<uint8_t>& Bytes, std::string& Message)>;

// Each installs the process-wide codec and returns the previous one.
TPictureFileReader InstallPictureFileReader(TPictureFileReader Reader);
TPictureDecoder InstallPictureDecoder(TPictureDecoder Decoder);
TJpegEncoder InstallJpegEncoder(TJpegEncoder Encoder);

bool ReadPictureFile(const std::string& FileName, TBitmap& Picture, std::string& Message);
bool DecodePicture(std::span<const uint8_t> Bytes, const std::string& Name, TBitmap& Picture, std::string& Message);
// Quality is clamped to 1 .. 100; an empty picture is refused.
bool EncodeJpeg(const TBitmap& Picture, int32_t Quality, std::vector<uint8_t>& Bytes, std::string& Message);

}  // namespace navo
