#include "foundation/user_strings.h"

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

}  // namespace navo
