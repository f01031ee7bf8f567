// Small language files for the translation editor's tests, written with the suite's own
// classes, and an independent reading of files on disk (lhasa and a small Python parser).
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace navo::test {

struct FixtureItem {
  FixtureItem(std::string section, std::string identifier = {}, std::string original = {},
              std::string translated = {}, bool isTranslated = true)
      : Section(std::move(section)),
        Identifier(std::move(identifier)),
        Original(std::move(original)),
        Translated(std::move(translated)),
        IsTranslated(isTranslated) {}
  std::string Section;
  std::string Identifier;
  std::string Original;
  std::string Translated;  // empty: the original (as the master holds it)
  bool IsTranslated = true;
};

// Writes the items, in order, as a language file.
void WriteLanguageFile(const std::filesystem::path& path, const std::vector<FixtureItem>& items);

// The master the editor starts from, and the changed master an update meets.
std::vector<FixtureItem> FixtureMaster();
std::vector<FixtureItem> ChangedFixtureMaster();

// The file as "lng_tool.py dump" prints it: "V\t2", then "S\t<title>" per section and
// "I\t<identifier>\t<original>\t<translated>\t<0|1>" per item, one per line.
std::string IndependentDump(const std::filesystem::path& path);

// The same lines built from a list of items, for expectations.
std::string ExpectedDump(const std::vector<FixtureItem>& items);

// A fresh folder removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return FPath; }
  // The folder as the editor names it: ending in "/".
  std::string Folder() const { return FPath.string() + "/"; }

 private:
  std::filesystem::path FPath;
};

std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace navo::test

namespace navo::test {

// The new translation of FixtureMaster() after the editor's end-to-end edits, and that
// file after its update against ChangedFixtureMaster().
std::vector<FixtureItem> EditedFixtureTranslation();
std::vector<FixtureItem> UpdatedFixtureTranslation();

}  // namespace navo::test
