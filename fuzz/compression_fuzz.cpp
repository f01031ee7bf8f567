// Feeds arbitrary bytes to the decoder as a compressed stream, and round-trips them
// through the encoder. The decoder must raise its error or give the declared size;
// the encoder's output must decode to its input.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/compression.h"

namespace {

// Keeps one input's output small; a stream may declare up to 16 MiB per block header.
constexpr uint32_t kMaxDeclaredSize = 1 << 18;

void FuzzDecoder(const uint8_t* data, size_t size) {
  std::vector<uint8_t> stream(data, data + size);
  uint32_t declared = 0;
  if (stream.size() >= 4) {
    for (int i = 3; i >= 0; --i) declared = (declared << 8) | stream[i];
    if (declared < 0x80000000u && declared > kMaxDeclaredSize) {
      declared %= kMaxDeclaredSize + 1;
      for (int i = 0; i < 4; ++i) stream[i] = static_cast<uint8_t>(declared >> (8 * i));
    }
  }
  try {
    if (navo::DecompressStream(stream).size() != declared) std::abort();
  } catch (const navo::TNavoCompressionError&) {
  }
}

void FuzzRoundTrip(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  std::vector<uint8_t> stream;
  navo::CompressStream(input, stream);
  const std::vector<uint8_t> back = navo::DecompressStream(stream);
  if (back.size() != size || !std::equal(back.begin(), back.end(), data)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDecoder(data, size);
  FuzzRoundTrip(data, size);
  return 0;
}
