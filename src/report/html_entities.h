// The HTML entities of a label or report word: decoding "&#" with a decimal code and
// every character HTML 4 names (nbsp as a plain space), and escaping text of the user's
// own for a report.
#pragma once

#include <cstdint>
#include <string>

namespace navo {

// Scans Text from its start. At each "&" the entity runs up to, not including, the next
// space or ";"; without such a terminator there is none, unless the "&" opens the text,
// when the whole text is the entity. A known entity and its terminator become its
// character (in UTF-8) and the scan goes on at that character, so "&amp;lt;" gives "<".
// A decimal code of 0, of a surrogate or above U+10FFFF gives U+FFFD. Anything else
// stays as it is, also a code that is not a decimal number.
void ReplaceHtmlEntities(std::string& Text);

// Text that a report shows as it stands, also inside a quoted attribute value: "<", ">",
// "&" and '"' become "&lt;", "&gt;", "&amp;" and "&quot;". Every name, description, file
// name and identifier a user typed or a file brought goes through this before it joins
// the markup, so criteria files passed between users cannot add elements or handlers.
std::string EscapeHTML(const std::string& Text);

// A text of the language table (a user string) as a report shows it: a translation is
// text like any other and never markup.
std::string HTMLUserString(int32_t Number);

}  // namespace navo
