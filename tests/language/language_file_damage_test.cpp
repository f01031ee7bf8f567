// Truncated, damaged and hostile files fail clearly and leave the object as it was;
// failed saves are reported and leave the previous file byte for byte.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "foundation/user_strings.h"
#include "language/language_file.h"
#include "hostile_language_files.h"
#include "language_test_support.h"
#include "platform/ui.h"
#include "support/hostile_translation.h"
#include "support/peak_memory.h"
#include "support/time_limit.h"
#include "support/unprivileged.h"

namespace navo {
namespace {

using test::Bytes;
using test::CompressedFile;
using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

// A file object holding one known item, to see that failures leave it alone.
void FillKnown(TNavoLanguageFile& file) {
  // Clearing first makes the helper usable on an object in any state: afterwards it holds exactly
  // one section with one item.
  file.Clear();
  file.WriteValue("User", "User0192", "Error reading from file", "Lesefehler", true);
}

void ExpectKnown(const TNavoLanguageFile& file) {
  // A fatal assertion leaves only this helper, not the calling test; it keeps GetSection(0) below
  // from being reached when the count is wrong.
  ASSERT_EQ(file.Count(), 1);
  std::string original;
  bool translated = false;
  EXPECT_EQ(file.ReadValue("User", "User0192", original, translated), "Lesefehler");
  EXPECT_TRUE(translated);
  // The section must still point back at this very object, which would not hold if a failed load
  // had left it with sections made for another owner.
  EXPECT_EQ(file.GetSection(0)->Owner(), &file);
}

// Loads path into file, keeping the error text in message; the growth of peak memory
// while loading, or negative when it cannot be measured.
int64_t PeakGrowthOfLoad(TNavoLanguageFile& file, const std::string& path, std::string& message) {
  // If the load succeeds, message keeps the caller's empty string, so the callers' searches for
  // the path and for "damaged" then fail.
  return test::PeakMemoryGrowth([&] {
    try {
      file.LoadFromFile(path);
    } catch (const TNavoLanguageError& error) {
      message = error.what();
    }
  });
}

// The name becomes part of the test's name, so it must be unique within the list.
struct BadFile {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* reason;  // part of the error text
};

std::vector<uint8_t> ValidPayload() {
  // The layout is version tag, section count, title, item count, then identifier, English,
  // translation and a flag byte. The flag is the last byte, which the cut cases depend on:
  // dropping one byte removes just the flag, dropping five also takes the last four bytes of
  // "Fehler".
  return Bytes().Int(-2).Int(1).Narrow("User").Int(1).Wide("User0192").Wide("Error").Wide("Fehler").Byte(1).Data();
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
  // keep must not exceed the current size, or resize would append zeros instead of cutting.
  bytes.resize(keep);
  return bytes;
}

std::vector<uint8_t> CompressedWithSize(int32_t decodedSize) {
  std::vector<uint8_t> file = CompressedFile(ValidPayload());
  // The size follows the five marker bytes, lowest byte first: 0x7FFFFFFF becomes FF FF FF 7F in
  // bytes 5 to 8. Converting to unsigned before the shift makes -1 come out as four bytes of FF.
  for (int i = 0; i < 4; ++i) file[5 + i] = static_cast<uint8_t>(static_cast<uint32_t>(decodedSize) >> (8 * i));
  return file;
}

std::vector<BadFile> BadFiles() {
  // The first integer settles the version. A negative one is a tag, so -3 means version 3, and
  // INT32_MIN means 2147483648, which does not fit in an int32_t. Zero or more means version 1,
  // and the number is then itself the section count, as in HugeVersionOneCount.
  std::vector<BadFile> cases = {
      {"EmptyFile", {}, "ends"},
      {"OnlyVersionTag", Bytes().Int(-2).Data(), "ends"},
      {"HugeSectionCount", Bytes().Int(-2).Int(0x7FFFFFFF).Data(), "more than the file can hold"},
      {"NegativeSectionCount", Bytes().Int(-2).Int(-1).Data(), "negative"},
      {"HugeVersionOneCount", Bytes().Int(200000000).Narrow("User").Int(0).Data(), "more than the file can hold"},
      {"NewerVersion", Bytes().Int(-3).Int(0).Data(), "version 3"},
      {"MinimalVersionTag", Bytes().Int(INT32_MIN).Int(0).Data(), "version 2147483648"},
      {"HugeItemCount", Bytes().Int(-2).Int(1).Narrow("User").Int(0x7FFFFFFF).Data(), "more than the file can hold"},
      {"NegativeItemCount", Bytes().Int(-2).Int(1).Narrow("User").Int(-5).Data(), "negative"},
      {"NegativeTitleLength", Bytes().Int(-2).Int(1).Int(-4).Int(0).Data(), "negative length"},
      {"HugeTitleLength", Bytes().Int(-2).Int(1).Int(0x7FFFFFF0).Int(0).Data(), "ends"},
      {"NegativeTextLength",
       Bytes().Int(-2).Int(1).Narrow("User").Int(1).Int(-2).Wide("").Wide("").Byte(0).Data(), "negative length"},
      {"CutInsideText", Cut(ValidPayload(), ValidPayload().size() - 5), "ends"},
      {"CutBeforeFlag", Cut(ValidPayload(), ValidPayload().size() - 1), "ends"},
      {"HostileDecodedSize", CompressedWithSize(0x7FFFFFFF), "a language file holds at most 64 MB"},
      {"NegativeDecodedSize", CompressedWithSize(-1), "Compressed file is corrupt"},
      {"MarkerOnly", {'/', '#', '$', '&', '/'}, "Compressed file is corrupt"},
  };
  // One block whose code-length code gives all 19 symbols length 1: more than the code
  // space holds.
  std::vector<uint8_t> corrupt = {'/', '#', '$', '&', '/', 8, 0, 0, 0, 0x00, 0x01, 0x99, 0x24, 0x24, 0x92, 0x49, 0x24,
                                  0x92, 0x49};
  // The declared size of 8 is small, so this refusal has to come from the code table and not from
  // the size limit.
  cases.push_back({"CorruptCodes", corrupt, "Compressed file is corrupt"});
  return cases;
}

// Instantiated tests are registered under the prefix "Cases/", so the plain TEST cases further
// down can use the same suite name without clashing with this fixture.
class DamagedLanguageFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(DamagedLanguageFile, FailsClearlyAndKeepsPreviousContents) {
  const BadFile& bad = GetParam();
  ScratchFolder folder;
  const std::string path = folder.File("bad.lng");
  WriteBytes(path, bad.bytes);
  ScopedHeadlessUi ui;
  TNavoLanguageFile file;
  FillKnown(file);
  try {
    file.LoadFromFile(path);
    // Reached only when the load returns normally. An exception of another type is not caught here
    // and fails the test as well.
    FAIL() << "loaded a damaged file";
  } catch (const TNavoLanguageError& error) {
    const std::string text = error.what();
    EXPECT_NE(text.find("Error reading from file"), std::string::npos) << text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find(bad.reason), std::string::npos) << text;
    // Only a newer version is no damage.
    if (std::string(bad.reason).find("version") == std::string::npos) {
      EXPECT_NE(text.find("damaged"), std::string::npos) << text;
    }
  }
  ExpectKnown(file);
  // Most of these files carry the tag -2, so a version of 1 shows that a tag read before the
  // failure did not stick to the object.
  EXPECT_EQ(file.FileVersion(), 1);
  // The reason travels in the exception; no dialog per failing read.
  EXPECT_TRUE(ui->Shown.empty());
}

// GoogleTest accepts only letters, digits and underscores in these names, which is why the cases
// are named in one word.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedLanguageFile, ::testing::ValuesIn(BadFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(DamagedLanguageFile, MissingFileFailsAndKeepsPreviousContents) {
  ScratchFolder folder;
  TNavoLanguageFile file;
  FillKnown(file);
  EXPECT_THROW(file.LoadFromFile(folder.File("missing.lng")), TNavoLanguageError);
  ExpectKnown(file);
}

