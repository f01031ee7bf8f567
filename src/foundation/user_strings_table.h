// The rows of the built-in English user-string table (data only).
#pragma once

#include <span>

#include "foundation/user_strings.h"

namespace navo {
std::span<const TUserstring> UserStringTable();
}
