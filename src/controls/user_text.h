// A numbered user string as the windows show it: every caption, hint and label of a form
// comes from the user-string table, so that a language file can translate it.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

inline QString UserText(int32_t Number) { return QString::fromStdString(GetUserString(Number)); }
// The same with "%1", "%2", ... filled in (FormatUserString).
inline QString UserText(int32_t Number, const std::vector<std::string>& Parts) {
  return QString::fromStdString(FormatUserString(Number, Parts));
}

}  // namespace navo