// A language that writes each text as its number with its parts (a text read without parts
// keeps its placeholders): an English piece left in a refusal, or a part put in as
// English, shows among the numbers.
std::string NumberedTranslation(int32_t Number) { return "<" + std::to_string(Number) + ":%1|%2|%3>"; }

TEST(DamagedLanguageFile, TheRefusalIsWhollyInTheCurrentLanguage) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string reason;  // what follows the file's name
  };
  // Each text is nested as a part of the one around it, and unused parts come out empty. For
  // HugeSectionCount, text 6025 is the first part of 6017 and the count 2147483647 its second;
  // that result is the first part of 6013, whose other two parts leave the closing "||>".
  const std::vector<Case> cases = {
      {"CutInsideText", Cut(ValidPayload(), ValidPayload().size() - 5), "<6013:<6018:<6022:%1|%2|%3>||>||>"},
      {"HugeSectionCount", Bytes().Int(-2).Int(0x7FFFFFFF).Data(), "<6013:<6017:<6025:%1|%2|%3>|2147483647|>||>"},
      {"NewerVersion", Bytes().Int(-3).Int(0).Data(), "<6013:<6032:3||>||>"},
  };
  ScratchFolder folder;
  const test::TScopedTranslation language(NumberedTranslation);
  for (const Case& c : cases) {
    const std::string path = folder.File(std::string(c.name) + ".lng");
    WriteBytes(path, c.bytes);
    TNavoLanguageFile file;
    try {
      file.LoadFromFile(path);
      // Not FAIL, which would return from the test and leave the remaining cases unchecked.
      ADD_FAILURE() << c.name << ": loaded a damaged file";
    } catch (const TNavoLanguageError& error) {
      // The outermost text 6027 takes three parts: text 192, the path and the reason. Comparing
      // the whole string catches a stray English word anywhere in it.
      EXPECT_EQ(std::string(error.what()), "<6027:<192:%1|%2|%3>|" + path + "|" + c.reason + ">") << c.name;
    }
  }
}

