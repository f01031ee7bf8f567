/*
 * Reads width and height texts and walks the owner chain from an element up to its table. An
 * unreadable length gives no value instead of zero, so callers can fall back on their own default.
 */
#include "report/html_layout_parts.h"

#include "report/html_object.h"

namespace navo {

std::optional<THTMLLength> ReadHTMLLength(std::string text) {
  THTMLLength length;
  if (text.ends_with('%')) {
    length.Percent = true;
    text.pop_back();
  } else if (text.size() > 2 && (text.ends_with("PX") || text.ends_with("px") || text.ends_with("Px") ||
                                 text.ends_with("pX"))) {
    text.resize(text.size() - 2);
  }
  const std::optional<int32_t> value = HTMLInteger(text);
  // A lone "%" leaves an empty text here, which HTMLInteger refuses.
  if (!value) return std::nullopt;
  length.Value = *value;
  return length;
}

TNavoHTML_TABLE* OwningTable(const TNavoHTMLObject& Element) {
  for (TNavoHTMLObject* owner = Element.Owner(); owner; owner = owner->Owner())
    if (auto* table = dynamic_cast<TNavoHTML_TABLE*>(owner)) return table;
  return nullptr;
}

}  // namespace navo
