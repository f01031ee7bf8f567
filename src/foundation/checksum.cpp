/*
 * Computes a 32-bit checksum one byte at a time and returns it as text; the table holds the result
 * of eight shift steps for each byte value, so the loop needs one lookup per byte.
 */
#include <array>

#include "foundation/compression.h"

namespace navo {

namespace {

constexpr uint32_t kPolynomial = 0xEFB34321;  // reflected form
constexpr uint32_t kStartValue = 0x0FFFFFFF;

constexpr std::array<uint32_t, 256> MakeChecksumTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? (c >> 1) ^ kPolynomial : c >> 1;
    table[i] = c;
  }
  return table;
}

// Built at compile time: the table is the same at every call.
constexpr std::array<uint32_t, 256> kChecksumTable = MakeChecksumTable();

}  // namespace

std::string ComputeChecksum(std::span<const uint8_t> data) {
  uint32_t c = kStartValue;
  for (const uint8_t b : data) c = kChecksumTable[(c ^ b) & 0xFF] ^ (c >> 8);
  // Empty data only has the start value inverted, which gives $F0000000.
  c = ~c;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(9, '$');
  // The lowest digit comes off first, so the text is filled from its end and text[0] keeps the $.
  for (int i = 8; i >= 1; --i) {
    text[i] = kDigits[c & 0xF];
    c >>= 4;
  }
  return text;
}

}  // namespace navo
