// Conversions at the boundary between the program's UTF-8 text and the encodings of the
// suite's files: 8-bit text (Latin-1, every byte round-trips) and UTF-16LE.
// Where the suite counts characters it counts UTF-16 code units: Utf16Length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace navo {

// UTF-8 to UTF-16 code units. Malformed bytes each become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// UTF-16 code units to UTF-8. An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Number of UTF-16 code units of the UTF-8 text (the suite's character count).
int32_t Utf16Length(std::string_view utf8);

// Appends the UTF-8 bytes of one code point (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);

// Each byte is the character with that code (U+0000 .. U+00FF).
std::string Latin1ToUtf8(std::string_view latin1);
// Characters U+0000 .. U+00FF become their byte; any other becomes replacement.
std::string Utf8ToLatin1(std::string_view utf8, char replacement = '?');
// The low 8 bits of each UTF-16 code unit, one byte per unit (how the suite's files
// store plain strings: U+20AC becomes 0xAC).
std::string Utf8ToLowBytes(std::string_view utf8);

}  // namespace navo
