/*
 * Converts text by way of single code points. Reading UTF-8 goes through NextCodePoint, so the
 * conversions and the length count agree on what malformed bytes become; AppendUtf8 is the
 * matching writer. Nothing here fails: bad input turns into a replacement character and the loop
 * goes on.
 */
#include "platform/text_encoding.h"

namespace navo {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at i and advances i; malformed input yields U+FFFD and
// consumes one byte, so every byte is accounted for exactly once.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  // The cast keeps bytes from 0x80 up positive where char is signed.
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int extra = 0;
  char32_t cp = 0;
  // The smallest code point that needs this many bytes; anything lower is an overlong form and is
  // refused below.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // A sequence cut off by the end of the text: E2 82 gives two replacements, one for E2 and one
  // for the stray 82.
  if (i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const uint8_t next = byte(i + k);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    // Each following byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  // Only the lead byte is consumed on refusal, so ED A0 80, an encoded surrogate, yields three
  // replacements.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input, since no byte yields more than one unit.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // U+1F600 leaves 0xF600 after the subtraction; its upper ten bits give 0xD83D and its lower
      // ten 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    // A high surrogate counts only with a low one right behind it. The pair is joined and the
    // extra ++i skips its second half.
    if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (high || low) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

// Equals Utf8ToUtf16(utf8).size() without building the string.
int32_t Utf16Length(std::string_view utf8) {
  int64_t units = 0;
  for (size_t i = 0; i < utf8.size();) units += NextCodePoint(utf8, i) < 0x10000 ? 1 : 2;
  return static_cast<int32_t>(units);
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  // Without the cast, a signed char such as 0xE9 would widen to a huge code point.
  for (char c : latin1) AppendUtf8(out, static_cast<uint8_t>(c));
  return out;
}

std::string Utf8ToLatin1(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    // One output byte per code point, so an emoji gives a single replacement.
    out += cp <= 0xFF ? static_cast<char>(cp) : replacement;
  }
  return out;
}

std::string Utf8ToLowBytes(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Works on units, not code points: U+1F600 gives the two bytes 0x3D and 0x00.
  for (char16_t unit : Utf8ToUtf16(utf8)) out += static_cast<char>(unit & 0xFF);
  return out;
}

}  // namespace navo
