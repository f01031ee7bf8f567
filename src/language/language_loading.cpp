#include "language/language_loading.h"

#include <memory>
#include <system_error>

#include "foundation/user_string_format.h"
#include "language/message_dialog.h"
#include "language/translation_bound.h"
#include "platform/system_services.h"

namespace navo {

namespace {

const char* const kUserSection = "User";
const char* const kLanguagesFolder = "Languages";
const char* const kLanguageExtension = ".lng";

// Set once the current language has been released at shut-down, so that a user string
// asked for by another module's finalisation falls back to English.
constinit bool gFinalised = false;

// Releases the current language file at shut-down.
struct TCurrentLanguage {
  std::unique_ptr<TNavoLanguageFile> file;
  ~TCurrentLanguage() {
    file.reset();
    gFinalised = true;
  }
};

// Changed only on the GUI thread (at start-up and from the preferences), never while a
// calculation runs on a worker.
std::unique_ptr<TNavoLanguageFile>& Current() {
  static TCurrentLanguage current;
  return current.file;
}

std::string CurrentTranslation(int32_t number) {
  if (gFinalised) return {};
  const TNavoLanguageFile* file = Current().get();
  return file ? TranslatedUserString(*file, number) : std::string();
}

// GetUserString and the message dialogs ask the current language file from the first
// load on (a load runs on the GUI thread).
// Installed at the first load, and again whenever no translator is set: one set for a
// while elsewhere (a test's) and put away leaves none.
void InstallTranslator() {
  if (HasUserStringTranslator()) return;
  SetUserStringTranslator(CurrentTranslation);
  InstallMessageDialogTexts();
}

// A bare file name cannot lead out of the Languages folder.
bool IsBareName(const std::string& name) {
  if (name == "." || name == "..") return false;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace

std::filesystem::path FindLanguageFile(const std::filesystem::path& folder, const std::filesystem::path& exact) {
  std::error_code error;
  if (std::filesystem::is_regular_file(exact, error)) return exact;
  const std::string wanted = exact.filename().string();
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (LanguageNamesMatch(it->path().filename().string(), wanted) && it->is_regular_file(error)) return it->path();
  }
  return {};
}

TNavoLanguageFile* CurrentLanguageFile() { return Current().get(); }

TNavoLanguageFile* LoadLanguage(const std::string& name, std::string& Refusal) {
  return LoadLanguageFrom(ProgramFolder(), name, Refusal);
}

TNavoLanguageFile* LoadLanguageFrom(const std::filesystem::path& programFolder, const std::string& name,
                                    std::string& Refusal) {
  Refusal.clear();
  InstallTranslator();
  if (name.empty()) return nullptr;
  if (!IsBareName(name)) {
    Refusal = FormatUserString(6034, {name, kLanguagesFolder});
    return nullptr;
  }
  const std::filesystem::path folder = programFolder / kLanguagesFolder;
  const std::filesystem::path path = (folder / name).replace_extension(kLanguageExtension);
  const std::filesystem::path found = FindLanguageFile(folder, path);
  if (found.empty()) {
    Current().reset();
    if (FoldLanguageName(name) != "ENGLISH") Refusal = FormatUserString(6035, {path.string()});
    return nullptr;
  }
  // A file that cannot be read leaves the language that was current.
  auto file = std::make_unique<TNavoLanguageFile>();
  file->LoadFromFile(found.string());
  const std::string heldBack = HeldBackTranslations(*file);
  if (!heldBack.empty()) Refusal = found.string() + ":\n" + heldBack;
  Current() = std::move(file);
  return Current().get();
}

void UnloadLanguage() { Current().reset(); }

std::unique_ptr<TNavoLanguageFile> EnglishOriginals(const TNavoLanguageFile& File) {
  auto english = std::make_unique<TNavoLanguageFile>();
  for (int32_t s = 0; s < File.Count(); ++s) {
    const TNavoLanguageSection& section = *File.GetSection(s);
    TNavoLanguageSection* copy = nullptr;
    for (int32_t i = 0; i < section.Count(); ++i) {
      const TNavoLanguageItem& item = *section.GetItem(i);
      if (!item.Translated() || item.TranslatedValue().empty() || item.OriginalValue().empty()) continue;
      if (copy == nullptr) copy = english->NewSection(section.Title());
      if (copy == nullptr) break;  // an untitled section worded nothing
      copy->AddValue(item.Identifier(), item.OriginalValue(), item.OriginalValue(), true);
    }
  }
  return english;
}

std::string UserStringIdentifier(int32_t number) {
  std::string digits = std::to_string(number < 0 ? -static_cast<int64_t>(number) : number);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return kUserSection + std::string(number < 0 ? "-" : "") + digits;
}

std::string TranslatedUserString(const TNavoLanguageFile& file, int32_t number) {
  std::string original;
  bool translated = false;
  std::string value = file.ReadValue(kUserSection, UserStringIdentifier(number), original, translated);
  if (!translated || value.empty()) return {};
  // Measured against the built-in English, which the file cannot change.
  return TranslationBeyondBound(number, EnglishUserString(number), value).empty() ? value : std::string();
}

}  // namespace navo
