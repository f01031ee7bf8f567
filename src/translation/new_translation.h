// Creating a translation from the English master file, and the rules for the master's
// place and name shared by the editor's file commands. No windows here.
#pragma once

#include <filesystem>
#include <string>

namespace navo {

// The English master file's name; it lies in the program's folder.
inline constexpr const char* kMasterFileName = "English.lng";

// folder (ending in "/") + the master's name.
std::filesystem::path MasterFilePath(const std::string& folder);

// "Cannot find the file English.lng in " + folder, in the current language.
std::string MissingMasterMessage(const std::string& folder);

// The refusal of the master as the file to update or to create.
std::string ChooseAnotherFileMessage();

// True when chosen is the master of folder: the same file after resolving the path
// (links, "..", relative parts), or a file of that folder whose name is the master's
// in other letter case.
bool IsMasterFile(const std::filesystem::path& chosen, const std::string& folder);

// Where a new translation named languageName goes: folder + the name with its
// extension replaced by (or extended with) ".lng". The name is the bare language name
// the translator typed; Error is set instead of Path when it is empty, holds a folder,
// or names the master itself.
struct TNewTranslationTarget {
  std::filesystem::path Path;
  std::string Error;
};
TNewTranslationTarget NewTranslationTarget(const std::string& folder, const std::string& languageName);

// Loads the master, marks every item untranslated (texts stay as in the master) and
// saves the result as target, replacing a file of that name atomically. Throws
// TNavoLanguageError when the master cannot be read or target written.
void CreateNewTranslation(const std::filesystem::path& master, const std::filesystem::path& target);

}  // namespace navo
