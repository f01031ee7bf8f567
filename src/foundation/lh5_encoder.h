// Encoder of the -lh5- bit stream.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace navo::lh5 {

// Appends the coded form of input to dest (the bit stream only, without a size field).
// The output is byte for byte that of the reference encoder: its dictionary tree, one
// lazy step, its block flush rule and its Huffman construction.
void EncodeLh5(std::span<const uint8_t> input, std::vector<uint8_t>& dest);

}  // namespace navo::lh5
