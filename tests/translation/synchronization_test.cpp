/*
 * Checks the update of a translation against a changed master at two levels. SynchronizeFile works
 * on paths: it rewrites the translation, deletes the notes file beside it and writes a .log of the
 * same base name. SynchronizeLanguageFiles does the merge on objects in memory and returns the log
 * as lists, which SynchronizationLogLines turns into text. The file tests judge the result through
 * the independent dump and the raw bytes; the others look at single merge rules.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "language/language_file.h"
#include "translation/synchronization.h"
#include "support/unprivileged.h"
#include "translation_fixtures.h"

namespace fs = std::filesystem;

namespace navo {
namespace {

using test::FixtureItem;
using test::TempFolder;

// Starts a test with a changed master and an edited translation on disk. The two paths are
// initialized from folder, so folder must stay declared before them.
class SynchronizeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteLanguageFile(master, test::ChangedFixtureMaster());
    test::WriteLanguageFile(german, test::EditedFixtureTranslation());
  }
  TempFolder folder;
  fs::path master = folder.Path() / "English.lng";
  fs::path german = folder.Path() / "German.lng";
};

TEST_F(SynchronizeFileTest, RemovesAddsResetsAndLogs) {
  std::ofstream(folder.Path() / "German.txt") << "old notes";
  ASSERT_TRUE(SynchronizeFile(master, german));
  // The expected list also pins what is left alone: Button1 keeps "Save" and its translation
  // although the master now says "SAVE", since a change of case alone is no change.
  EXPECT_EQ(test::IndependentDump(german), test::ExpectedDump(test::UpdatedFixtureTranslation()));
  EXPECT_EQ(test::ReadWholeFile(folder.Path() / "German.log"),
            test::ReadWholeFile(NAVO_TEST_DATA_DIR "/translation_update.log"));
  EXPECT_FALSE(fs::exists(folder.Path() / "German.txt"));
}

TEST_F(SynchronizeFileTest, AFileThatMatchesTheMasterLogsNoChanges) {
  // (An empty section of the master would be added and dropped again at every run.)
  std::vector<FixtureItem> items = test::ChangedFixtureMaster();
  std::erase_if(items, [](const FixtureItem& item) { return item.Identifier.empty(); });
  test::WriteLanguageFile(master, items);
  // This file still differs from the master in ways that must not count: Button1 reads "Save"
  // against "SAVE", and THelpForm stands after User instead of before it.
  test::WriteLanguageFile(german, test::UpdatedFixtureTranslation());
  ASSERT_TRUE(SynchronizeFile(master, german));
  EXPECT_EQ(test::ReadWholeFile(folder.Path() / "German.log"), "SYNCHRONIZATION RESULTS:\r\nNO CHANGES\r\n");
  EXPECT_EQ(test::IndependentDump(german), test::ExpectedDump(test::UpdatedFixtureTranslation()));
}

TEST_F(SynchronizeFileTest, AMissingMasterOrFileDoesNothing) {
  // The notes are deleted only by an update that takes place, so they must survive both refused
  // calls.
  std::ofstream(folder.Path() / "German.txt") << "old notes";
  const std::string before = test::ReadWholeFile(german);
  EXPECT_FALSE(SynchronizeFile(folder.Path() / "Missing.lng", german));
  EXPECT_FALSE(SynchronizeFile(master, folder.Path() / "French.lng"));
  EXPECT_EQ(test::ReadWholeFile(german), before);
  EXPECT_TRUE(fs::exists(folder.Path() / "German.txt"));
  EXPECT_FALSE(fs::exists(folder.Path() / "German.log"));
  EXPECT_FALSE(fs::exists(folder.Path() / "French.lng"));
}

TEST_F(SynchronizeFileTest, ADamagedFileRaisesAndKeepsItsBytes) {
  // Replaces the valid file from SetUp with bytes that cannot be loaded: unlike a missing file,
  // which returns false, a damaged one raises.
  std::ofstream(german, std::ios::binary | std::ios::trunc) << "/#$&/garbage";
  EXPECT_THROW(SynchronizeFile(master, german), TNavoLanguageError);
  EXPECT_EQ(test::ReadWholeFile(german), "/#$&/garbage");
  EXPECT_FALSE(fs::exists(folder.Path() / "German.log"));
}

// The notes file cannot be deleted from a read-only folder. Root may delete anything, so
// as root the update runs in a child process that has given up its privileges.
TEST_F(SynchronizeFileTest, ANotesFileThatCannotBeDeletedIsNamedWithTheReason) {
  const fs::path notes = folder.Path() / "German.txt";
  std::ofstream(notes) << "old notes";
  const std::string before = test::ReadWholeFile(german);
  // Deleting a file needs write permission on its folder, not on the file, so 0555 here is what
  // makes the deletion fail.
  ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
  std::string message;
  // The outcome travels back as a number, so the lambda returns a code for each way to fail
  // instead of using expectations; the message below explains the codes.
  const int result = test::RunUnprivileged([&]() -> int {
    try {
      SynchronizeFile(master, german);
    } catch (const TNavoLanguageError& error) {
      const std::string text = error.what();
      // The message names the file and says why, in words of its own.
      if (text.find(notes.string()) == std::string::npos) return 2;
      if (text.find("Permission denied") == std::string::npos) return 3;
      if (text.find("filesystem error") != std::string::npos) return 4;
      return 0;
    } catch (...) {
      return 5;  // another kind of error, such as the library's own
    }
    return 1;  // the update claimed success
  });
  // Permissions come back before the skip or any check, or TempFolder could not delete its
  // contents, and its destructor ignores that error.
  chmod(folder.Path().c_str(), 0755);
  if (result == test::kCannotDropPrivileges) GTEST_SKIP() << "cannot give up root privileges here";
  EXPECT_EQ(result, 0) << "1: no error, 2: file not named, 3: no reason, 4: library text, 5: other error";
  EXPECT_TRUE(fs::exists(notes));
  // A failed deletion must stop the update before it touches the translation or leaves a log.
  EXPECT_EQ(test::ReadWholeFile(german), before);
  EXPECT_FALSE(fs::exists(folder.Path() / "German.log"));
}

TEST(SynchronizationLogLines, GroupsInOrderWithEmptyLinesBetween) {
  TSynchronizationLog log;
  log.RemovedForms = {"TOld"};
  // The empty entry passes through as an empty line between the items of two sections. A group
  // with entries gets an empty line and a heading before it, and a group without entries leaves no
  // trace.
  log.AddedItems = {"TA.X.Caption", "", "TB.Y.Caption"};
  EXPECT_EQ(SynchronizationLogLines(log),
            (std::vector<std::string>{"SYNCHRONIZATION RESULTS:", "", "REMOVED FORMS:", "TOld", "", "ADDED ITEMS:",
                                      "TA.X.Caption", "", "TB.Y.Caption"}));
  EXPECT_EQ(SynchronizationLogLines({}), (std::vector<std::string>{"SYNCHRONIZATION RESULTS:", "NO CHANGES"}));
}

TEST(SynchronizeLanguageFiles, ANewSectionIsListedOnlyAsAForm) {
  TNavoLanguageFile master;
  master.WriteValue("TNew", "TNew.A.Caption", "A", "A", true);
  master.WriteValue("TNew", "TNew.B.Caption", "B", "B", true);
  TNavoLanguageFile language;
  const TSynchronizationLog log = SynchronizeLanguageFiles(master, language);
  EXPECT_EQ(log.AddedForms, std::vector<std::string>{"TNew"});
  EXPECT_TRUE(log.AddedItems.empty());
  ASSERT_EQ(language.FindSection("TNew")->Count(), 2);
  // The master's items are marked translated, but the mark is not taken over: a new item with no
  // translation to borrow arrives unmarked.
  EXPECT_FALSE(language.FindSection("TNew")->GetItem(0)->Translated());
}

TEST(SynchronizeLanguageFiles, AChangedOriginalTakesATranslationOfTheNewText) {
  TNavoLanguageFile master;
  master.WriteValue("TA", "TA.Ok.Caption", "Close", "Close", true);
  master.WriteValue("TB", "TB.Exit.Caption", "close", "close", true);
  TNavoLanguageFile language;
  language.WriteValue("TA", "TA.Ok.Caption", "OK", "Gut", true);
  language.WriteValue("TB", "TB.Exit.Caption", "close", "Schließen", true);
  // TA.Ok goes from "OK" to "Close", so "Gut" no longer fits. TB.Exit already translates "close",
  // and the lookup ignores case, so TA.Ok takes "Schließen" and stays marked.
  SynchronizeLanguageFiles(master, language);
  const TNavoLanguageItem& item = *language.FindSection("TA")->GetItem(0);
  EXPECT_EQ(item.OriginalValue(), "Close");
  EXPECT_EQ(item.TranslatedValue(), "Schließen");
  EXPECT_TRUE(item.Translated());
}

// A mended English text resets its translation: the log names each item so reset, and
// only those: one whose new text another item translates, or that had no translation,
// lost nothing.
TEST(SynchronizeLanguageFiles, ATranslationResetByAChangedOriginalIsListed) {
  TNavoLanguageFile master;
  master.WriteValue("User", "User0100", "Stability criteria", "Stability criteria", true);
  master.WriteValue("User", "User0101", "Close", "Close", true);
  master.WriteValue("User", "User0102", "close", "close", true);
  master.WriteValue("User", "User0103", "Weight", "Weight", true);
  master.WriteValue("User", "User0104", "Draft", "Draft", true);
  TNavoLanguageFile language;
  language.WriteValue("User", "User0100", "Stabilty criteria", "Stabilitätskriterien", true);
  language.WriteValue("User", "User0101", "OK", "Gut", true);
  language.WriteValue("User", "User0102", "close", "Schließen", true);
  language.WriteValue("User", "User0103", "Wieght", "Wieght", false);
  language.WriteValue("User", "User0104", "Draft", "Tiefgang", true);
  // User0100 was translated and nothing else translates its new text, so it is reset and listed.
  // User0101 changes too but takes "Schließen" from User0102. User0103 changes without having had
  // a translation, and User0102 and User0104 keep their originals.
  const TSynchronizationLog log = SynchronizeLanguageFiles(master, language);
  EXPECT_EQ(log.ResetItems, std::vector<std::string>{"User0100"});
  std::string original;
  // Starts as true so that the false expected below can only come from ReadValue.
  bool translated = true;
  EXPECT_EQ(language.ReadValue("User", "User0100", original, translated), "Stability criteria");
  EXPECT_FALSE(translated);
  const std::vector<std::string> lines = SynchronizationLogLines(log);
  EXPECT_EQ(lines, (std::vector<std::string>{"SYNCHRONIZATION RESULTS:", "",
                                             "RESET TRANSLATIONS, THEIR ENGLISH CHANGED:", "User0100"}));
}

TEST(SynchronizeLanguageFiles, ItemsWithoutIdentifierStay) {
  TNavoLanguageFile master;
  master.WriteValue("TA", "TA.Ok.Caption", "OK", "OK", true);
  TNavoLanguageFile language;
  language.WriteValue("TA", "TA.Ok.Caption", "OK", "Gut", true);
  // An item with an empty identifier cannot be matched with the master; it must not be taken for
  // one the master has dropped.
  language.FindSection("TA")->AddValue("", "stray", "stray", false);
  const TSynchronizationLog log = SynchronizeLanguageFiles(master, language);
  EXPECT_TRUE(log.RemovedItems.empty());
  EXPECT_EQ(language.FindSection("TA")->Count(), 2);
}

// The system's text encoding is UTF-8: names beyond Latin-1 reach the log intact.
TEST(SynchronizeFile, WritesTheLogAsUtf8WithCrLf) {
  TempFolder folder;
  // The names cover one removed item, one added form and one added item. Ü still exists in
  // Latin-1, but € and → do not, so a log written in that encoding would lose them.
  test::WriteLanguageFile(folder.Path() / "English.lng", {{"TÜber", "TÜber.Caption", "About"},
                                                             {"User", "User0001", "Save"},
                                                             {"User", "Preis€.Caption", "Price"}});
  test::WriteLanguageFile(folder.Path() / "German.lng",
                             {{"User", "User0001", "Save"}, {"User", "Alt→Neu.Caption", "Old", "", false}});
  ASSERT_TRUE(SynchronizeFile(folder.Path() / "English.lng", folder.Path() / "German.lng"));
  // The expected bytes are spelled out, for example € as E2 82 AC. The literal is split after \x9C
  // because the "be" of "ber" are hex digits and would be read as part of the escape.
  EXPECT_EQ(test::ReadWholeFile(folder.Path() / "German.log"),
            "SYNCHRONIZATION RESULTS:\r\n\r\nREMOVED ITEMS:\r\nAlt\xE2\x86\x92Neu.Caption\r\n\r\nADDED FORMS:\r\n"
            "T\xC3\x9C"
            "ber\r\n\r\nADDED ITEMS:\r\nPreis\xE2\x82\xAC.Caption\r\n");
}

}  // namespace
}  // namespace navo
