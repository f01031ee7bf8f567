/*
 * Reads a whole file in binary mode, so line ends stay as they are; a file whose size cannot be
 * found, that does not open or is too large is refused with Text untouched.
 */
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

}  // namespace navo
