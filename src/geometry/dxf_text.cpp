/*
 * Converts text between UTF-8 and the bytes of DXF files, and filters names. Encoding takes one
 * code point at a time and picks a plain byte, a table byte or an escape. Both decoders first
 * build UTF-8 and then share one pass that resolves escapes. No function reports failure:
 * malformed UTF-8 turns into U+FFFD, and a malformed escape stays as literal text.
 */
#include "geometry/dxf_text.h"

#include <array>
#include <cctype>
#include <cstdint>

#include "platform/text_encoding.h"

namespace navo {

namespace {

// Windows-1252 code points of the bytes 0x80..0x9F; 0 where the code page has none.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The next code point of UTF-8 text at Pos (advanced); U+FFFD for a bad sequence.
char32_t NextUtf8(std::string_view Text, size_t& Pos) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(Text[i]); };
  const uint8_t lead = byte(Pos++);
  if (lead < 0x80) return lead;
  // The number of continuation bytes, or -1 for a byte that cannot lead. 0xC0 and 0xC1 could only
  // start overlong two-byte forms, so the overlong test below needs just the longer ones.
  const int more = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (more < 0 || Pos + more > Text.size()) return 0xFFFD;
  // The mask keeps the payload bits of the lead byte. E2 82 AC: 2, then 0x82, then 0x20AC.
  char32_t c = lead & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    // The offending byte is not consumed and is read next as a lead: C3 41 gives U+FFFD and then
    // "A".
    if ((byte(Pos) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (byte(Pos++) & 0x3F);
  }
  const bool overlong = (more == 2 && c < 0x800) || (more == 3 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return 0xFFFD;
  return c;
}

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

// Replaces \U+XXXX (exactly four hex digits, as DXF writers put them) in UTF-8 text.
std::string DecodeEscapes(const std::string& Text) {
  if (Text.find("\\U+") == std::string::npos && Text.find("\\u+") == std::string::npos) return Text;
  std::string out;
  for (size_t i = 0; i < Text.size();) {
    // The length test comes before the reads ahead: an escape takes seven characters, the
    // backslash, the letter, the plus and four digits.
    if (Text[i] == '\\' && i + 7 <= Text.size() && (Text[i + 1] == 'U' || Text[i + 1] == 'u') && Text[i + 2] == '+') {
      char32_t c = 0;
      bool hex = true;
      for (size_t k = i + 3; k < i + 7; ++k) {
        const int v = HexValue(Text[k]);
        hex = hex && v >= 0;
        c = c * 16 + static_cast<char32_t>(v < 0 ? 0 : v);
      }
      // Zero and surrogates are no usable characters; such an escape is copied unchanged,
      // beginning with its backslash.
      if (hex && c != 0 && !(c >= 0xD800 && c < 0xE000)) {
        AppendUtf8(out, c);
        i += 7;
        continue;
      }
    }
    out += Text[i++];
  }
  return out;
}

}  // namespace

std::string KeepAlphanumeric(std::string_view Text) {
  std::string name;
  for (const char c : Text) {
    // The cast matters: toupper is undefined for negative values, which bytes from 0x80 up can be
    // in a signed char.
    const int upper = std::toupper(static_cast<unsigned char>(c));
    if ((upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'Z')) name += c;
  }
  return name;
}

std::string EncodeDXFText(std::string_view Utf8) {
  std::string out;
  out.reserve(Utf8.size());
  for (size_t pos = 0; pos < Utf8.size();) {
    const char32_t c = NextUtf8(Utf8, pos);
    // The bytes Windows-1252 leaves undefined came in as Latin-1 and go back as they were.
    const bool undefined = c >= 0x80 && c < 0xA0 && kCp1252High[c - 0x80] == 0;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || undefined) {
      out += static_cast<char>(c);
      continue;
    }
    // A zero character never gets here, so it cannot match the zeros that mark gaps in the table.
    int byte = -1;
    for (size_t k = 0; k < kCp1252High.size(); ++k)
      if (kCp1252High[k] == c) byte = static_cast<int>(0x80 + k);
    if (byte >= 0) {
      out += static_cast<char>(byte);
      continue;
    }
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    // Digits come lowest first and go in at the front; the size test pads with zeros, so 0x3A9
    // becomes "03A9".
    for (char32_t v = c; v != 0 || hex.size() < 4; v >>= 4) hex.insert(hex.begin(), kDigits[v & 0xF]);
    out += "\\U+" + hex;
  }
  return out;
}

std::string DecodeDXFText(std::string_view Cp1252) {
  std::string out;
  out.reserve(Cp1252.size());
  for (const char ch : Cp1252) {
    const auto b = static_cast<uint8_t>(ch);
    if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0)
      AppendUtf8(out, kCp1252High[b - 0x80]);
    else
      AppendUtf8(out, b);
  }
  return DecodeEscapes(out);
}

std::string DecodeDXFUtf8(std::string_view Utf8) {
  std::string out;
  out.reserve(Utf8.size());
  for (size_t pos = 0; pos < Utf8.size();) AppendUtf8(out, NextUtf8(Utf8, pos));
  return DecodeEscapes(out);
}

}  // namespace navo
