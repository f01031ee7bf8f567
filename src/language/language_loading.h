// The process-wide current language and the user strings it translates.
// GetUserString (foundation/user_strings.h) answers from the current language file once
// LoadLanguage has installed its lookup, else from the built-in English table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/user_strings.h"
#include "language/language_file.h"

namespace navo {

// The current language file, or null for English. Owned by this module.
TNavoLanguageFile* CurrentLanguageFile();

// Makes the language called name current from the Languages folder beside the
// executable, and returns its file, or null for English. See LoadLanguageFrom.
TNavoLanguageFile* LoadLanguage(const std::string& name, std::string& Refusal);

// The same with the program folder given (tests, and programs that keep their languages
// elsewhere). name is a bare language name; its extension, if any, becomes ".lng".
// - An empty name returns null and keeps the current language.
// - A name that is not a bare file name (a path separator, "." or "..", a control
//   character) is refused: Refusal says why; the current language is kept.
// - A file that exists but cannot be read raises TNavoLanguageError; the current
//   language is kept.
// - A missing file makes English current; unless the name is "English" (ASCII folded),
//   Refusal is "Could not load language file " + path.
// - A file whose translations go beyond their English texts (translation_bound.h) is
//   made current with English in their place; Refusal names them.
// Refusal is empty otherwise. Nothing is shown here: the window that loads the language
// shows the refusal as an error.
TNavoLanguageFile* LoadLanguageFrom(const std::filesystem::path& programFolder, const std::string& name,
                                    std::string& Refusal);

// The language file at exact, or else the one in folder whose name matches exact's
// without regard to case (a list shows "Dutch" for Dutch.lng, and "dutch" finds it too);
// empty when there is none.
std::filesystem::path FindLanguageFile(const std::filesystem::path& folder, const std::filesystem::path& exact);

// Releases the current language file; English becomes current.
void UnloadLanguage();

// The English that File's translations replace: a file of its translated items, each with
// its original value as its translation. Translating a form worded by File with it gives
// the form its English back, as the switch to another language (or to English, which has
// no file) needs.
std::unique_ptr<TNavoLanguageFile> EnglishOriginals(const TNavoLanguageFile& File);

// The identifier of user string number in the section "User": "User" and the number
// padded with zeros to at least four digits (User0007, User0192, User12345).
std::string UserStringIdentifier(int32_t number);

// The translation of user string number in file: the item's translated value when it is
// marked translated, not empty and within the bound against its English text, else "".
std::string TranslatedUserString(const TNavoLanguageFile& file, int32_t number);

}  // namespace navo
