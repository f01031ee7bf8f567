/*
 * Compares a translation with its English text by length and by placeholder use, and words the
 * reason when it exceeds either limit. HeldBackTranslations applies this test to the user strings
 * of a whole file and condenses the outcome into one message.
 */
#include "language/translation_bound.h"

#include <charconv>

#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "language/language_file.h"
#include "language/language_loading.h"
#include "platform/text_encoding.h"

namespace navo {

namespace {

constexpr int32_t kTooLongString = 1654;
constexpr int32_t kTooManyPlacesString = 1655;
constexpr int32_t kMoreHeldBackString = 1656;

// The user-string number an identifier of the section "User" names ("User0192" → 192),
// as UserStringIdentifier writes it in any letter case; false for any other identifier.
bool UserStringNumber(const std::string& Identifier, int32_t& Number) {
  const std::string folded = FoldLanguageName(Identifier);
  if (folded.size() <= 4 || folded.compare(0, 4, "USER") != 0) return false;
  const char* first = folded.data() + 4;
  const char* last = folded.data() + folded.size();
  // The number must take up the whole rest: "User12a" stops at the "a" and fails, as does a value
  // too large for int32_t. A minus sign is accepted, so "User-0007" gives -7.
  const auto [end, error] = std::from_chars(first, last, Number);
  return error == std::errc() && end == last;
}

}  // namespace

std::string TranslationBeyondBound(int32_t Number, const std::string& English, const std::string& Translation) {
  const int64_t englishLength = Utf16Length(English);
  const int64_t length = Utf16Length(Translation);
  // An English text of 10 units allows 4 * 10 + 256 = 296, so a translation of 297 is refused.
  const int64_t allowed = kTranslationLengthFactor * englishLength + kTranslationLengthAllowance;
  const std::string name = UserStringIdentifier(Number);
  if (length > allowed)
    return FormatUserString(kTooLongString,
                            {name, std::to_string(length), std::to_string(allowed), std::to_string(englishLength)});
  const TPlaceholderUses english = PlaceholderUses(English), translated = PlaceholderUses(Translation);
  for (size_t k = 0; k < translated.size(); ++k) {
    // Entry k counts placeholder k + 1. One used once in the English may appear 3 times, and one
    // the English lacks may still appear once.
    const int32_t most = 2 * english[k] + 1;
    if (translated[k] > most)
      return FormatUserString(kTooManyPlacesString, {name, "%" + std::to_string(k + 1), std::to_string(translated[k]),
                                                     std::to_string(most)});
  }
  return {};
}

std::string HeldBackTranslations(const TNavoLanguageFile& File) {
  std::string first;
  int32_t more = 0;
  for (int32_t s = 0; s < File.Count(); ++s) {
    const TNavoLanguageSection& section = *File.GetSection(s);
    if (!LanguageNamesMatch(section.Title(), "User")) continue;
    for (int32_t i = 0; i < section.Count(); ++i) {
      const TNavoLanguageItem& item = *section.GetItem(i);
      int32_t number = 0;
      // Skips what TranslatedUserString would not use either, so an unmarked or empty translation
      // is not reported.
      if (!item.Translated() || item.TranslatedValue().empty() || !UserStringNumber(item.Identifier(), number)) continue;
      const std::string why = TranslationBeyondBound(number, EnglishUserString(number), item.TranslatedValue());
      if (why.empty()) continue;
      // Only the first reason is kept in full; with three texts beyond the bound, the message ends
      // by counting 2 more.
      if (first.empty()) {
        first = why;
      } else {
        ++more;
      }
    }
  }
  if (more > 0) first += "\n" + FormatUserString(kMoreHeldBackString, {std::to_string(more)});
  return first;
}

}  // namespace navo
