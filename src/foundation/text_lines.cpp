/*
 * Cuts a text at each "\n" in one forward pass; an empty text gives no lines, and "a\n" gives one
 * line, not two.
 */
#include "foundation/text_lines.h"

namespace navo {

std::vector<std::string_view> TextLines(std::string_view Text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < Text.size()) {
    size_t end = Text.find('\n', start);
    if (end == std::string_view::npos) end = Text.size();
    std::string_view line = Text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace navo
