/*
 * Checks the conversions between UTF-8, UTF-16 and Latin-1, both for text that survives a round
 * trip and for input that cannot be represented or is malformed.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/text_encoding.h"

namespace navo {
namespace {

TEST(TextEncoding, CountsUtf16CodeUnits) {
  struct Case {
    const char* text;
    int32_t units;
  };
  // The last case counts 3 because U+1F600 lies beyond U+FFFF and takes a surrogate pair, plus one
  // unit for the x.
  for (Case c : {Case{"", 0}, Case{"abc", 3}, Case{"\u00C4\u20AC", 2}, Case{"\U0001F600x", 3}}) {
    EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
    EXPECT_EQ(static_cast<int32_t>(Utf8ToUtf16(c.text).size()), c.units) << c.text;
  }
}

TEST(TextEncoding, EveryLatin1ByteRoundTrips) {
  std::string all;
  // The first byte is 0, so the conversions must go by the string's length and not stop at a
  // terminator.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Latin1ToUtf8(all);
  EXPECT_EQ(Utf16Length(utf8), 256);
  EXPECT_EQ(Utf8ToLatin1(utf8), all);
  EXPECT_EQ(Utf8ToLowBytes(utf8), all);
}

TEST(TextEncoding, CharactersBeyondLatin1) {
  EXPECT_EQ(Utf8ToLatin1("a\u20ACb"), "a?b");
  // U+20AC keeps its low byte AC. The literal is split because b is a hex digit and would
  // otherwise join the escape.
  EXPECT_EQ(Utf8ToLowBytes("a\u20ACb"), "a\xAC" "b");
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("\u00E9\u4E2D\U0001F600")), "\u00E9\u4E2D\U0001F600");
}

TEST(TextEncoding, MalformedInputBecomesReplacementCharacters) {
  // A lone continuation byte, a truncated sequence, an overlong form and a surrogate.
  EXPECT_EQ(Utf8ToUtf16("\x80"), u"\uFFFD");
  // One replacement stands for each bad byte, not for the sequence as a whole.
  EXPECT_EQ(Utf8ToUtf16("a\xE2\x82"), u"a\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\uFFFDx");
  EXPECT_EQ(Utf16ToUtf8(u"\xDC00"), "\uFFFD");
}

}  // namespace
}  // namespace navo
