// The modeller in a language just loaded, at start-up or chosen in the preferences.
#pragma once

namespace navo {

class TNavoLanguageFile;

// Every open window speaks the language now loaded (English when none is): the main
// window's menus, hints and tool bars, and each form's captions the language file
// translates by name. Replaced, when given, holds the English of the language the windows
// spoke before (EnglishOriginals): their texts go back to it first, so that none the new
// language leaves untranslated, or English, which has no file, keeps the old language.
// The built-in criteria library, whose names are shown texts, is made again in it while
// it holds nothing else: a criteria file read, or an edit not saved, stays as it is.
void UseLoadedLanguage(const TNavoLanguageFile* Replaced = nullptr);

}  // namespace navo
