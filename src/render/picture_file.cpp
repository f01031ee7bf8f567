#include "render/picture_file.h"

#include "foundation/atomic_file.h"
#include "platform/ui.h"

namespace navo {

bool WritePictureFile(const std::filesystem::path& Target, const std::string& Chosen,
                      const std::vector<uint8_t>& Bytes, std::string& Message) {
  std::error_code code;
  const bool asked = !Chosen.empty() && std::filesystem::path(Chosen) == Target;
  if (!asked && std::filesystem::exists(Target, code) &&
      Ui().MessageBox("\"" + Target.string() + "\" already exists. Do you want to replace it?", "Save picture",
                      TMessageBoxButtons::YesNo, TMessageBoxIcon::Question) != mrYes) {
    Message.clear();
    return false;
  }
  return WriteFileAtomically(Target, Bytes, &Message);
}

}  // namespace navo
