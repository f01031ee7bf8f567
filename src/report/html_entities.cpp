/*
 * Turns entities in a text into the characters they stand for, and escapes plain text for use in
 * markup. Decoding works on the caller's string in place: a scan cuts out a candidate at each "&",
 * looks it up first in a sorted name table, then tries it as a decimal code, and writes the UTF-8
 * result over the end of the entity. That rests on two properties of the table, its order and the
 * length of its names, which are checked when the file is compiled. Escaping builds a new string
 * and shares nothing with the decoder.
 */
#include "report/html_entities.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "foundation/user_strings.h"
#include "platform/text_encoding.h"

namespace navo {

namespace {

// Names are matched with their case: "dagger" is U+2020 and "Dagger" is U+2021. The code point
// becomes UTF-8 only when an entity is found.
struct NamedCharacter {
  std::string_view Name;  // without the "&"
  char32_t Code;
};

// The 252 characters HTML 4 names, sorted by name as string_view compares them. A
// report may write any of them; the suite's own reports write a few (deg, oslash, nbsp).
constexpr NamedCharacter kNamedCharacters[] = {
    {"AElig", 0x00C6}, {"Aacute", 0x00C1}, {"Acirc", 0x00C2}, {"Agrave", 0x00C0}, {"Alpha", 0x0391},
    {"Aring", 0x00C5}, {"Atilde", 0x00C3}, {"Auml", 0x00C4}, {"Beta", 0x0392}, {"Ccedil", 0x00C7},
    {"Chi", 0x03A7}, {"Dagger", 0x2021}, {"Delta", 0x0394}, {"ETH", 0x00D0}, {"Eacute", 0x00C9},
    {"Ecirc", 0x00CA}, {"Egrave", 0x00C8}, {"Epsilon", 0x0395}, {"Eta", 0x0397}, {"Euml", 0x00CB},
    {"Gamma", 0x0393}, {"Iacute", 0x00CD}, {"Icirc", 0x00CE}, {"Igrave", 0x00CC}, {"Iota", 0x0399},
    {"Iuml", 0x00CF}, {"Kappa", 0x039A}, {"Lambda", 0x039B}, {"Mu", 0x039C}, {"Ntilde", 0x00D1},
    {"Nu", 0x039D}, {"OElig", 0x0152}, {"Oacute", 0x00D3}, {"Ocirc", 0x00D4}, {"Ograve", 0x00D2},
    {"Omega", 0x03A9}, {"Omicron", 0x039F}, {"Oslash", 0x00D8}, {"Otilde", 0x00D5}, {"Ouml", 0x00D6},
    {"Phi", 0x03A6}, {"Pi", 0x03A0}, {"Prime", 0x2033}, {"Psi", 0x03A8}, {"Rho", 0x03A1}, {"Scaron", 0x0160},
    {"Sigma", 0x03A3}, {"THORN", 0x00DE}, {"Tau", 0x03A4}, {"Theta", 0x0398}, {"Uacute", 0x00DA},
    {"Ucirc", 0x00DB}, {"Ugrave", 0x00D9}, {"Upsilon", 0x03A5}, {"Uuml", 0x00DC}, {"Xi", 0x039E},
    {"Yacute", 0x00DD}, {"Yuml", 0x0178}, {"Zeta", 0x0396}, {"aacute", 0x00E1}, {"acirc", 0x00E2},
    {"acute", 0x00B4}, {"aelig", 0x00E6}, {"agrave", 0x00E0}, {"alefsym", 0x2135}, {"alpha", 0x03B1},
    {"amp", 0x0026}, {"and", 0x2227}, {"ang", 0x2220}, {"aring", 0x00E5}, {"asymp", 0x2248},
    {"atilde", 0x00E3}, {"auml", 0x00E4}, {"bdquo", 0x201E}, {"beta", 0x03B2}, {"brvbar", 0x00A6},
    {"bull", 0x2022}, {"cap", 0x2229}, {"ccedil", 0x00E7}, {"cedil", 0x00B8}, {"cent", 0x00A2},
    {"chi", 0x03C7}, {"circ", 0x02C6}, {"clubs", 0x2663}, {"cong", 0x2245}, {"copy", 0x00A9},
    {"crarr", 0x21B5}, {"cup", 0x222A}, {"curren", 0x00A4}, {"dArr", 0x21D3}, {"dagger", 0x2020},
    {"darr", 0x2193}, {"deg", 0x00B0}, {"delta", 0x03B4}, {"diams", 0x2666}, {"divide", 0x00F7},
    {"eacute", 0x00E9}, {"ecirc", 0x00EA}, {"egrave", 0x00E8}, {"empty", 0x2205}, {"emsp", 0x2003},
    {"ensp", 0x2002}, {"epsilon", 0x03B5}, {"equiv", 0x2261}, {"eta", 0x03B7}, {"eth", 0x00F0},
    {"euml", 0x00EB}, {"euro", 0x20AC}, {"exist", 0x2203}, {"fnof", 0x0192}, {"forall", 0x2200},
    {"frac12", 0x00BD}, {"frac14", 0x00BC}, {"frac34", 0x00BE}, {"frasl", 0x2044}, {"gamma", 0x03B3},
    {"ge", 0x2265}, {"gt", 0x003E}, {"hArr", 0x21D4}, {"harr", 0x2194}, {"hearts", 0x2665},
    {"hellip", 0x2026}, {"iacute", 0x00ED}, {"icirc", 0x00EE}, {"iexcl", 0x00A1}, {"igrave", 0x00EC},
    {"image", 0x2111}, {"infin", 0x221E}, {"int", 0x222B}, {"iota", 0x03B9}, {"iquest", 0x00BF},
    {"isin", 0x2208}, {"iuml", 0x00EF}, {"kappa", 0x03BA}, {"lArr", 0x21D0}, {"lambda", 0x03BB},
    {"lang", 0x27E8}, {"laquo", 0x00AB}, {"larr", 0x2190}, {"lceil", 0x2308}, {"ldquo", 0x201C},
    {"le", 0x2264}, {"lfloor", 0x230A}, {"lowast", 0x2217}, {"loz", 0x25CA}, {"lrm", 0x200E},
    {"lsaquo", 0x2039}, {"lsquo", 0x2018}, {"lt", 0x003C}, {"macr", 0x00AF}, {"mdash", 0x2014},
    {"micro", 0x00B5}, {"middot", 0x00B7}, {"minus", 0x2212}, {"mu", 0x03BC}, {"nabla", 0x2207},
    {"nbsp", 0x00A0}, {"ndash", 0x2013}, {"ne", 0x2260}, {"ni", 0x220B}, {"not", 0x00AC}, {"notin", 0x2209},
    {"nsub", 0x2284}, {"ntilde", 0x00F1}, {"nu", 0x03BD}, {"oacute", 0x00F3}, {"ocirc", 0x00F4},
    {"oelig", 0x0153}, {"ograve", 0x00F2}, {"oline", 0x203E}, {"omega", 0x03C9}, {"omicron", 0x03BF},
    {"oplus", 0x2295}, {"or", 0x2228}, {"ordf", 0x00AA}, {"ordm", 0x00BA}, {"oslash", 0x00F8},
    {"otilde", 0x00F5}, {"otimes", 0x2297}, {"ouml", 0x00F6}, {"para", 0x00B6}, {"part", 0x2202},
    {"permil", 0x2030}, {"perp", 0x22A5}, {"phi", 0x03C6}, {"pi", 0x03C0}, {"piv", 0x03D6},
    {"plusmn", 0x00B1}, {"pound", 0x00A3}, {"prime", 0x2032}, {"prod", 0x220F}, {"prop", 0x221D},
    {"psi", 0x03C8}, {"quot", 0x0022}, {"rArr", 0x21D2}, {"radic", 0x221A}, {"rang", 0x27E9},
    {"raquo", 0x00BB}, {"rarr", 0x2192}, {"rceil", 0x2309}, {"rdquo", 0x201D}, {"real", 0x211C},
    {"reg", 0x00AE}, {"rfloor", 0x230B}, {"rho", 0x03C1}, {"rlm", 0x200F}, {"rsaquo", 0x203A},
    {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"scaron", 0x0161}, {"sdot", 0x22C5}, {"sect", 0x00A7},
    {"shy", 0x00AD}, {"sigma", 0x03C3}, {"sigmaf", 0x03C2}, {"sim", 0x223C}, {"spades", 0x2660},
    {"sub", 0x2282}, {"sube", 0x2286}, {"sum", 0x2211}, {"sup", 0x2283}, {"sup1", 0x00B9}, {"sup2", 0x00B2},
    {"sup3", 0x00B3}, {"supe", 0x2287}, {"szlig", 0x00DF}, {"tau", 0x03C4}, {"there4", 0x2234},
    {"theta", 0x03B8}, {"thetasym", 0x03D1}, {"thinsp", 0x2009}, {"thorn", 0x00FE}, {"tilde", 0x02DC},
    {"times", 0x00D7}, {"trade", 0x2122}, {"uArr", 0x21D1}, {"uacute", 0x00FA}, {"uarr", 0x2191},
    {"ucirc", 0x00FB}, {"ugrave", 0x00F9}, {"uml", 0x00A8}, {"upsih", 0x03D2}, {"upsilon", 0x03C5},
    {"uuml", 0x00FC}, {"weierp", 0x2118}, {"xi", 0x03BE}, {"yacute", 0x00FD}, {"yen", 0x00A5},
    {"yuml", 0x00FF}, {"zeta", 0x03B6}, {"zwj", 0x200D}, {"zwnj", 0x200C},
};

// Bytes that UTF-8 needs for a code point: 1 below 0x80, 2 below 0x800, 3 below 0x10000, otherwise
// 4. The length check below relies on it agreeing with what AppendUtf8 writes.
constexpr size_t Utf8Length(char32_t Code) { return Code < 0x80 ? 1 : Code < 0x800 ? 2 : Code < 0x10000 ? 3 : 4; }

constexpr bool SortedAndNeverLongerThanTheEntity() {
  for (size_t i = 0; i < std::size(kNamedCharacters); ++i) {
    // Strictly ascending, so a duplicate name fails as well as a misplaced one. Capitals sort
    // before small letters, which puts "Zeta" ahead of "aacute".
    if (i > 0 && !(kNamedCharacters[i - 1].Name < kNamedCharacters[i].Name)) return false;
    // The added 1 is for the "&". The terminator is not counted, because an entity that is the
    // whole text may have none. The tightest rows just fit: "&ne" is 3 bytes and U+2260 takes 3.
    if (Utf8Length(kNamedCharacters[i].Code) > kNamedCharacters[i].Name.size() + 1) return false;
  }
  return true;
}

static_assert(std::size(kNamedCharacters) == 252);
// The lookup halves the table; the decoding writes a character in place of its entity.
static_assert(SortedAndNeverLongerThanTheEntity());

constexpr uint32_t kLastCodePoint = 0x10FFFF;

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character of "&#" + decimal digits; a code that names no character text can hold
// (0, a surrogate, beyond U+10FFFF) gives the replacement character, which is never
// longer than the entity it replaces.
std::optional<std::string> NumericEntity(std::string_view entity) {
  // At least one character must follow "&#", so a bare "&#" is left as text.
  if (entity.size() < 3 || entity.substr(0, 2) != "&#") return std::nullopt;
  uint32_t code = 0;
  for (char c : entity.substr(2)) {
    // One character that is not a digit rejects the whole entity, so "&#x41" and "&#65a" both stay
    // as written.
    if (c < '0' || c > '9') return std::nullopt;
    // Stops accumulating once the value is past the last code point, so a long run of digits
    // cannot wrap round to a valid code. The largest value reached is 1114111 * 10 + 9, well
    // within 32 bits. The remaining digits are still checked.
    if (code <= kLastCodePoint) code = code * 10 + static_cast<uint32_t>(c - '0');
  }
  // U+FFFD takes 3 bytes, as many as "&#0", the shortest entity that can lead here.
  if (code == 0 || code > kLastCodePoint || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacementCharacter;
  std::string text;
  AppendUtf8(text, static_cast<char32_t>(code));
  return text;
}

std::optional<std::string> NamedEntity(std::string_view entity) {
  // A lone "&", as in "a & b", has no name and is refused here.
  if (entity.size() < 2 || entity[0] != '&') return std::nullopt;
  const std::string_view name = entity.substr(1);
  // The writer marks an empty cell with it; it has always read as a plain space.
  if (name == "nbsp") return " ";
  // Finds the first name not less than the one wanted, which may be a different name or the end of
  // the table; both are ruled out before the row is used.
  const auto* at = std::lower_bound(std::begin(kNamedCharacters), std::end(kNamedCharacters), name,
                                    [](const NamedCharacter& c, std::string_view n) { return c.Name < n; });
  if (at == std::end(kNamedCharacters) || at->Name != name) return std::nullopt;
  std::string text;
  AppendUtf8(text, at->Code);
  return text;
}

// The order of the two attempts does not affect the result, since no name in the table starts with
// "#". Empty means that neither form matched.
std::optional<std::string> EntityText(std::string_view entity) {
  if (std::optional<std::string> named = NamedEntity(entity)) return named;
  return NumericEntity(entity);
}

}  // namespace

void ReplaceHtmlEntities(std::string& Text) {
  // Done in place in one pass: Text[0, written) is the decoded part, Text[read, end) the
  // part still to scan. A replacement is never longer than its entity, so it is put
  // back just before the unread part, where the scan goes on.
  size_t written = 0;
  // Never falls behind written: copying moves both by one and a replacement moves only read.
  // Writing at written therefore cannot overwrite text still to be scanned.
  size_t read = 0;
  size_t terminator = 0;  // the next space or ";" at or after read + 1, once looked up
  bool terminatorKnown = false;
  while (read < Text.size()) {
    if (Text[read] != '&') {
      Text[written++] = Text[read++];
      continue;
    }
    // A terminator found earlier serves each "&" before it: in "&x&lt;" the one search finds the
    // ";" for both. When there is none, npos is greater than any read, so the rest of the text is
    // not searched again at every "&".
    if (!terminatorKnown || terminator <= read) {
      terminator = Text.find_first_of(" ;", read + 1);
      terminatorKnown = true;
    }
    std::string_view entity;
    size_t length = 0;  // of the entity and its terminator
    if (terminator != std::string::npos) {
      entity = std::string_view(Text).substr(read, terminator - read);
      // The terminator is consumed with a known entity even when it is a space: "&lt x" becomes
      // "<x".
      length = entity.size() + 1;
    } else if (written == 0) {
      entity = std::string_view(Text).substr(read);
      length = entity.size();
    }
    const std::optional<std::string> replacement = entity.empty() ? std::nullopt : EntityText(entity);
    if (!replacement) {
      // Only the "&" is passed on; the characters after it are scanned as ordinary text, so
      // another "&" among them gets its own chance.
      Text[written++] = Text[read++];
      continue;
    }
    // Leaves read where the replacement has to start so that it ends right before the unread text.
    // For "&deg;" the length is 5 and the character 2 bytes, so read moves by 3 and bytes 3 and 4
    // are overwritten. The subtraction is unsigned and would wrap if a replacement were longer
    // than its entity.
    read += length - replacement->size();
    // Swaps equally many bytes, so the string keeps its size and the unread part does not move.
    Text.replace(read, replacement->size(), *replacement);
    terminatorKnown = false;  // the replacement took the terminator's place
  }
  // Cuts off the bytes left over behind the decoded part.
  Text.resize(written);
}

// Each input character is looked at once, so text that is already escaped is escaped again: "&lt;"
// becomes "&amp;lt;". Call it exactly once per text. The apostrophe passes unchanged, so an
// attribute value holding the result needs double quotes. Bytes of multi-byte UTF-8 characters
// match no case and are copied as they are.
std::string EscapeHTML(const std::string& Text) {
  std::string result;
  // A lower bound only, since the result grows with every character that is replaced.
  result.reserve(Text.size());
  for (char c : Text) {
    switch (c) {
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '&': result += "&amp;"; break;
      case '"': result += "&quot;"; break;
      default: result += c;
    }
  }
  return result;
}

// The result is already escaped and must not go through EscapeHTML again, or a reader would see
// "&amp;" in place of "&".
std::string HTMLUserString(int32_t Number) { return EscapeHTML(GetUserString(Number)); }

}  // namespace navo
