// Pictures stored in the suite's files (JPEG, BMP) decoded for showing. The bytes come
// from files and may lie: the decoder never trusts sizes they state beyond the limits.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace navo {

// Largest picture decoded, in pixels per side, and the memory the decoder may take.
inline constexpr int kMaxStoredPictureSide = 8192;
inline constexpr int kStoredPictureAllocationLimitMb = 256;

// The picture, or a null image when the bytes are no picture or exceed the limits.
QImage DecodeStoredPicture(std::span<const uint8_t> Bytes);

}  // namespace navo
