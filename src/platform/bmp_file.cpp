/*
 * Serialises a bitmap into one byte vector in file order: a 14-byte file header, a 40-byte
 * information header, then the pixel rows. The sizes are worked out first because the headers
 * state them before any pixel is written.
 */
#include "platform/bmp_file.h"

namespace navo {

namespace {

void PutLittleEndian(std::vector<uint8_t>& Bytes, uint32_t Value, int Count) {
  for (int i = 0; i < Count; ++i) Bytes.push_back(static_cast<uint8_t>(Value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeBmpFile(const TBitmap& Picture) {
  if (Picture.Empty()) return {};
  // Rounds three bytes a pixel up to a multiple of four: width 5 gives 15, then 18 / 4 * 4 = 16.
  const uint64_t rowBytes = (uint64_t{static_cast<uint32_t>(Picture.Width())} * 3 + 3) / 4 * 4;
  const uint64_t pixelBytes = rowBytes * static_cast<uint32_t>(Picture.Height());
  constexpr uint32_t kHeaderBytes = 14 + 40;
  // The size fields hold 32 bits, so a picture too large for them gives an empty result, just as
  // an empty bitmap does.
  if (pixelBytes + kHeaderBytes > UINT32_MAX) return {};
  std::vector<uint8_t> bytes;
  bytes.reserve(kHeaderBytes + pixelBytes);
  bytes.push_back('B');
  bytes.push_back('M');
  PutLittleEndian(bytes, static_cast<uint32_t>(kHeaderBytes + pixelBytes), 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, kHeaderBytes, 4);
  PutLittleEndian(bytes, 40, 4);  // the information header
  PutLittleEndian(bytes, static_cast<uint32_t>(Picture.Width()), 4);
  PutLittleEndian(bytes, static_cast<uint32_t>(Picture.Height()), 4);  // positive: bottom row first
  PutLittleEndian(bytes, 1, 2);
  PutLittleEndian(bytes, 24, 2);
  PutLittleEndian(bytes, 0, 4);  // no compression
  PutLittleEndian(bytes, static_cast<uint32_t>(pixelBytes), 4);
  PutLittleEndian(bytes, 3780, 4);  // 96 pixels an inch
  PutLittleEndian(bytes, 3780, 4);
  PutLittleEndian(bytes, 0, 4);
  PutLittleEndian(bytes, 0, 4);
  for (int32_t y = Picture.Height() - 1; y >= 0; --y) {
    const uint8_t* row = Picture.ScanLine(y);
    for (int32_t x = 0; x < Picture.Width(); ++x) {
      bytes.push_back(row[4 * x]);  // blue, green, red
      bytes.push_back(row[4 * x + 1]);
      bytes.push_back(row[4 * x + 2]);
    }
    // Width 5 gets one zero byte here, from 15 up to 16.
    for (uint64_t pad = static_cast<uint64_t>(Picture.Width()) * 3; pad < rowBytes; ++pad) bytes.push_back(0);
  }
  return bytes;
}

}  // namespace navo
