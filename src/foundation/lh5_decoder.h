// Decoder of the -lh5- bit stream.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace navo::lh5 {

// Raises TNavoCompressionError with the decoder's one message, "Compressed file is corrupt".
[[noreturn]] void ThrowCorrupt();

// Decodes exactly size bytes from the bit stream coded (without its size field), growing
// the output as it goes. Raises TNavoCompressionError for a code table that is not a
// valid prefix code, and for coded bytes that end before size bytes are decoded (bits
// past their end may be looked at, never taken).
std::vector<uint8_t> DecodeLh5(std::span<const uint8_t> coded, size_t size);

// The largest decoded size that codedBytes bytes of bit stream can describe: every block
// header that starts inside them costs at least kMinBlockHeaderBits and gives at most
// kMaxBytesPerBlock bytes.
uint64_t MaxDecodedSize(uint64_t codedBytes);

}  // namespace navo::lh5