// ---- Hostile compressed files ----

struct HostileFile {
  const char* name;
  // A function instead of the bytes, so that each file is built inside the test that needs it and
  // not when the tests are registered.
  std::vector<uint8_t> (*make)();
};

class HostileLanguageFile : public ::testing::TestWithParam<HostileFile> {};

// Each is refused as damaged, naming the file, with memory for what the file holds.
TEST_P(HostileLanguageFile, IsRefusedAsDamagedWithoutTheMemoryItClaims) {
  ScratchFolder folder;
  const std::string path = folder.File("hostile.lng");
  WriteBytes(path, GetParam().make());
  TNavoLanguageFile file;
  FillKnown(file);
  std::string message;
  // The file is already on disk at this point, so the work of building it lies outside the
  // measured call.
  const int64_t growth = PeakGrowthOfLoad(file, path, message);
  EXPECT_NE(message.find("Error reading from file \"" + path + "\""), std::string::npos) << message;
  EXPECT_NE(message.find("damaged"), std::string::npos) << message;
  ExpectKnown(file);
  // The checks of message and contents come first, so they still count where memory cannot be
  // measured.
  if (growth < 0) GTEST_SKIP() << "the peak memory cannot be measured here";
  // The bound is far below what the files claim, which is about 2 GiB for two of them and 1 GB of
  // zeros for the third.
  EXPECT_LT(growth, 64 * test::kMiB);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileLanguageFile,
                         ::testing::Values(HostileFile{"GoodFileClaiming2GiB", test::GoodFileClaiming2GiB},
                                           HostileFile{"HugeSizeBeforeABadTable", test::HugeSizeBeforeABadTable},
                                           HostileFile{"DecompressionBomb", test::DecompressionBomb}),
                         [](const ::testing::TestParamInfo<HostileFile>& info) { return std::string(info.param.name); });

// The counterpart to GoodFileClaiming2GiB, which differs from this file only in its four size
// bytes: loading all 300 items here shows that the refusal there is due to the size alone.
TEST(DamagedLanguageFile, TheGoodFileBehindTheHostileSizeLoads) {
  ScratchFolder folder;
  WriteBytes(folder.File("good.lng"), test::SizeableLanguageFile());
  TNavoLanguageFile file;
  file.LoadFromFile(folder.File("good.lng"));
  ASSERT_EQ(file.Count(), 1);
  EXPECT_EQ(file.GetSection(0)->Count(), 300);
}

TEST(DamagedLanguageFile, AFileLargerThanAnyLanguageFileIsRefusedUnread) {
  ScratchFolder folder;
  const std::string path = folder.File("huge.lng");
  // The file begins as a valid one, so only its length can be the reason for refusing it.
  WriteBytes(path, CompressedFile(ValidPayload()));
  std::filesystem::resize_file(path, 80 << 20);  // sparse: no disk space is taken
  TNavoLanguageFile file;
  FillKnown(file);
  std::string message;
  const int64_t growth = PeakGrowthOfLoad(file, path, message);
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find("damaged"), std::string::npos) << message;
  ExpectKnown(file);
  if (growth >= 0) {
    // Well under the file's 80 MiB, so reading it whole before refusing it would break the bound.
    EXPECT_LT(growth, 16 * test::kMiB);
  }
}

