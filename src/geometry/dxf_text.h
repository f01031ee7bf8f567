// The texts of DXF files: layer names every DXF reader takes, and the code page of the
// file (the program keeps UTF-8; the files hold single-byte Windows-1252, or UTF-8 from
// format AC1021 on).
#pragma once

#include <string>
#include <string_view>

namespace navo {

// Text without every character whose upper case is not 0-9 or A-Z; the rest keep their
// case ("Tank 1-A" gives "Tank1A"). The layer names of the suite's drawings.
std::string KeepAlphanumeric(std::string_view Text);

// UTF-8 text as Windows-1252 bytes; a character that code page lacks is written as
// \U+XXXX (hexadecimal, four digits or more), as DXF readers decode it.
std::string EncodeDXFText(std::string_view Utf8);
// Windows-1252 bytes as UTF-8 (bytes the code page leaves undefined are taken as
// Latin-1); \U+XXXX sequences become their characters.
std::string DecodeDXFText(std::string_view Cp1252);
// UTF-8 text of a newer file: invalid sequences become U+FFFD; \U+XXXX decoded as above.
std::string DecodeDXFUtf8(std::string_view Utf8);

}  // namespace navo
