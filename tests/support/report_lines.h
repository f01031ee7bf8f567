// What the report tests read back: a report's lines as one text, and a number as the
// report writes it.
#pragma once

#include <string>

#include "geometry/formatting.h"
#include "report/html_writer.h"

namespace navo::probtest {

inline std::string ReportLinesText(const THTMLStringArray& Lines) {
  std::string text;
  for (const std::string& l : Lines) text += l + "\n";
  return text;
}

inline std::string ReportNumber(double Value, int32_t Decimals) {
  std::string text;
  FormatValue(Decimals, text, static_cast<long double>(Value));
  return text;
}

}  // namespace navo::probtest
