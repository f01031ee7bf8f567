// Writing a picture the user asked for into a file, without ever replacing a file the
// user has not agreed to replace.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace navo {

// Writes Bytes to Target atomically. Chosen is the name the user picked in a save dialog
// that already asked about replacing it (empty: none was asked); a Target that differs
// from it (its extension set, say) and exists is asked about first. False with Message
// empty when the user declines, with the reason when the file cannot be written.
bool WritePictureFile(const std::filesystem::path& Target, const std::string& Chosen,
                      const std::vector<uint8_t>& Bytes, std::string& Message);

}  // namespace navo
