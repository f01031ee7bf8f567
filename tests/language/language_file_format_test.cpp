// The .lng format against independent judges: payloads packed by a Python struct script,
// saved files decoded by lhasa and parsed by the same script.
#include <gtest/gtest.h>

#include "foundation/file_buffer.h"
#include "foundation/lha_archive.h"
#include "language/language_file.h"
#include "language_test_support.h"

namespace navo {
namespace {

using test::Bytes;
using test::CompressedFile;
using test::ReadBytes;
using test::RunCommand;
using test::ScratchFolder;
using test::WriteBytes;

// Compares the language file code with outside tools in both directions, so that an error made
// alike in reading and writing cannot hide. For loading, a Python script packs a payload, which is
// stored plain or compressed and then read. For saving, the written file is decoded by the script
// or by lhasa and compared with the expected lines or bytes. The sample tables serve as the common
// reference and must match what the script packs for each version. The last tests pin down small
// layouts byte by byte and load from memory.
struct ExpectedItem {
  const char* section;
  const char* identifier;
  const char* original;
  const char* translated;
  bool flag;
};

// What lng_tool.py packs for each version.
const std::vector<ExpectedItem> kSampleV1 = {
    {"User", "User0192", "Error reading from file", "Lesefehler \u00e4\u00f6\u00fc", true},
    {"TForm1", "TForm1.Caption", "Main window", "Hauptfenster", false},
    {"TForm1", "TForm1.Button1.Hint", "Close", "Schlie\u00dfen", true},
};
// The second item goes beyond ASCII on purpose: its last character lies outside the 16-bit range
// and takes two units in the file. The third has an empty translation with a false flag.
const std::vector<ExpectedItem> kSampleV2 = {
    {"User", "User0192", "Error reading from file", "Lesefehler", true},
    {"User", "User0001", "Downflooding angle", "\u20ac \u6f22\u5b57 \U0001d11e", true},
    {"TForm1", "TForm1.Caption", "Main window", "", false},
};

std::vector<uint8_t> PythonPayload(int version, const ScratchFolder& folder) {
  const std::string out = folder.File("payload.bin");
  std::string ignored;
  // Error output is merged into the captured text, so a failing script shows its own message in
  // the check below.
  const int status =
      RunCommand(test::LngTool() + " build " + std::to_string(version) + " " + out + " 2>&1", ignored);
  EXPECT_EQ(status, 0) << ignored;
  return ReadBytes(out);
}

void ExpectContents(const TNavoLanguageFile& file, const std::vector<ExpectedItem>& expected) {
  std::vector<ExpectedItem> actual;
  int items = 0;
  for (int32_t s = 0; s < file.Count(); ++s) {
    const TNavoLanguageSection* section = file.GetSection(s);
    // items keeps counting across sections, because expected is one flat list in file order.
    for (int32_t i = 0; i < section->Count(); ++i, ++items) {
      // Stops before the index below could run past the end when the file holds more items than
      // expected; the opposite case, too few, is caught by the final count.
      ASSERT_LT(static_cast<size_t>(items), expected.size());
      const ExpectedItem& e = expected[static_cast<size_t>(items)];
      const TNavoLanguageItem* item = section->GetItem(i);
      EXPECT_EQ(section->Title(), e.section);
      EXPECT_EQ(item->Identifier(), e.identifier);
      EXPECT_EQ(item->OriginalValue(), e.original);
      EXPECT_EQ(item->TranslatedValue(), e.translated);
      EXPECT_EQ(item->Translated(), e.flag);
    }
  }
  EXPECT_EQ(static_cast<size_t>(items), expected.size());
}

// The lines lng_tool.py prints for a saved file holding expected.
std::string DecodedLines(const std::vector<ExpectedItem>& expected) {
  std::string lines = "V\t2\n";
  for (size_t i = 0; i < expected.size(); ++i) {
    // A section line is written at the first item and wherever the section name changes, so items
    // of one section must stand next to each other. Converting to std::string compares the
    // characters, not the pointers.
    if (i == 0 || std::string(expected[i].section) != expected[i - 1].section) {
      size_t count = 0;
      // Looks ahead to count the run that starts here. For kSampleV2 it gives 2 for User at index
      // 0 and 1 for TForm1 at index 2.
      for (size_t j = i; j < expected.size() && std::string(expected[j].section) == expected[i].section; ++j) ++count;
      lines += std::string("S\t") + expected[i].section + "\t" + std::to_string(count) + "\n";
    }
    lines += std::string("I\t") + expected[i].identifier + "\t" + expected[i].original + "\t" +
             expected[i].translated + "\t" + (expected[i].flag ? "1" : "0") + "\n";
  }
  return lines;
}

std::string Decode(const std::string& path) {
  std::string output;
  const int status = RunCommand(test::LngTool() + " decode " + path + " 2>&1", output);
  EXPECT_EQ(status, 0) << output;
  return output;
}

struct FixtureCase {
  int version;
  bool compressed;
};

class IndependentPayload : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(IndependentPayload, Loads) {
  const FixtureCase c = GetParam();
  ScratchFolder folder;
  const std::vector<uint8_t> payload = PythonPayload(c.version, folder);
  ASSERT_FALSE(payload.empty());
  // The same payload is stored either way, so the loader has to recognise the compressed form by
  // itself.
  WriteBytes(folder.File("sample.lng"), c.compressed ? CompressedFile(payload) : payload);

