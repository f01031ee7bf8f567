// The tables of a written report as cell texts: each "<table" line opens a table, each
// row line gives its cells with the tags stripped and "&nbsp" as empty.
#pragma once

#include <regex>
#include <string>
#include <vector>

namespace navo::test {

using TReportRow = std::vector<std::string>;
using TReportTable = std::vector<TReportRow>;

inline std::vector<TReportTable> ReportTables(const std::vector<std::string>& Lines) {
  static const std::regex tag("<[^>]*>");
  std::vector<TReportTable> tables;
  for (const std::string& line : Lines) {
    if (line.rfind("<table", 0) == 0) tables.emplace_back();
    if (line.rfind("<TR>", 0) != 0 || tables.empty()) continue;
    TReportRow row;
    for (size_t at = line.find("<td"); at != std::string::npos;) {
      const size_t open = line.find('>', at);
      const size_t close = line.find("</td>", open);
      std::string text = std::regex_replace(line.substr(open + 1, close - open - 1), tag, "");
      row.push_back(text == "&nbsp" ? std::string() : text);
      at = line.find("<td", close);
    }
    tables.back().push_back(row);
  }
  return tables;
}

// The first row whose first cell is Label.
inline TReportRow RowLabelled(const TReportTable& Table, const std::string& Label) {
  for (const TReportRow& row : Table)
    if (!row.empty() && row[0] == Label) return row;
  return {};
}

}  // namespace navo::test
