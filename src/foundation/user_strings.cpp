#include "foundation/user_strings.h"
#include "foundation/user_string_format.h"

#include <algorithm>

#include "foundation/user_strings_table.h"

namespace navo {

namespace {
TUserStringTranslator& Translator() {
  static TUserStringTranslator translator;
  return translator;
}
}  // namespace

std::span<const TUserstring> BuiltInUserStrings() { return UserStringTable(); }

std::string EnglishUserString(int32_t number) {
  for (const TUserstring& row : BuiltInUserStrings()) {
    if (row.ID == number) return row.Value;
  }
  return {};
}

void SetUserStringTranslator(TUserStringTranslator translator) { Translator() = std::move(translator); }

std::string GetUserString(int32_t number) {
  if (Translator()) {
    std::string translated = Translator()(number);
    if (!translated.empty()) return translated;
  }
  return EnglishUserString(number);
}

std::string FillPlaceholders(const std::string& Text, const std::vector<std::string>& Parts) {
  std::string result;
  result.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    const char next = i + 1 < Text.size() ? Text[i + 1] : '\0';
    if (Text[i] != '%' || !(next == '%' || (next >= '1' && next <= '9'))) {
      result += Text[i];
      continue;
    }
    ++i;
    if (next == '%') {
      result += '%';
      continue;
    }
    const auto index = static_cast<size_t>(next - '1');
    if (index < Parts.size()) result += Parts[index];
  }
  return result;
}

std::string FormatUserString(int32_t number, const std::vector<std::string>& Parts) {
  return FillPlaceholders(GetUserString(number), Parts);
}

}  // namespace navo