  TNavoLanguageFile file;
  file.LoadFromFile(folder.File("sample.lng"));
  EXPECT_EQ(file.FileVersion(), c.version);
  ExpectContents(file, c.version == 1 ? kSampleV1 : kSampleV2);
}

INSTANTIATE_TEST_SUITE_P(VersionsAndCompression, IndependentPayload,
                         ::testing::Values(FixtureCase{1, false}, FixtureCase{1, true}, FixtureCase{2, false},
                                           FixtureCase{2, true}));

TEST(LanguageFileFormat, VersionOneIsSavedAsVersionTwo) {
  ScratchFolder folder;
  WriteBytes(folder.File("old.lng"), CompressedFile(PythonPayload(1, folder)));
  TNavoLanguageFile file;
  file.LoadFromFile(folder.File("old.lng"));
  ASSERT_EQ(file.FileVersion(), 1);
  file.SaveToFile(folder.File("new.lng"));
  // Saving also moves the object itself to version 2, not just the file.
  EXPECT_EQ(file.FileVersion(), 2);
  EXPECT_EQ(Decode(folder.File("new.lng")), DecodedLines(kSampleV1));
}

TEST(LanguageFileFormat, SavedFileHasTheLayoutLhasaDecodes) {
  ScratchFolder folder;
  TNavoLanguageFile file;
  for (const ExpectedItem& e : kSampleV2) file.WriteValue(e.section, e.identifier, e.original, e.translated, e.flag);
  file.SaveToFile(folder.File("saved.lng"));
  EXPECT_EQ(Decode(folder.File("saved.lng")), DecodedLines(kSampleV2));

  // ... and reads back with every character, surrogate pair included.
  TNavoLanguageFile reread;
  reread.LoadFromFile(folder.File("saved.lng"));
  EXPECT_EQ(reread.FileVersion(), 2);
  ExpectContents(reread, kSampleV2);
}

// lhasa, given the stream behind the marker, must produce exactly the payload that the
// Python script packs for the same contents (the archive's CRC is that payload's).
TEST(LanguageFileFormat, LhasaDecodesTheSavedStreamToTheIndependentPayload) {
  ScratchFolder folder;
  const std::vector<uint8_t> expected = PythonPayload(2, folder);
  TNavoLanguageFile file;
  for (const ExpectedItem& e : kSampleV2) file.WriteValue(e.section, e.identifier, e.original, e.translated, e.flag);
  file.SaveToFile(folder.File("saved.lng"));

  const std::vector<uint8_t> saved = ReadBytes(folder.File("saved.lng"));
  // Five marker bytes and four size bytes come before the coded data, so the slices below need
  // more than nine.
  ASSERT_GT(saved.size(), 9u);
  ASSERT_EQ(std::string(saved.begin(), saved.begin() + 5), "/#$&/");
  const std::span<const uint8_t> stream(saved.data() + 5, saved.size() - 5);
  // The top byte is widened to unsigned first, since shifting a promoted int by 24 could run into
  // the sign bit.
  const uint32_t decodedSize = stream[0] | (stream[1] << 8) | (stream[2] << 16) | (uint32_t{stream[3]} << 24);
  EXPECT_EQ(decodedSize, expected.size());
  // The size field is left out of the archive's stream, and the checksum comes from the script's
  // payload, so lhasa rejects any stream that decodes to something else.
  const auto decoded = test::ExtractWithLhasa(test::MakeLh5Archive(stream.subspan(4), expected));
  ASSERT_TRUE(decoded.has_value()) << "lhasa rejected the stream or its CRC";
  EXPECT_EQ(*decoded, expected);
}

TEST(LanguageFileFormat, EmptyFileIsTagAndZeroSectionsCompressed) {
  ScratchFolder folder;
  TNavoLanguageFile file;
  file.SaveToFile(folder.File("empty.lng"));
  const std::vector<uint8_t> bytes = ReadBytes(folder.File("empty.lng"));
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "/#$&/");

