// Encoder of the -lh5- bit stream.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace navo::lh5 {

// Appends the coded form of input to dest (the bit stream only, without a size field).
// LZ77 parsing with a bounded hash-chain match finder and one lazy step, then the
// classic encoder's block flush rule and Huffman construction with canonical codes.
// input holds fewer than 2^31 bytes (the size field of a compressed stream is an Integer).
void EncodeLh5(std::span<const uint8_t> input, std::vector<uint8_t>& dest);

}  // namespace navo::lh5
