/*
 * Asks before replacing an existing file unless the save dialog already did for that path, then
 * leaves the writing to WriteFileAtomically.
 */
#include "render/picture_file.h"

#include "foundation/atomic_file.h"

namespace navo {

bool WritePictureFile(const std::filesystem::path& Target, const std::string& Chosen,
                      const std::vector<uint8_t>& Bytes, const TNavoReplaceQuestion& MayReplace, std::string& Message) {
  std::error_code code;
  // With "part" chosen and "part.png" as Target, an existing part.png is still asked about.
  const bool asked = !Chosen.empty() && std::filesystem::path(Chosen) == Target;
  if (!asked && std::filesystem::exists(Target, code) && !(MayReplace && MayReplace(Target))) {
    Message.clear();
    return false;
  }
  return WriteFileAtomically(Target, Bytes, &Message);
}

}  // namespace navo
