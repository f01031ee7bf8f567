// User strings with variable parts: the English table and every translation write "%1",
// "%2", ... where a part goes, so a language may put the parts in its own order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/user_strings.h"

namespace navo {

// User string number with its parts put in: "%1" takes the first of Parts, "%2" the
// second, up to "%9", wherever the text (English or translated) places them. "%%" gives
// one "%"; a "%" before anything else stays as it is, and a placeholder without a part is
// left out. The parts themselves are not searched for placeholders.
std::string FormatUserString(int32_t number, const std::vector<std::string>& Parts);

// The same on a text already read.
std::string FillPlaceholders(const std::string& Text, const std::vector<std::string>& Parts);

// How often Text places each part, read as FillPlaceholders reads it: [0] counts "%1",
// up to [8] for "%9" ("%%" places none).
using TPlaceholderUses = std::array<int32_t, 9>;
TPlaceholderUses PlaceholderUses(const std::string& Text);

}  // namespace navo
