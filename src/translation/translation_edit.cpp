/*
 * Computes what the section list and the grid show, and spreads one finished translation over the
 * whole file. It works on the items in memory and stores no counts, so a list entry built before
 * PropagateTranslation is out of date after it, possibly in several sections.
 */
#include "translation/translation_edit.h"

#include "foundation/user_string_format.h"
#include "language/language_file.h"

namespace navo {

int32_t UntranslatedCount(const TNavoLanguageSection& section) {
  int32_t count = 0;
  for (int32_t i = 0; i < section.Count(); ++i) {
    if (!section.GetItem(i)->Translated()) ++count;
  }
  return count;
}

std::string SectionListEntry(const TNavoLanguageSection& section) {
  return section.Title() + " (" + std::to_string(UntranslatedCount(section)) + ")";
}

std::string ShownIdentifier(const std::string& identifier, bool sectionShown) {
  if (!sectionShown) return identifier;
  // Only the first dot splits: "Form1.Label1.Caption" is shown as "Label1.Caption".
  const std::string::size_type dot = identifier.find('.');
  if (dot == std::string::npos) return identifier;
  return identifier.substr(dot + 1);
}

int32_t PropagateTranslation(TNavoLanguageFile& file, TNavoLanguageItem& item, const std::string& value) {
  item.SetTranslatedValue(value);
  item.SetTranslated(true);
  int32_t changed = 0;
  for (int32_t s = 0; s < file.Count(); ++s) {
    const TNavoLanguageSection& section = *file.GetSection(s);
    for (int32_t i = 0; i < section.Count(); ++i) {
      TNavoLanguageItem& other = *section.GetItem(i);
      // The match is exact, letter case included: a translation of "Open" is not copied to "open".
      // The address test keeps the edited item out of the count.
      if (&other == &item || other.OriginalValue() != item.OriginalValue()) continue;
      if (other.Translated() && other.TranslatedValue() == value) continue;
      other.SetTranslatedValue(value);
      other.SetTranslated(true);
      ++changed;
    }
  }
  return changed;
}

std::string UpdatedOtherItemsMessage(int32_t count) {
  return FormatUserString(6122, {std::to_string(count)});
}

}  // namespace navo
