// A JPEG image as the suite keeps it in its files: the complete bytes of a JPEG file.
// Decoding to pixels is left to whoever draws it; here only the size is read from the
// frame header, so the libraries stay free of any imaging library.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace navo {

class TJPEGImage {
 public:
  // Takes the bytes of a JPEG file. False, leaving the image as it was, when they do not
  // start with a JPEG start-of-image marker and hold a frame header.
  bool LoadFromBytes(std::span<const uint8_t> bytes);
  // The bytes of the JPEG file; empty for an empty image.
  const std::vector<uint8_t>& Bytes() const { return FBytes; }
  bool Empty() const { return FBytes.empty(); }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void Clear();

 private:
  std::vector<uint8_t> FBytes;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
};

}  // namespace navo
