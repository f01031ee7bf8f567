// Writing a picture the user asked for into a file, without ever replacing a file the
// user has not agreed to replace.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace navo {

// Whether the existing file Target may be replaced. The window that saves asks it; the
// renderer never asks itself.
using TNavoReplaceQuestion = std::function<bool(const std::filesystem::path& Target)>;

// Writes Bytes to Target atomically. Chosen is the name the user picked in a save dialog
// that already asked about replacing it (empty: none was asked); a Target that differs
// from it (its extension set, say) and exists is put to MayReplace first (none given:
// declined). False with Message empty when declined, with the reason when the file
// cannot be written.
bool WritePictureFile(const std::filesystem::path& Target, const std::string& Chosen,
                      const std::vector<uint8_t>& Bytes, const TNavoReplaceQuestion& MayReplace, std::string& Message);

}  // namespace navo
