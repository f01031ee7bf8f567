#include "report/html_entities.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text_encoding.h"

namespace navo {

namespace {

struct NamedEntity {
  std::string_view Name;
  std::string_view Text;
};

constexpr NamedEntity kNamedEntities[] = {
    {"&nbsp", " "},      {"&lt", "<"},        {"&gt", ">"},   {"&amp", "&"},       {"&deg", "\u00B0"},
    {"&eacute", "\u00E9"}, {"&ocirc", "\u00F4"}, {"&quot", "\""}, {"&copy", "\u00A9"},
};

constexpr uint32_t kLastCodePoint = 0x10FFFF;

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character of "&#" + decimal digits; a code that names no character text can hold
// (0, a surrogate, beyond U+10FFFF) gives the replacement character, which is never
// longer than the entity it replaces.
std::optional<std::string> NumericEntity(std::string_view entity) {
  if (entity.size() < 3 || entity.substr(0, 2) != "&#") return std::nullopt;
  uint32_t code = 0;
  for (char c : entity.substr(2)) {
    if (c < '0' || c > '9') return std::nullopt;
    if (code <= kLastCodePoint) code = code * 10 + static_cast<uint32_t>(c - '0');
  }
  if (code == 0 || code > kLastCodePoint || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacementCharacter;
  std::string text;
  AppendUtf8(text, static_cast<char32_t>(code));
  return text;
}

std::optional<std::string> EntityText(std::string_view entity) {
  for (const NamedEntity& named : kNamedEntities)
    if (entity == named.Name) return std::string(named.Text);
  return NumericEntity(entity);
}

}  // namespace

void ReplaceHtmlEntities(std::string& Text) {
  // Done in place in one pass: Text[0, written) is the decoded part, Text[read, end) the
  // part still to scan. A replacement is never longer than its entity, so it is put
  // back just before the unread part, where the scan goes on.
  size_t written = 0;
  size_t read = 0;
  size_t terminator = 0;  // the next space or ";" at or after read + 1, once looked up
  bool terminatorKnown = false;
  while (read < Text.size()) {
    if (Text[read] != '&') {
      Text[written++] = Text[read++];
      continue;
    }
    if (!terminatorKnown || terminator <= read) {
      terminator = Text.find_first_of(" ;", read + 1);
      terminatorKnown = true;
    }
    std::string_view entity;
    size_t length = 0;  // of the entity and its terminator
    if (terminator != std::string::npos) {
      entity = std::string_view(Text).substr(read, terminator - read);
      length = entity.size() + 1;
    } else if (written == 0) {
      entity = std::string_view(Text).substr(read);
      length = entity.size();
    }
    const std::optional<std::string> replacement = entity.empty() ? std::nullopt : EntityText(entity);
    if (!replacement) {
      Text[written++] = Text[read++];
      continue;
    }
    read += length - replacement->size();
    Text.replace(read, replacement->size(), *replacement);
    terminatorKnown = false;  // the replacement took the terminator's place
  }
  Text.resize(written);
}

std::string EscapeHTML(const std::string& Text) {
  std::string result;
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

}  // namespace navo
