// Splitting a text read whole into its lines, whichever line ends its writer used.
#pragma once

#include <string_view>
#include <vector>

namespace navo {

// Text's lines without their line ends ("\n", "\r\n"); views into Text.
std::vector<std::string_view> TextLines(std::string_view Text);

}  // namespace navo
