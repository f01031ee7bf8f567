#include "translation/synchronization.h"

#include <cstdint>
#include <system_error>

#include "foundation/atomic_file.h"
#include "foundation/user_string_format.h"
#include "language/language_file.h"

namespace fs = std::filesystem;

namespace navo {

namespace {

// Finds or creates the translation's section and writes one master item into it, with
// a re-used translation when there is one.
void WriteMasterItem(const TNavoLanguageFile& master, TNavoLanguageFile& language, const std::string& title,
                     const TNavoLanguageItem& item) {
  std::string translation;
  const bool found = FindTranslation(master, language, item.Identifier(), item.OriginalValue(), translation);
  language.WriteValue(title, item.Identifier(), item.OriginalValue(), translation, found);
}

void AddMissing(const TNavoLanguageFile& master, TNavoLanguageFile& language, TSynchronizationLog& log) {
  for (int32_t s = 0; s < master.Count(); ++s) {
    const TNavoLanguageSection& masterSection = *master.GetSection(s);
    const std::string& title = masterSection.Title();
    if (!language.FindSection(title)) {
      if (!language.NewSection(title)) continue;  // an untitled section cannot be kept
      log.AddedForms.push_back(title);
      for (int32_t i = 0; i < masterSection.Count(); ++i) {
        WriteMasterItem(master, language, title, *masterSection.GetItem(i));
      }
    }
    bool firstOfSection = true;
    for (int32_t i = 0; i < masterSection.Count(); ++i) {
      const TNavoLanguageItem& item = *masterSection.GetItem(i);
      const TNavoLanguageSection* section = language.FindSection(title);
      if (section->ValueExists(item.Identifier())) continue;
      if (firstOfSection && !log.AddedItems.empty()) log.AddedItems.emplace_back();
      firstOfSection = false;
      WriteMasterItem(master, language, title, item);
      log.AddedItems.push_back(item.Identifier());
    }
  }
}

// A translation the master has no place for stays: the master may lack a text the
// program still shows (a form it does not list, a number its table left out), and a
// translator's work is not thrown away for it. Only an untranslated item goes.
bool KeepsItsTranslation(const TNavoLanguageItem& item) { return item.Translated() && !item.TranslatedValue().empty(); }

// Removes section's untranslated items that masterSection (null: none) lacks, listing the
// translated ones kept.
void RemoveUntranslatedObsoleteItems(const TNavoLanguageSection* masterSection, TNavoLanguageSection& section,
                                     TSynchronizationLog& log) {
  int32_t i = 0;
  while (i < section.Count()) {
    const TNavoLanguageItem& item = *section.GetItem(i);
    const std::string identifier = item.Identifier();
    if (identifier.empty() || (masterSection && masterSection->ValueExists(identifier))) {
      ++i;
      continue;
    }
    if (KeepsItsTranslation(item)) {
      log.KeptItems.push_back(identifier);
      ++i;
      continue;
    }
    log.RemovedItems.push_back(identifier);
    section.DeleteValue(identifier);
  }
}

void RemoveObsoleteSections(const TNavoLanguageFile& master, TNavoLanguageFile& language,
                            TSynchronizationLog& log) {
  int32_t s = 0;
  while (s < language.Count()) {
    TNavoLanguageSection& section = *language.GetSection(s);
    const std::string title = section.Title();
    bool translated = false;
    for (int32_t i = 0; i < section.Count() && !translated; ++i) translated = KeepsItsTranslation(*section.GetItem(i));
    if (master.FindSection(title)) {
      ++s;
    } else if (translated) {
      RemoveUntranslatedObsoleteItems(nullptr, section, log);
      ++s;
    } else {
      log.RemovedForms.push_back(title);
      language.DeleteSection(title);  // the first match is this one: those before it are in master
    }
  }
}

void RemoveObsoleteItems(const TNavoLanguageFile& master, TNavoLanguageFile& language, TSynchronizationLog& log) {
  for (int32_t s = 0; s < master.Count(); ++s) {
    const TNavoLanguageSection& masterSection = *master.GetSection(s);
    TNavoLanguageSection* section = language.FindSection(masterSection.Title());
    if (!section) continue;
    RemoveUntranslatedObsoleteItems(&masterSection, *section, log);
    if (section->Count() == 0) language.DeleteSection(masterSection.Title());
  }
}

// An item whose English changed is reset to the new English unless another item's
// translation of that text serves; a translation lost so is listed, for the translator
// to find what to redo among thousands of items.
void ResetChangedOriginals(const TNavoLanguageFile& master, TNavoLanguageFile& language, TSynchronizationLog& log) {
  for (int32_t s = 0; s < master.Count(); ++s) {
    const TNavoLanguageSection& masterSection = *master.GetSection(s);
    const std::string& title = masterSection.Title();
    if (!language.FindSection(title)) continue;
    for (int32_t i = 0; i < masterSection.Count(); ++i) {
      const TNavoLanguageItem& item = *masterSection.GetItem(i);
      std::string original;
      bool translated = false;
      language.ReadValue(title, item.Identifier(), original, translated);
      if (LanguageNamesMatch(original, item.OriginalValue())) continue;
      language.WriteValue(title, item.Identifier(), item.OriginalValue(), item.OriginalValue(), false);
      std::string translation;
      if (FindTranslation(master, language, item.Identifier(), item.OriginalValue(), translation)) {
        language.WriteValue(title, item.Identifier(), item.OriginalValue(), translation, true);
      } else if (translated) {
        log.ResetItems.push_back(item.Identifier());
      }
    }
  }
}

void AppendGroup(std::vector<std::string>& lines, const char* heading, const std::vector<std::string>& entries) {
  if (entries.empty()) return;
  if (!lines.back().empty()) lines.emplace_back();
  lines.emplace_back(heading);
  lines.insert(lines.end(), entries.begin(), entries.end());
}

// Plain text in the system's encoding, which is UTF-8 here, each line ended by CR LF.
void WriteLog(const fs::path& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  std::string error;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (!WriteFileAtomically(path, {bytes, text.size()}, &error)) throw TNavoLanguageError(error);
}

// The notes file beside a translation is out of date once the translation is updated.
void DeleteNotesFile(const fs::path& notes) {
  std::error_code error;
  if (!fs::exists(notes, error)) return;
  fs::remove(notes, error);
  if (!error) return;
  throw TNavoLanguageError(FormatUserString(6121, {notes.string(), error.message()}));
}

}  // namespace

bool FindTranslation(const TNavoLanguageFile& englishFile, const TNavoLanguageFile& languageFile,
                     const std::string& identifier, const std::string& value, std::string& translation) {
  translation = value;
  for (int32_t s = 0; s < englishFile.Count(); ++s) {
    const TNavoLanguageSection& englishSection = *englishFile.GetSection(s);
    for (int32_t i = 0; i < englishSection.Count(); ++i) {
      const TNavoLanguageItem& english = *englishSection.GetItem(i);
      if (!LanguageNamesMatch(english.TranslatedValue(), value)) continue;
      if (LanguageNamesMatch(english.Identifier(), identifier)) continue;
      const TNavoLanguageSection* section = languageFile.FindSection(englishSection.Title());
      if (!section) continue;
      for (int32_t j = 0; j < section->Count(); ++j) {
        const TNavoLanguageItem& candidate = *section->GetItem(j);
        if (!candidate.Translated() || !LanguageNamesMatch(candidate.OriginalValue(), english.OriginalValue())) {
          continue;
        }
        translation = candidate.TranslatedValue();
        return true;
      }
    }
  }
  return false;
}

TSynchronizationLog SynchronizeLanguageFiles(const TNavoLanguageFile& master, TNavoLanguageFile& language) {
  TSynchronizationLog log;
  AddMissing(master, language, log);
  RemoveObsoleteSections(master, language, log);
  RemoveObsoleteItems(master, language, log);
  ResetChangedOriginals(master, language, log);
  return log;
}

std::vector<std::string> SynchronizationLogLines(const TSynchronizationLog& log) {
  std::vector<std::string> lines{"SYNCHRONIZATION RESULTS:"};
  AppendGroup(lines, "REMOVED FORMS:", log.RemovedForms);
  AppendGroup(lines, "REMOVED ITEMS:", log.RemovedItems);
  AppendGroup(lines, "ADDED FORMS:", log.AddedForms);
  AppendGroup(lines, "ADDED ITEMS:", log.AddedItems);
  AppendGroup(lines, "RESET TRANSLATIONS, THEIR ENGLISH CHANGED:", log.ResetItems);
  AppendGroup(lines, "KEPT TRANSLATIONS THE MASTER LACKS:", log.KeptItems);
  if (lines.size() == 1) lines.emplace_back("NO CHANGES");
  return lines;
}

fs::path SynchronizationLogPath(const fs::path& filename) { return fs::path(filename).replace_extension(".log"); }

bool SynchronizeFile(const fs::path& master, const fs::path& filename) {
  if (!fs::exists(master) || !fs::exists(filename)) return false;
  DeleteNotesFile(fs::path(filename).replace_extension(".txt"));
  TNavoLanguageFile masterFile;
  masterFile.LoadFromFile(master.string());
  TNavoLanguageFile languageFile;
  languageFile.LoadFromFile(filename.string());
  const TSynchronizationLog log = SynchronizeLanguageFiles(masterFile, languageFile);
  languageFile.SaveToFile(filename.string());
  WriteLog(SynchronizationLogPath(filename), SynchronizationLogLines(log));
  return true;
}

}  // namespace navo
