// Finding stored values in the bytes of a model record: a value's bytes as the record
// stores them, and where they first occur.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace navo::test {

template <class T>
std::vector<uint8_t> Pattern(const T& Value) {
  std::vector<uint8_t> bytes(sizeof(T));
  std::memcpy(bytes.data(), &Value, sizeof(T));
  return bytes;
}

// A string as the record stores it: its Int32 length, then its bytes.
inline std::vector<uint8_t> StringPattern(const std::string& Text) {
  std::vector<uint8_t> bytes = Pattern(static_cast<int32_t>(Text.size()));
  bytes.insert(bytes.end(), Text.begin(), Text.end());
  return bytes;
}

// Offset of the first occurrence of Needle, or −1.
inline int64_t Find(const std::vector<uint8_t>& Haystack, const std::vector<uint8_t>& Needle) {
  const auto it = std::search(Haystack.begin(), Haystack.end(), Needle.begin(), Needle.end());
  return it == Haystack.end() ? -1 : it - Haystack.begin();
}

}  // namespace navo::test
