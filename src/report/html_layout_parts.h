// What the parts of the report layout share: reading a width or height as written in
// the report, and finding the table an element belongs to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "report/html_elements.h"

namespace navo {

// A number written in a width or height: a whole number, optionally followed by "%" or
// "PX" in any case.
struct THTMLLength {
  int32_t Value = 0;
  bool Percent = false;
};

// The length a width or height attribute gives; none for anything else.
std::optional<THTMLLength> ReadHTMLLength(std::string text);

// The nearest table among the element's ancestors, stopping at the document.
TNavoHTML_TABLE* OwningTable(const TNavoHTMLObject& Element);

}  // namespace navo
