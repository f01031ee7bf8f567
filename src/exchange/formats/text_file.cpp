#include "exchange/formats/text_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/user_strings.h"

namespace navo {

bool ReadTextFile(const std::string& FileName, std::string& Text, std::string& Message) {
  std::error_code error;
  const uint64_t size = std::filesystem::file_size(FileName, error);
  std::ifstream in(FileName, std::ios::binary);
  if (error || !in || size > kMaxImportTextBytes) {
    Message = GetUserString(106) + " " + FileName;
    return false;
  }
  Text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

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
