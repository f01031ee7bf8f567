/*
 * Words numbered texts through one process-wide reader that can be replaced; while none is set, a
 * text is its number and its parts joined by spaces.
 */
#include "platform/platform_texts.h"

#include <utility>

namespace navo {

namespace {
TPlatformTextReader& InstalledReader() {
  static TPlatformTextReader reader;
  return reader;
}
}  // namespace

void SetPlatformTextReader(TPlatformTextReader Reader) { InstalledReader() = std::move(Reader); }

std::string PlatformText(int32_t Number, const std::vector<std::string>& Parts) {
  if (InstalledReader()) return InstalledReader()(Number, Parts);
  std::string text = "#" + std::to_string(Number);
  for (const std::string& part : Parts) text += " " + part;
  return text;
}

}  // namespace navo
