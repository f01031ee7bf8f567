// The -lh5- stream coder of the suite's compressed files, and the table checksum.
// Each call keeps its working state to itself, so calls on several threads are safe.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace navo {

// Raised by the decoder for a stream that cannot be decoded.
class TNavoCompressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Appends to dest the decoded size (4 bytes, little-endian) and the coded bytes of source.
// source must not lie inside dest. Throws TNavoCompressionError for more than 2^31 - 1 bytes.
void CompressStream(std::span<const uint8_t> source, std::vector<uint8_t>& dest);

// Decodes a stream that begins with its decoded size; the coded bytes are the rest of
// source. Returns the decoded bytes or throws TNavoCompressionError, allocating nothing
// that the input cannot account for: a size field that is cut short or negative, or a
// size above what the coded bytes can describe (each block header that starts inside
// them takes at least 43 bits and gives at most 65536 symbols of at most 256 bytes), is
// refused. Bits past the end of the coded bytes read as 0, so a merely truncated stream
// still gives its declared size.
std::vector<uint8_t> DecompressStream(std::span<const uint8_t> source);

// "$" and 8 upper-case hexadecimal digits of the checksum of data.
std::string ComputeChecksum(std::span<const uint8_t> data);

}  // namespace navo
