// A text that begins a sentence or a title: its first character raised when it is a-z.
// A name the user typed ("WB 1 PS") keeps its capitals.
#pragma once

#include <string>

namespace navo {

inline std::string WithCapitalFirst(std::string Text) {
  if (!Text.empty() && Text[0] >= 'a' && Text[0] <= 'z') Text[0] = static_cast<char>(Text[0] - 'a' + 'A');
  return Text;
}

}  // namespace navo
