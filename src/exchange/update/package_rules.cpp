/*
 * Accepts a name only if it passes as a whole; nothing is cleaned up or rewritten.
 */
#include "exchange/update/package_rules.h"

#include <algorithm>

namespace navo {

bool IsSafePackagePath(std::string_view Path) {
  if (Path.empty() || Path.size() > kMaxPackagePath) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = Path.find('/', start);
    const std::string_view part = Path.substr(start, slash == std::string_view::npos ? Path.npos : slash - start);
    if (part.empty() || part.size() > kMaxPathComponent || part == "." || part == "..") return false;
    if (!std::all_of(part.begin(), part.end(), IsPortableNameChar)) return false;
    if (slash == std::string_view::npos) return true;
    // For "a/" this sets start to 2, the length of the path, so the next part is empty and the
    // path is refused.
    start = slash + 1;
  }
}

bool IsValidPackageName(std::string_view Name) {
  constexpr std::string_view kExtension = ".udp";
  // The "<=" refuses a bare ".udp", which has no name before the extension.
  if (Name.size() <= kExtension.size() || Name.size() > kMaxPathComponent) return false;
  if (!Name.ends_with(kExtension)) return false;
  return std::all_of(Name.begin(), Name.end(), IsPortableNameChar);
}

}  // namespace navo
