// Repeatable sample inputs for the coder's tests and benchmarks.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace navo::test {

inline std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(size);
  for (auto& b : out) b = static_cast<uint8_t>(rng() >> 24);
  return out;
}

// Text with the statistics of a language file or a text export: words of a vocabulary
// of a few hundred, numbers, punctuation and line breaks.
inline std::vector<uint8_t> TextLikeBytes(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  static const char* const kStems[] = {
      "hull", "frame", "station", "water", "line", "section", "plate", "deck", "keel",
      "stern", "bow", "curve", "point", "layer", "surface", "control", "edge", "face",
      "displacement", "stability", "tank", "volume", "draft", "trim", "heel", "length",
      "beam", "depth", "weight", "centre", "gravity", "buoyancy", "moment", "area",
      "translation", "language", "section", "value", "item", "the", "of", "and", "to",
      "is", "in", "with", "for", "a", "on", "by"};
  static const char* const kSuffixes[] = {"", "", "", "s", "ed", "ing", "al", "er"};
  std::string text;
  text.reserve(size + 64);
  int wordsOnLine = 0;
  while (text.size() < size) {
    const uint32_t r = rng();
    if (r % 17 == 0) {
      text += std::to_string(rng() % 100000) + "." + std::to_string(rng() % 1000);
    } else {
      text += kStems[(r >> 8) % std::size(kStems)];
      text += kSuffixes[(r >> 20) % std::size(kSuffixes)];
    }
    if (++wordsOnLine >= 6 + static_cast<int>(r % 9)) {
      text += (r >> 28) % 3 == 0 ? ".\r\n" : "\r\n";
      wordsOnLine = 0;
    } else {
      text += (r >> 26) % 11 == 0 ? ", " : " ";
    }
  }
  text.resize(size);
  return {text.begin(), text.end()};
}

}  // namespace navo::test
