// Hostile language files, for the tests and for measuring how quickly and in how little
// memory they are refused: each declares far more data than its bytes hold, or expands to
// far more than any language file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "language_test_support.h"
#include "support/lh5_stream_builder.h"

namespace navo::test {

// A language file of a few hundred items of varied text: enough coded bytes that a
// declared size near 2 GiB is not refused by the decoder's first check.
inline std::vector<uint8_t> SizeableLanguageFile() {
  std::mt19937 rng(5);
  auto text = [&] {
    std::string word;
    for (uint32_t n = 5 + rng() % 20; n > 0; --n) word += static_cast<char>('a' + rng() % 26);
    return word;
  };
  Bytes payload;
  payload.Int(-2).Int(1).Narrow("User").Int(300);
  for (int i = 0; i < 300; ++i) payload.Wide("User" + std::to_string(1000 + i)).Wide(text()).Wide(text()).Byte(1);
  return CompressedFile(payload.Data());
}

// A good file whose declared size is raised to F0 FF FF 7F.
inline std::vector<uint8_t> GoodFileClaiming2GiB() {
  std::vector<uint8_t> file = SizeableLanguageFile();
  const uint8_t size[4] = {0xF0, 0xFF, 0xFF, 0x7F};
  std::copy(size, size + 4, file.begin() + 5);
  return file;
}

// A size of FF FF FF 7F, then 683 bytes of FF: the first code-length count is invalid.
inline std::vector<uint8_t> HugeSizeBeforeABadTable() {
  std::vector<uint8_t> file(5 + 4 + 683, 0xFF);
  std::copy_n("/#$&/", 5, file.begin());
  file[8] = 0x7F;
  return file;
}

// A valid stream of about 500 bytes whose payload is one section of 82 million empty
// items: 1 GB of zeros from blocks of 65536 longest matches that cost no bits each.
inline std::vector<uint8_t> DecompressionBomb() {
  constexpr uint32_t kItems = 82'000'000;
  constexpr uint32_t kItemBytes = 3 * 4 + 1;
  TStreamBuilder stream(4 + 4 + 4 + 1 + 4 + kItemBytes * kItems);
  stream.Run(0xFE, 1).Run(0xFF, 3);              // version tag -2
  stream.Run(0x01, 1).Run(0x00, 3);              // one section
  stream.Run(0x01, 1).Run(0x00, 3).Run('U', 1);  // titled "U"
  for (int i = 0; i < 4; ++i) stream.Run(static_cast<uint8_t>(kItems >> (8 * i)), 1);
  stream.Run(0x00, 1).RepeatLastByte(64);  // the items: 13 zero bytes each
  std::vector<uint8_t> file(5 + stream.Get().size());
  std::copy_n("/#$&/", 5, file.begin());
  std::copy(stream.Get().begin(), stream.Get().end(), file.begin() + 5);
  return file;
}

}  // namespace navo::test
