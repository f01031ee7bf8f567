// The small pieces every load-case report writes its cells with: translated captions,
// italic unit labels, numbers, titles and values with their side.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "geometry/units.h"
#include "model/ship_units.h"
#include "report/html_entities.h"
#include "report/html_writer.h"

namespace navo::report_text {

// The translated user string as it stands, unescaped.
inline std::string Text(int32_t Number) { return GetUserString(Number); }

inline std::string Unit(void (*Label)(TNavoUnitType, std::string&), TNavoUnitType Units) {
  std::string text;
  Label(Units, text);
  return HTMLItalic(text);
}

inline std::string Number(double Value, int32_t Decimals) {
  std::string text;
  FormatValue(Decimals, text, static_cast<long double>(Value));
  return text;
}

// The value with its side, as FormatWithSide shows it everywhere, as report HTML: the side
// is a translated text.
inline std::string WithSide(double Value, int32_t Decimals) { return EscapeHTML(FormatWithSide(Decimals, Value)); }

inline std::string Title(const std::string& Caption) { return HTMLBold(HTMLFont("+1", -1, Caption)); }

}  // namespace navo::report_text
