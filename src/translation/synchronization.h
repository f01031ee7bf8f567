// Bringing a translation into line with the English master file: untranslated sections
// and items the master no longer has are removed (translated ones stay and are listed), new
// ones added (re-using a translation of the same English text where the translation has
// one), changed English texts reset (a lost translation listed), and what changed is
// written to a plain-text log beside the translation. No windows here.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace navo {

class TNavoLanguageFile;

// What a synchronisation removed and added, in the order it found them. AddedItems
// holds an empty entry before the first identifier of each further section.
struct TSynchronizationLog {
  std::vector<std::string> RemovedForms;
  std::vector<std::string> RemovedItems;
  std::vector<std::string> AddedForms;
  std::vector<std::string> AddedItems;
  // Translated items whose English changed, reset to the new English untranslated.
  std::vector<std::string> ResetItems;
  // Translated items the master lacks, kept: the program may still show them.
  std::vector<std::string> KeptItems;
};

// Looks for a translation of the English text value under another identifier: a master
// item whose text equals value (ASCII letters folded) and whose identifier is not
// identifier, and, in the translation's section of that item's title, a translated item
// with the same English text (folded). translation is set to value, then to the first
// such translation found; returns whether one was found.
bool FindTranslation(const TNavoLanguageFile& englishFile, const TNavoLanguageFile& languageFile,
                     const std::string& identifier, const std::string& value, std::string& translation);

// Adds, removes and resets items of language so that it matches master.
TSynchronizationLog SynchronizeLanguageFiles(const TNavoLanguageFile& master, TNavoLanguageFile& language);

// The lines of the log file: the heading, each group that has entries, or "NO CHANGES".
std::vector<std::string> SynchronizationLogLines(const TSynchronizationLog& log);

// filename with its extension changed to ".log".
std::filesystem::path SynchronizationLogPath(const std::filesystem::path& filename);

// Synchronises the language file filename with master, saves it, and writes its log
// (UTF-8 text, every line ended by CR LF, replacing an earlier log). A ".txt" file of the
// same name is deleted first. Nothing happens, and false is returned, when master or
// filename does not exist. Throws TNavoLanguageError, whose text names the file and the
// reason, when the ".txt" cannot be deleted or a file cannot be read or written; files
// not yet written keep their contents.
bool SynchronizeFile(const std::filesystem::path& master, const std::filesystem::path& filename);

}  // namespace navo
