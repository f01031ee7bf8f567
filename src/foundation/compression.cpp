/*
 * Puts a 4-byte size field in front of the lh5 coder's output and takes it off again.
 * CompressStream appends the field and then the coded bytes to what dest already holds.
 * DecompressStream reads the field through DeclaredDecodedSize, checks it against the number of
 * coded bytes, and gives it to the decoder as the length to produce.
 */
#include "foundation/compression.h"

#include <limits>

#include "foundation/lh5_decoder.h"
#include "foundation/lh5_encoder.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {
constexpr size_t kSizeFieldBytes = 4;
}  // namespace

void CompressStream(std::span<const uint8_t> source, std::vector<uint8_t>& dest) {
  // The decoded size is stored as a signed 32-bit Integer.
  if (source.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw TNavoCompressionError(GetUserString(5907));
  }
  const auto size = static_cast<uint32_t>(source.size());
  // Lowest byte first: a size of 300 is 0x12C and is stored as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) dest.push_back(static_cast<uint8_t>(size >> (8 * i)));
  lh5::EncodeLh5(source, dest);
}

std::optional<int32_t> DeclaredDecodedSize(std::span<const uint8_t> source) {
  if (source.size() < kSizeFieldBytes) return std::nullopt;
  uint32_t raw = 0;
  for (int i = 3; i >= 0; --i) raw = (raw << 8) | source[i];
  return static_cast<int32_t>(raw);
}

std::vector<uint8_t> DecompressStream(std::span<const uint8_t> source) {
  const std::optional<int32_t> declared = DeclaredDecodedSize(source);
  // This has to come before the subspan below, which needs at least 4 bytes.
  if (!declared) lh5::ThrowCorrupt();
  const int32_t size = *declared;
  const std::span<const uint8_t> coded = source.subspan(kSizeFieldBytes);
  // A size that the coded bytes cannot describe is refused before anything is allocated.
  if (size < 0 || static_cast<uint64_t>(size) > lh5::MaxDecodedSize(coded.size())) {
    lh5::ThrowCorrupt();
  }
  return lh5::DecodeLh5(coded, static_cast<size_t>(size));
}

}  // namespace navo
