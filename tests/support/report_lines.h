// What the report tests read back: a report's lines as one text, and a number as the
// report writes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/formatting.h"

namespace navo::test {

inline std::string ReportLinesText(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines) text += line + "\n";
  return text;
}

inline std::string ReportNumber(double Value, int32_t Decimals) {
  std::string text;
  FormatValue(Decimals, text, static_cast<long double>(Value));
  return text;
}

}  // namespace navo::test
