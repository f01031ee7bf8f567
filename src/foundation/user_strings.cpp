#include "foundation/user_strings.h"
#include "foundation/user_string_format.h"

#include <algorithm>

#include "foundation/user_strings_table.h"
#include "platform/platform_texts.h"

namespace navo {

namespace {
TUserStringTranslator& Translator() {
  static TUserStringTranslator translator;
  return translator;
}

// Walks Text once, as a fill reads it: Literal for every character that stays, Placeholder
// with the part's index (0 for "%1") for every placeholder. What a part brings is never
// walked, so a filled text grows only by the parts its template places.
template <class TLiteral, class TPlaceholder>
void WalkPlaceholders(const std::string& Text, const TLiteral& Literal, const TPlaceholder& Placeholder) {
  for (size_t i = 0; i < Text.size(); ++i) {
    const char next = i + 1 < Text.size() ? Text[i + 1] : '\0';
    if (Text[i] != '%' || !(next == '%' || (next >= '1' && next <= '9'))) {
      Literal(Text[i]);
      continue;
    }
    ++i;
    if (next == '%') {
      Literal('%');
      continue;
    }
    Placeholder(static_cast<size_t>(next - '1'));
  }
}
}  // namespace

std::span<const TUserstring> BuiltInUserStrings() { return UserStringTable(); }

std::string EnglishUserString(int32_t number) {
  // The table is in ascending order of number (checked when it is compiled), and readers
  // in loops look texts up once per record.
  const std::span<const TUserstring> rows = BuiltInUserStrings();
  const auto row = std::lower_bound(rows.begin(), rows.end(), number,
                                    [](const TUserstring& Row, int32_t Number) { return Row.ID < Number; });
  return row != rows.end() && row->ID == number ? std::string(row->Value) : std::string();
}

namespace {
// The platform layer lies beneath the table; whatever program holds the table words the
// platform's texts from it, in the loaded language, from before main runs.
[[maybe_unused]] const bool kPlatformTextsFromTheTable = (SetPlatformTextReader(FormatUserString), true);
}  // namespace

void SetUserStringTranslator(TUserStringTranslator translator) { Translator() = std::move(translator); }

bool HasUserStringTranslator() { return static_cast<bool>(Translator()); }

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
  WalkPlaceholders(
      Text, [&](char C) { result += C; },
      [&](size_t Index) {
        if (Index < Parts.size()) result += Parts[Index];
      });
  return result;
}

TPlaceholderUses PlaceholderUses(const std::string& Text) {
  TPlaceholderUses uses{};
  WalkPlaceholders(Text, [](char) {}, [&](size_t Index) { ++uses[Index]; });
  return uses;
}

std::string FormatUserString(int32_t number, const std::vector<std::string>& Parts) {
  return FillPlaceholders(GetUserString(number), Parts);
}

}  // namespace navo