  TNavoFileBuffer buffer;
  buffer.LoadFromFile(folder.File("empty.lng"));
  ASSERT_TRUE(buffer.Compressed());
  buffer.Decompress();
  const std::vector<uint8_t> payload(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  // The tag -2 is stored lowest byte first as FE FF FF FF, followed by a section count of zero:
  // eight bytes in all.
  EXPECT_EQ(payload, (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
  EXPECT_EQ(Decode(folder.File("empty.lng")), "V\t2\n");
}

TEST(LanguageFileFormat, UserSectionStartsWithNarrowTitleAndWideIdentifier) {
  ScratchFolder folder;
  TNavoLanguageFile file;
  file.WriteValue("User", "User0001", "", "", false);
  file.SaveToFile(folder.File("user.lng"));
  TNavoFileBuffer buffer;
  buffer.LoadFromFile(folder.File("user.lng"));
  buffer.Decompress();
  const std::vector<uint8_t> payload(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  // Both empty texts are just a length of zero. The payload comes to 4 + 4 + 8 + 4 + 20 + 4 + 4 +
  // 1 = 49 bytes, with one byte per character in the title and two in the identifier.
  const std::vector<uint8_t> expected =
      Bytes().Int(-2).Int(1).Narrow("User").Int(1).Wide("User0001").Int(0).Int(0).Byte(0).Data();
  EXPECT_EQ(payload, expected);
}

TEST(LanguageFileFormat, FirstIntegerZeroIsVersionOneWithoutSections) {
  ScratchFolder folder;
  WriteBytes(folder.File("zero.lng"), Bytes().Int(0).Data());
  TNavoLanguageFile file;
  // An earlier section, to show that a successful load replaces the contents even when the file
  // brings none.
  file.WriteValue("Old", "X", "", "", false);
  file.LoadFromFile(folder.File("zero.lng"));
  EXPECT_EQ(file.FileVersion(), 1);
  EXPECT_EQ(file.Count(), 0);
}

TEST(LanguageFileFormat, LoadFromBufferReadsAStreamInMemory) {
  TNavoFileBuffer buffer;
  buffer.LoadFromStream(CompressedFile(Bytes().Int(-2).Int(1).Narrow("User").Int(0).Data()));
  TNavoLanguageFile file;
  // The buffer is handed over still compressed, so decompression is part of the load. The section
  // has no items and must be kept all the same.
  file.LoadFromBuffer(buffer);
  ASSERT_EQ(file.Count(), 1);
  EXPECT_EQ(file.GetSection(0)->Title(), "User");
  EXPECT_EQ(file.GetSection(0)->Owner(), &file);
}

}  // namespace
}  // namespace navo
