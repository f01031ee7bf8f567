/*
 * Works out where the English master and a new translation lie, refuses names that would hit the
 * master, and builds a translation by copying the master with its marks cleared.
 * CreateNewTranslation takes its target as given, so the name rules hold only for a path that came
 * from NewTranslationTarget with an empty Error.
 */
#include "translation/new_translation.h"

#include <system_error>

#include "language/language_file.h"
#include "foundation/user_string_format.h"

namespace fs = std::filesystem;

namespace navo {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Resolves links in the part of the path that exists and normalizes the rest, so a file not yet
// created can be compared too; on an error the path is normalized as text only.
fs::path Resolved(const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? path.lexically_normal() : resolved;
}

}  // namespace

fs::path MasterFilePath(const std::string& folder) { return fs::path(folder) / kMasterFileName; }

std::string MissingMasterMessage(const std::string& folder) {
  return FormatUserString(6119, {kMasterFileName, folder});
}

std::string ChooseAnotherFileMessage() { return GetUserString(6120); }

bool IsMasterFile(const fs::path& chosen, const std::string& folder) {
  const fs::path master = MasterFilePath(folder);
  std::error_code error;
  // Comparing the files themselves also catches a link to the master under another name.
  if (fs::exists(chosen, error) && fs::exists(master, error) && fs::equivalent(chosen, master, error)) return true;
  const fs::path resolved = Resolved(chosen);
  // The name decides when the master or the chosen file does not exist yet: "english.LNG" in the
  // master's folder is refused even where the file system tells letter case apart.
  return Resolved(resolved.parent_path()) == Resolved(master.parent_path()) &&
         LanguageNamesMatch(resolved.filename().string(), kMasterFileName);
}

TNewTranslationTarget NewTranslationTarget(const std::string& folder, const std::string& languageName) {
  TNewTranslationTarget result;
  const std::string name = Trimmed(languageName);
  if (name.empty() || name == "." || name == "..") {
    result.Error = GetUserString(1242);
    return result;
  }
  if (name.find_first_of("/\\") != std::string::npos) {
    result.Error = FormatUserString(1243, {name});
    return result;
  }
  fs::path fileName(name);
  // This has to precede the master test: "English" and "English.txt" both become "English.lng"
  // here and are refused below, while "German" becomes "German.lng".
  fileName.replace_extension(".lng");
  if (LanguageNamesMatch(fileName.string(), kMasterFileName)) {
    result.Error = ChooseAnotherFileMessage();
    return result;
  }
  result.Path = fs::path(folder) / fileName;
  return result;
}

void CreateNewTranslation(const fs::path& master, const fs::path& target) {
  TNavoLanguageFile file;
  file.LoadFromFile(master.string());
  for (int32_t s = 0; s < file.Count(); ++s) {
    TNavoLanguageSection& section = *file.GetSection(s);
    for (int32_t i = 0; i < section.Count(); ++i) section.GetItem(i)->SetTranslated(false);
  }
  file.SaveToFile(target.string());
}

}  // namespace navo
