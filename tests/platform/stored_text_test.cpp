/*
 * Checks that encoding a text keeps its length and that decoding gives back the same bytes.
 */
#include "platform/stored_text.h"

#include <gtest/gtest.h>

#include <string>

namespace navo {
namespace {

TEST(StoredText, StoredTextsRoundTrip) {
  std::string every;
  for (int b = 0; b < 256; ++b) every.push_back(static_cast<char>(b));
  for (const std::string& text : {std::string("https://example.invalid/update"), every, std::string()}) {
    const std::string stored = EncodeStoredText(text);
    EXPECT_EQ(stored.size(), text.size());
    // With no bytes to change, an empty text equals its stored form.
    if (!text.empty()) {
      EXPECT_NE(stored, text);
    }
    EXPECT_EQ(DecodeStoredText(stored), text);
  }
}

}  // namespace
}  // namespace navo