// Running out of memory while reading is reported like any other damage, with the file.
TEST(DamagedLanguageFile, OutOfMemoryIsReportedAsDamageOfTheNamedFile) {
  // The message is built directly from an exception, so the test needs no real shortage of memory.
  const std::string text = LanguageLoadFailureText("/data/German.lng", std::bad_alloc());
  EXPECT_NE(text.find("Error reading from file \"/data/German.lng\""), std::string::npos) << text;
  EXPECT_NE(text.find("damaged"), std::string::npos) << text;
  EXPECT_NE(text.find("memory"), std::string::npos) << text;
  // The library's own exception text must not reach the user; the message speaks of memory in
  // plain words instead.
  EXPECT_EQ(text.find("bad_alloc"), std::string::npos) << text;
}

// A FIFO named like a language file would make opening it wait for a writer.
TEST(DamagedLanguageFile, FifoIsRefusedWithoutWaiting) {
  ScratchFolder folder;
  const std::string fifo = folder.File("German.lng");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The callback reports its outcome as a number instead of asserting, and the message at the end
  // explains each number. An open that waits for a writer ends as kTimedOut after the limit
  // instead of blocking the whole run.
  const int result = test::RunWithTimeLimit(10, [&]() -> int {
    TNavoLanguageFile file;
    FillKnown(file);
    try {
      file.LoadFromFile(fifo);
    } catch (const TNavoLanguageError& error) {
      const std::string text = error.what();
      if (text.find(fifo) == std::string::npos || text.find("not a regular file") == std::string::npos) return 2;
      return file.Count() == 1 ? 0 : 3;
    }
    // Reached only when the load returned without an exception.
    return 1;
  });
  EXPECT_EQ(result, 0) << "1: loaded, 2: unclear message, 3: contents changed, " << test::kTimedOut << ": hung";
}

TEST(DamagedLanguageFile, ValidPayloadLoadsWhereItsDamagedCopiesFail) {
  ScratchFolder folder;
  WriteBytes(folder.File("good.lng"), CompressedFile(ValidPayload()));
  TNavoLanguageFile file;
  file.LoadFromFile(folder.File("good.lng"));
  std::string original;
  bool translated = false;
  // Lower-case names find the item, so lookups in the file ignore ASCII case just as form
  // translation does.
  EXPECT_EQ(file.ReadValue("user", "user0192", original, translated), "Fehler");
}

TEST(DamagedLanguageFile, OddWideByteCountTakesWholeUnitsAndReadsOn) {
  // The identifier holds 3 bytes: one unit "A" and a stray byte that is skipped.
  const std::vector<uint8_t> bytes = Bytes()
                                         .Int(-2)
                                         .Int(1)
                                         .Narrow("User")
                                         .Int(2)
                                         .Int(3)
                                         .Byte(65)
                                         .Byte(0)
                                         .Byte(66)
                                         .Wide("Error")
                                         .Wide("Fehler")
                                         .Byte(1)
                                         .Wide("User0193")
                                         .Wide("Cancel")
                                         .Wide("Abbrechen")
                                         .Byte(0)
                                         .Data();
  ScratchFolder folder;
  WriteBytes(folder.File("odd.lng"), bytes);
  TNavoLanguageFile file;
  file.LoadFromFile(folder.File("odd.lng"));
  ASSERT_EQ(file.Count(), 1);
  ASSERT_EQ(file.GetSection(0)->Count(), 2);
  std::string original;
  bool translated = false;
  EXPECT_EQ(file.ReadValue("User", "A", original, translated), "Fehler");
  EXPECT_EQ(original, "Error");
  EXPECT_TRUE(translated);
  // The second item shows that reading went on at the right byte. Had the stray 66 been left in
  // place, the length of "Error", stored as 0A 00 00 00, would have been read as 42 0A 00 00,
  // which is 2626 and more than the file holds.
  EXPECT_EQ(file.ReadValue("User", "User0193", original, translated), "Abbrechen");
  EXPECT_FALSE(translated);
}

// ---- Saving ----

class LanguageFileSave : public ::testing::Test {
 protected:
  void SetUp() override {
    FillKnown(file);
    target = folder.File("kept.lng");
    // The target exists before each test, so a save either replaces it or must leave these bytes
    // alone. They are no valid language file, so they cannot be mistaken for a saved one.
    WriteBytes(target, previous);
  }
  ScratchFolder folder;
  TNavoLanguageFile file;
  std::string target;
  const std::vector<uint8_t> previous = {'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'};
};

