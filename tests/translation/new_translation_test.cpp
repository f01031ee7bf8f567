/*
 * Covers how a new translation begins. A typed language name becomes either a path in the program
 * folder or an error, and a path is tested for being the master English.lng. The master is then
 * written out as the new file with its marks cleared. Tests that touch the disk work in a
 * TempFolder, which is removed with them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "language/language_file.h"
#include "translation/new_translation.h"
#include "translation_fixtures.h"

namespace fs = std::filesystem;

namespace navo {
namespace {

using test::FixtureItem;
using test::TempFolder;

struct TargetCase {
  const char* name;
  const char* file;  // empty: refused
};

TEST(NewTranslationTarget, TakesOnlyABareLanguageName) {
  const TargetCase cases[] = {
      {"German", "German.lng"},
      {"German.txt", "German.lng"},
      {"Deutsch.lng", "Deutsch.lng"},
      {"  Français ", "Français.lng"},
      {"", ""},
      {"   ", ""},
      {"..", ""},
      {"../German", ""},
      {"/tmp/German", ""},
      {"sub\\German", ""},
      {"English", ""},
      {"english.LNG", ""},
      {"ENGLISH.txt", ""},
  };
  for (const auto& c : cases) {
    const TNewTranslationTarget target = NewTranslationTarget("/opt/editor/", c.name);
    // Exactly one of Path and Error is filled: "German.txt" gives /opt/editor/German.lng and no
    // error, "../German" an error and no path.
    if (*c.file) {
      EXPECT_TRUE(target.Error.empty()) << c.name;
      EXPECT_EQ(target.Path, fs::path("/opt/editor") / c.file) << c.name;
    } else {
      EXPECT_FALSE(target.Error.empty()) << c.name;
      EXPECT_TRUE(target.Path.empty()) << c.name;
    }
  }
  // The loop only asks that some error is set; this pins which one the master's own name gets.
  EXPECT_EQ(NewTranslationTarget("/opt/editor/", "English").Error, ChooseAnotherFileMessage());
}

TEST(MissingMasterMessage, NamesTheFolder) {
  EXPECT_EQ(MissingMasterMessage("/opt/editor/"), "Cannot find the file English.lng in /opt/editor/");
}

TEST(IsMasterFile, ComparesResolvedPathsAndFoldsTheNameInTheProgramFolder) {
  TempFolder folder;
  fs::create_directories(folder.Path() / "sub");
  test::WriteLanguageFile(folder.Path() / "English.lng", test::FixtureMaster());
  fs::copy_file(folder.Path() / "English.lng", folder.Path() / "sub" / "English.lng");
  fs::create_symlink(folder.Path() / "English.lng", folder.Path() / "sub" / "Link.lng");
  const std::string dir = folder.Folder();
  EXPECT_TRUE(IsMasterFile(folder.Path() / "English.lng", dir));
  // On a case-sensitive disk no file has this spelling, so resolving the path cannot match it: the
  // name itself must be compared without case.
  EXPECT_TRUE(IsMasterFile(folder.Path() / "ENGLISH.LNG", dir));
  EXPECT_TRUE(IsMasterFile(folder.Path() / "sub" / ".." / "English.lng", dir));
  EXPECT_TRUE(IsMasterFile(folder.Path() / "sub" / "Link.lng", dir));
  EXPECT_FALSE(IsMasterFile(folder.Path() / "sub" / "English.lng", dir));
  EXPECT_FALSE(IsMasterFile(folder.Path() / "German.lng", dir));
}

TEST(CreateNewTranslation, KeepsEveryTextAndClearsEveryMark) {
  TempFolder folder;
  test::WriteLanguageFile(folder.Path() / "English.lng", test::FixtureMaster());
  // The target already exists, and its old bytes must be replaced, not kept or appended to.
  std::ofstream(folder.Path() / "German.lng") << "an older file";
  CreateNewTranslation(folder.Path() / "English.lng", folder.Path() / "German.lng");
  std::vector<FixtureItem> expected = test::FixtureMaster();
  // FixtureItem marks an item translated by default, so the master on disk has its marks set and
  // the expectation must clear them.
  for (FixtureItem& item : expected) item.IsTranslated = false;
  EXPECT_EQ(test::IndependentDump(folder.Path() / "German.lng"), test::ExpectedDump(expected));
}

TEST(CreateNewTranslation, AMissingMasterRaisesAndWritesNothing) {
  TempFolder folder;
  EXPECT_THROW(CreateNewTranslation(folder.Path() / "English.lng", folder.Path() / "German.lng"),
               TNavoLanguageError);
  EXPECT_FALSE(fs::exists(folder.Path() / "German.lng"));
}

}  // namespace
}  // namespace navo
