/*
 * Supplies the files and expected results for the translation tests. WriteLanguageFile saves a
 * list of items through the program's own TNavoLanguageFile, while IndependentDump reads a file
 * back with a separate Python script, so an error shared by the program's writer and reader cannot
 * hide. ExpectedDump turns a list into the same lines for comparison. The four item lists follow
 * one story: master, changed master, edited translation and updated translation.
 */
#include "translation_fixtures.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#include "language/language_file.h"
#include "support/command_output.h"

namespace fs = std::filesystem;

namespace navo::test {

void WriteLanguageFile(const fs::path& path, const std::vector<FixtureItem>& items) {
  TNavoLanguageFile file;
  for (const FixtureItem& item : items) {
    // Creates the section before looking at the identifier, so that an entry without one still
    // leaves an empty section in the file.
    if (!file.FindSection(item.Section)) file.NewSection(item.Section);
    if (item.Identifier.empty()) continue;  // a section without items
    // An empty Translated stands for the original, so an untranslated item is written with the
    // English text and its mark off.
    const std::string translated = item.Translated.empty() ? item.Original : item.Translated;
    file.WriteValue(item.Section, item.Identifier, item.Original, translated, item.IsTranslated);
  }
  file.SaveToFile(path.string());
}

std::vector<FixtureItem> FixtureMaster() {
  return {
      {"TForm1", "TForm1.Caption", "Form1"},
      {"TForm1", "TForm1.Label1.Caption", "Choose a section to translate:"},
      {"TForm1", "TForm1.Button1.Caption", "Save"},
      {"TOptionsDialog", "TOptionsDialog.Caption", "Options"},
      {"TOptionsDialog", "TOptionsDialog.OKButton.Caption", "Save"},
      {"TOptionsDialog", "TOptionsDialog.CancelButton.Caption", "Cancel"},
      {"TOptionsDialog", "TOptionsDialog.SaveBox.Hint", "save"},
      {"TOptionsDialog", "TOptionsDialog.Old1.Caption", "Old one"},
      {"TOptionsDialog", "TOptionsDialog.Old2.Caption", "Old two"},
      {"TOldForm", "TOldForm.Caption", "Old form"},
      {"TEmptied", "TEmptied.Caption", "Emptied"},
      {"User", "User0001", "Save"},
      {"User", "User0002", "Cancel"},
      {"User", "User0003", "Help"},
  };
}

// Differs from FixtureMaster() once for each rule of the update: Button1 changes only in case,
// Button2, THelpForm and User0004 are new, Old1, Old2 and TOldForm are gone, TEmptied keeps its
// section but loses its item, and User0002 gets another text.
std::vector<FixtureItem> ChangedFixtureMaster() {
  return {
      {"TForm1", "TForm1.Caption", "Form1"},
      {"TForm1", "TForm1.Label1.Caption", "Choose a section to translate:"},
      {"TForm1", "TForm1.Button1.Caption", "SAVE"},
      {"TForm1", "TForm1.Button2.Caption", "Cancel"},
      {"TOptionsDialog", "TOptionsDialog.Caption", "Options"},
      {"TOptionsDialog", "TOptionsDialog.OKButton.Caption", "Save"},
      {"TOptionsDialog", "TOptionsDialog.CancelButton.Caption", "Cancel"},
      {"TOptionsDialog", "TOptionsDialog.SaveBox.Hint", "save"},
      {"TEmptied", ""},
      {"THelpForm", "THelpForm.Caption", "Help"},
      {"User", "User0001", "Save"},
      {"User", "User0002", "Abort"},
      {"User", "User0003", "Help"},
      {"User", "User0004", "OPTIONS"},
  };
}

std::string IndependentDump(const fs::path& path) {
  // The path is quoted for the shell, and the script's error output is merged in, so a failing
  // comparison shows what the script complained about.
  const std::string command = "/usr/bin/python3 '" NAVO_SOURCE_DIR "/tests/tools/lng_tool.py' dump '" +
                              path.string() + "' 2>&1";
  std::string output;
  if (!test::CommandOutput(command, output)) throw std::runtime_error("cannot run lng_tool.py");
  return output;
}

std::string ExpectedDump(const std::vector<FixtureItem>& items) {
  std::string dump = "V\t2\n";
  std::string section;
  bool first = true;
  for (const FixtureItem& item : items) {
    if (first || item.Section != section) dump += "S\t" + item.Section + "\n";
    first = false;
    section = item.Section;
    if (item.Identifier.empty()) continue;
    // Must stay the same fallback as in WriteLanguageFile, or files and expectations drift apart.
    const std::string translated = item.Translated.empty() ? item.Original : item.Translated;
    dump += "I\t" + item.Identifier + "\t" + item.Original + "\t" + translated + "\t" +
            (item.IsTranslated ? "1" : "0") + "\n";
  }
  return dump;
}

TempFolder::TempFolder() {
  std::random_device seed;
  // Two random numbers in the name keep test processes running side by side out of each other's
  // folders.
  FPath = fs::temp_directory_path() / ("navo-translation-" + std::to_string(seed()) + std::to_string(seed()));
  fs::create_directories(FPath);
}

TempFolder::~TempFolder() {
  std::error_code error;
  // The overload with an error code does not throw on a failed removal; an exception leaving a
  // destructor would end the whole test run.
  fs::remove_all(FPath, error);
}

std::string ReadWholeFile(const fs::path& path) {
  // Binary mode keeps CR LF as it is on disk. A file that cannot be opened reads as an empty
  // string, so a test that must tell the two apart asks fs::exists.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace navo::test

namespace navo::test {

// Holds the items of FixtureMaster() in the same order. The "save" hint stays untranslated beside
// a translated "Save", and Form1 is marked although its text equals the original.
std::vector<FixtureItem> EditedFixtureTranslation() {
  return {
      {"TForm1", "TForm1.Caption", "Form1", "Form1", true},
      {"TForm1", "TForm1.Label1.Caption", "Choose a section to translate:", "", false},
      {"TForm1", "TForm1.Button1.Caption", "Save", "Speichern", true},
      {"TOptionsDialog", "TOptionsDialog.Caption", "Options", "Optionen", true},
      {"TOptionsDialog", "TOptionsDialog.OKButton.Caption", "Save", "Speichern", true},
      {"TOptionsDialog", "TOptionsDialog.CancelButton.Caption", "Cancel", "Abbrechen", true},
      {"TOptionsDialog", "TOptionsDialog.SaveBox.Hint", "save", "", false},
      {"TOptionsDialog", "TOptionsDialog.Old1.Caption", "Old one", "", false},
      {"TOptionsDialog", "TOptionsDialog.Old2.Caption", "Old two", "", false},
      {"TOldForm", "TOldForm.Caption", "Old form", "", false},
      {"TEmptied", "TEmptied.Caption", "Emptied", "", false},
      {"User", "User0001", "Save", "Speichern", true},
      {"User", "User0002", "Cancel", "Abbrechen", true},
      {"User", "User0003", "Help", "", false},
  };
}

// Button2 takes "Abbrechen" from the other "Cancel" and User0004 takes "Optionen" from "Options",
// ignoring case. The unchanged "save" hint borrows nothing, as only new or changed items do.
// User0002 falls back to an unmarked "Abort". New items join the end of their section and the new
// section THelpForm the end of the file, while the emptied TEmptied is gone.
std::vector<FixtureItem> UpdatedFixtureTranslation() {
  return {
      {"TForm1", "TForm1.Caption", "Form1", "Form1", true},
      {"TForm1", "TForm1.Label1.Caption", "Choose a section to translate:", "", false},
      {"TForm1", "TForm1.Button1.Caption", "Save", "Speichern", true},
      {"TForm1", "TForm1.Button2.Caption", "Cancel", "Abbrechen", true},
      {"TOptionsDialog", "TOptionsDialog.Caption", "Options", "Optionen", true},
      {"TOptionsDialog", "TOptionsDialog.OKButton.Caption", "Save", "Speichern", true},
      {"TOptionsDialog", "TOptionsDialog.CancelButton.Caption", "Cancel", "Abbrechen", true},
      {"TOptionsDialog", "TOptionsDialog.SaveBox.Hint", "save", "", false},
      {"User", "User0001", "Save", "Speichern", true},
      {"User", "User0002", "Abort", "", false},
      {"User", "User0003", "Help", "", false},
      {"User", "User0004", "OPTIONS", "Optionen", true},
      {"THelpForm", "THelpForm.Caption", "Help", "", false},
  };
}

}  // namespace navo::test
