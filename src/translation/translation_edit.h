// What the translation editor does with one language file while the translator works:
// the section list entries, the identifiers shown in the grid, and copying a new
// translation to every item with the same English text. No windows here.
#pragma once

#include <cstdint>
#include <string>

namespace navo {

class TNavoLanguageFile;
class TNavoLanguageItem;
class TNavoLanguageSection;

// The number of items of section not yet marked translated.
int32_t UntranslatedCount(const TNavoLanguageSection& section);

// The section list's entry: the title and its untranslated count, as "User (12)".
std::string SectionListEntry(const TNavoLanguageSection& section);

// The identifier as the grid shows it: while a section is shown, without the text up to
// and including its first "." (the form's class name, which the section title gives);
// whole in search results and when it has no ".".
std::string ShownIdentifier(const std::string& identifier, bool sectionShown);

// Stores value as item's translation and marks it translated, then gives the same text
// and mark to every other item of the file whose original is exactly item's original
// and whose translation differs or is not marked. Returns how many other items changed.
// Saving and reporting are the caller's.
int32_t PropagateTranslation(TNavoLanguageFile& file, TNavoLanguageItem& item, const std::string& value);

// The message shown when a translation was copied to other items.
std::string UpdatedOtherItemsMessage(int32_t count);

}  // namespace navo
