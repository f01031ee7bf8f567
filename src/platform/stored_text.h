// Texts the program keeps scrambled in its files and resources.
#pragma once

#include <string>
#include <string_view>

namespace navo {

// Texts the program stores scrambled: every byte is combined with a fixed key. Encoding
// and decoding are the same operation; EncodeStoredText exists to produce stored texts.
std::string DecodeStoredText(std::string_view Text);
std::string EncodeStoredText(std::string_view Text);

}  // namespace navo
