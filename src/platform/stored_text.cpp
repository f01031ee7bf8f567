/*
 * XORs each byte with one constant, so a text keeps its length but may gain zero bytes and has to
 * be handled by length.
 */
#include "platform/stored_text.h"

namespace navo {

namespace {

constexpr unsigned char kStoredTextKey = 0xA7;

std::string ScrambleBytes(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(static_cast<unsigned char>(c) ^ kStoredTextKey);
  return result;
}

}  // namespace

std::string DecodeStoredText(std::string_view Text) { return ScrambleBytes(Text); }
std::string EncodeStoredText(std::string_view Text) { return ScrambleBytes(Text); }

}  // namespace navo
