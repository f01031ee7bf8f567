/*
 * Finds a JPEG's pixel size by stepping over marker segments, without decoding, and keeps a copy
 * of the bytes with it. The scan finishes before any member changes, so refused data leave the
 * image untouched.
 */
#include "foundation/jpeg_image.h"

#include <optional>

namespace navo {

namespace {

struct Size {
  int32_t width;
  int32_t height;
};

// C4, C8 and CC lie inside the range but do not start a frame.
bool IsFrameHeader(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the first frame header and reads its size.
std::optional<Size> FrameSize(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  size_t i = 2;
  while (i + 1 < bytes.size()) {
    if (bytes[i] != 0xFF) return std::nullopt;
    const uint8_t marker = bytes[i + 1];
    i += 2;
    if (marker == 0xFF) {  // fill byte
      // Steps back so the second FF can itself open a marker, as in FF FF C0.
      --i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length field
    if (marker == 0xD9 || marker == 0xDA || i + 2 > bytes.size()) return std::nullopt;
    // Big-endian, and counting its own two bytes, so a value below 2 is invalid.
    const size_t length = (static_cast<size_t>(bytes[i]) << 8) | bytes[i + 1];
    if (length < 2 || i + length > bytes.size()) return std::nullopt;
    if (IsFrameHeader(marker)) {
      // Length, precision, height and width take 2 + 1 + 2 + 2 bytes.
      if (length < 7) return std::nullopt;
      const int32_t height = (bytes[i + 3] << 8) | bytes[i + 4];
      const int32_t width = (bytes[i + 5] << 8) | bytes[i + 6];
      return Size{width, height};
    }
    i += length;
  }
  return std::nullopt;
}

}  // namespace

bool TJPEGImage::LoadFromBytes(std::span<const uint8_t> bytes) {
  const std::optional<Size> size = FrameSize(bytes);
  if (!size) return false;
  FBytes.assign(bytes.begin(), bytes.end());
  FWidth = size->width;
  FHeight = size->height;
  return true;
}

void TJPEGImage::Clear() {
  FBytes.clear();
  FWidth = 0;
  FHeight = 0;
}

}  // namespace navo
