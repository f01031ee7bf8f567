// Constants of the -lh5- bit stream, shared by its encoder and decoder.
#pragma once

#include <cstdint>

namespace navo::lh5 {

inline constexpr int kDictionaryBits = 13;
inline constexpr int kDictionarySize = 1 << kDictionaryBits;  // 8192
inline constexpr int kMaxMatch = 256;
inline constexpr int kThreshold = 3;                           // shortest match

inline constexpr int kMaxCodeLength = 16;
inline constexpr int kNC = 255 + kMaxMatch + 2 - kThreshold;   // 510 literal/length symbols
inline constexpr int kNP = kDictionaryBits + 1;                // 14 distance symbols
inline constexpr int kNT = kMaxCodeLength + 3;                 // 19 code-length symbols
inline constexpr int kCBits = 9;
inline constexpr int kPBits = 4;
inline constexpr int kTBits = 5;
inline constexpr int kBlockSizeBits = 16;

// Literal/length symbol c >= 256 stands for a match of c - kMatchOffset bytes.
inline constexpr int kMatchOffset = 256 - kThreshold;

// Fewest bits a block header can take: the symbol count, a one-symbol code-length code,
// a literal/length count of 2 whose lengths cost nothing, and a one-symbol distance code.
inline constexpr int kMinBlockHeaderBits = kBlockSizeBits + 2 * kTBits + kCBits + 2 * kPBits;

// Most bytes one block can give: a 16-bit symbol count (0 standing for 65536) of
// matches of the longest length.
inline constexpr int64_t kMaxBytesPerBlock = int64_t{1} << 16 << 8;

}  // namespace navo::lh5
