// Hand-made compressed streams: the decoded size, then -lh5- fields most significant bit
// first, for tests that need streams no encoder writes (hostile sizes, bombs, damage).
#pragma once

#include <cstdint>
#include <vector>

namespace navo::test {

class TStreamBuilder {
 public:
  explicit TStreamBuilder(uint32_t declaredSize) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(declaredSize >> (8 * i)));
  }
  TStreamBuilder& Bits(int n, uint32_t value) {
    for (int i = n - 1; i >= 0; --i) {
      if (bitCount_ % 8 == 0) bytes_.push_back(0);
      if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> (bitCount_ % 8));
      ++bitCount_;
    }
    return *this;
  }
  // A block header of count symbols (0 meaning 65536) whose three codes each have one
  // symbol, consuming no bits: the code-length code symbol 0, then symbol and
  // distanceSymbol. The block is only its header.
  TStreamBuilder& SingleCodes(uint32_t count, uint32_t symbol, uint32_t distanceSymbol) {
    return Bits(16, count).Bits(5, 0).Bits(5, 0).Bits(9, 0).Bits(9, symbol).Bits(4, 0).Bits(4, distanceSymbol);
  }
  // count copies of a byte, one block per 65535.
  TStreamBuilder& Run(uint8_t byte, uint32_t count) {
    for (; count > 65535; count -= 65535) SingleCodes(65535, byte, 0);
    return count > 0 ? SingleCodes(count, byte, 0) : *this;
  }
  // Blocks of 65536 longest matches that copy the byte before: 16 MiB each, in 43 bits.
  TStreamBuilder& RepeatLastByte(uint32_t blocks) {
    for (uint32_t b = 0; b < blocks; ++b) SingleCodes(0, 509, 0);
    return *this;
  }
  const std::vector<uint8_t>& Get() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  int bitCount_ = 0;
};

}  // namespace navo::test
