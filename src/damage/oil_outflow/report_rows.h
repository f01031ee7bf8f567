// Small builders for the rows of the oil outflow report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/user_strings.h"
#include "geometry/formatting.h"
#include "report/html_entities.h"
#include "report/html_writer.h"

namespace navo::oilreport {

inline std::string Num(double Value, int32_t Decimals) {
  std::string text;
  FormatValue(Decimals, text, Value);
  return text;
}
inline std::string Text(int32_t Number) { return EscapeHTML(GetUserString(Number)); }
inline std::string Row(const std::vector<std::string>& Cells, const std::vector<int32_t>& Spans = {},
                       const std::vector<std::string>& Aligns = {"right"}) {
  return HTMLTableRow(-1, Cells, Spans, Aligns);
}
inline std::string Large(const std::string& Text) { return HTMLBold(HTMLFont("+1", -1, Text)); }

}  // namespace navo::oilreport
