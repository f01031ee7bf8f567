// The -lh5- stream coder of the suite's compressed files, and the table checksum.
// Each call keeps its working state to itself, so calls on several threads are safe.
#pragma once

#include <cstdint>
#include <optional>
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
// source. Returns the decoded bytes or throws TNavoCompressionError. Memory follows what
// the coded bytes hold, not what the size field claims: the output grows as it is
// decoded. A size field that is cut short or negative, a size above what the coded bytes
// can describe (each block header takes at least 43 bits and gives at most 65536 symbols
// of at most 256 bytes), and coded bytes that end before the declared size is reached
// (a truncated stream, or a size larger than its data) are refused. Bytes after the
// coded data are ignored.
std::vector<uint8_t> DecompressStream(std::span<const uint8_t> source);

// The decoded size a stream declares in its first 4 bytes (negative in a damaged one),
// or nothing when it is shorter than that; decodes nothing.
std::optional<int32_t> DeclaredDecodedSize(std::span<const uint8_t> source);

// "$" and 8 upper-case hexadecimal digits of the checksum of data.
std::string ComputeChecksum(std::span<const uint8_t> data);

}  // namespace navo
