// The modeller in a language just loaded, at start-up or chosen in the preferences.
#pragma once

namespace navo {

// Every open window speaks the language now loaded: the main window's menus, hints and
// tool bars, and each form's captions the language file translates by name. The built-in
// criteria library, whose names are shown texts, is made again in it while it holds
// nothing else: a criteria file read, or an edit not saved, stays as it is.
void UseLoadedLanguage();

}  // namespace navo