TEST_F(LanguageFileSave, ReplacesTheFileAndLeavesNoTemporaryBehind) {
  file.SaveToFile(target);
  TNavoLanguageFile reread;
  reread.LoadFromFile(target);
  // Also checks that the section read back belongs to reread and not to the object that was saved.
  ExpectKnown(reread);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
  // Only the target may remain; a temporary file left beside it would make the count 2.
  EXPECT_EQ(entries, 1);
}

TEST_F(LanguageFileSave, IntoMissingFolderIsReported) {
  const std::string missing = folder.File("no/such/folder/file.lng");
  try {
    file.SaveToFile(missing);
    FAIL() << "a save into a missing folder succeeded";
  } catch (const TNavoLanguageError& error) {
    EXPECT_NE(std::string(error.what()).find("file.lng"), std::string::npos) << error.what();
  }
  // The save must not create the missing folders on its own.
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(ReadBytes(target), previous);
}

TEST_F(LanguageFileSave, OverAFolderIsReportedAndKeepsIt) {
  // A folder already holds the target's name, so the file cannot be put in its place.
  const std::filesystem::path occupied = folder.Path() / "occupied.lng";
  std::filesystem::create_directory(occupied);
  EXPECT_THROW(file.SaveToFile(occupied.string()), TNavoLanguageError);
  EXPECT_TRUE(std::filesystem::is_directory(occupied));
}

// Saving into a folder without write permission. Root may write anywhere, so as root the
// save runs in a child process that has given up its privileges.
TEST_F(LanguageFileSave, IntoReadOnlyFolderIsReportedAndKeepsThePreviousFile) {
  ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
  // The file itself stays writable for its owner, so what stands in the way is the folder, where
  // no new entry can be made.
  ASSERT_EQ(chmod(target.c_str(), 0644), 0);
  auto attempt = [&]() -> int {
    try {
      file.SaveToFile(target);
    } catch (const TNavoLanguageError&) {
      return ReadBytes(target) == previous ? 0 : 2;
    }
    return 1;  // the save claimed success
  };
  const int result = test::RunUnprivileged(attempt);
  if (result == test::kCannotDropPrivileges) {
    // Write permission comes back before the skip, which leaves the test at once; without it the
    // entries of the scratch folder could not be deleted.
    chmod(folder.Path().c_str(), 0755);
    GTEST_SKIP() << "cannot give up root privileges here";
  }
  // Not an ASSERT, so that a failure still reaches the line that restores the permissions.
  EXPECT_EQ(result, 0) << "1: the save claimed success, 2: the previous file changed";
  chmod(folder.Path().c_str(), 0755);
  EXPECT_EQ(ReadBytes(target), previous);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// Texts beyond what the reader takes back (each of 32,768 characters, 64 kB in the file)
// are refused before anything is written: the previous file stays, the reason names the
// limit, and the object is as it was.
TEST_F(LanguageFileSave, TextsBeyondWhatTheReaderTakesAreRefusedAndThePreviousFileKept) {
  TNavoLanguageSection* section = file.NewSection("Long");
  const std::string text(32768, 'x');
  // An item holds two texts of 32768 characters at 2 bytes each, 131072 bytes in all. Dividing the
  // limit by that and adding one gives the smallest count whose texts alone exceed it: a limit of
  // 64 MiB would give 512 + 1 = 513.
  const int32_t items = kMaxLanguagePayloadBytes / (2 * 2 * 32768) + 1;
  for (int32_t i = 0; i < items; ++i) section->AddValue("Text" + std::to_string(i), text, text, true);
  // A successful save changes the version to 2, so the earlier value is kept to show that a
  // refused save leaves it alone.
  const int32_t version = file.FileVersion();
  try {
    file.SaveToFile(target);
    FAIL() << "a file the reader refuses was written";
  } catch (const TNavoLanguageError& error) {
    const std::string why = error.what();
    EXPECT_NE(why.find("kept.lng\" was not saved"), std::string::npos) << why;
    EXPECT_NE(why.find("at most 64 MB"), std::string::npos) << why;
  }
  EXPECT_EQ(ReadBytes(target), previous);
  EXPECT_EQ(file.FileVersion(), version);
  // The section is looked up again and must still hold all its items, as refusing a save may not
  // trim the object.
  EXPECT_EQ(file.FindSection("Long")->Count(), items);
}

}  // namespace
}  // namespace navo
