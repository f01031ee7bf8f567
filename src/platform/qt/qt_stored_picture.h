// Pictures stored in the suite's files (JPEG, BMP) decoded for showing. The bytes come
// from files and may lie: the decoder never trusts sizes they state beyond the limits.
#pragma once

#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <span>
#include <string>

namespace navo {

// The memory the decoder may take; the largest side is kMaxPictureSide.
inline constexpr int kStoredPictureAllocationLimitMb = 256;

// Reads through Reader, whose size is checked before any pixel is allocated. A picture
// that is none, exceeds the limits or cannot be decoded gives a null image and Message
// naming it as Quoted.
QImage ReadStoredPicture(QImageReader& Reader, const std::string& Quoted, std::string& Message);

// The picture, or a null image when the bytes are no picture or exceed the limits.
QImage DecodeStoredPicture(std::span<const uint8_t> Bytes);

}  // namespace navo
