// The package format: what the builder writes reads back whole, and every rule the
// reader holds a package to refuses it whole, leaving the package as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>

#include "../support/scratch_folder.h"
#include "exchange/update/update_bytes.h"
#include "exchange/update/update_package.h"
#include "foundation/file_buffer.h"
#include "update_fixtures.h"

namespace navo {
namespace {

using test::TPackageFile;
using test::TPackageHeading;
using test::WriteFile;
using test::WritePackage;


// Covers the whole path from files on disk through Build and SaveToFile to LoadFromFile. Build
// stores names relative to the root it is given, and root + "/missing", which is never created, is
// left out without failing the build: four paths go in and three files come back.
TEST(UpdatePackage, BuiltPackageReadsBackWithItsFilesSizesAndChangeLog) {
  test::ScratchFolder folder("navo_package");
  const std::string root = folder.Path().string() + "/app";
  WriteFile(root + "/bin/modeller", "program bytes");
  WriteFile(root + "/share/empty.txt", "");
  WriteFile(root + "/readme.txt", std::string(70000, 'r'));  // more than one read block
  TNavoUpdatePackage built;
  ASSERT_TRUE(built.Build("Fixes", root, 301, 2, true, true,
                          {root + "/bin/modeller", root + "/share/empty.txt", root + "/missing", root + "/readme.txt"}));
  built.AddLog({"Line one", "Line two"});
  ASSERT_TRUE(built.SaveToFile(folder.File("fixes.tmp")));  // the extension becomes .udp

  TNavoUpdatePackage read;
  ASSERT_TRUE(read.LoadFromFile(folder.File("fixes.udp"))) << read.Refusal();
  ASSERT_EQ(read.NoFiles(), 3);
  EXPECT_EQ(read.Files()[0].Filename, "bin/modeller");
  EXPECT_EQ(read.Files()[1].Filename, "share/empty.txt");
  EXPECT_EQ(read.Files()[1].FileSize, 0);
  EXPECT_TRUE(read.Files()[1].CRC.empty());
  EXPECT_EQ(read.Files()[2].FileSize, 70000);
  // The total counts file contents only, without names, dates or checksums: 13 for "program
  // bytes", 0 for the empty file and 70000 for the readme.
  EXPECT_EQ(read.TotalSize(), 13 + 70000);
  EXPECT_EQ(read.Description(), "Fixes");
  EXPECT_EQ(read.BuildNo(), 301);
  EXPECT_EQ(read.ModuleCode(), 2);
  EXPECT_TRUE(read.NetworkVersion());
  EXPECT_TRUE(read.CriticalUpdate());
  EXPECT_FALSE(read.TestPackage());
  EXPECT_EQ(read.ChangeLog(), (std::vector<std::string>{"Line one", "Line two"}));
  // The package has no date of its own in these bytes; it takes the latest of its files' dates.
  EXPECT_EQ(read.Date(), std::max({read.Files()[0].FileDate, read.Files()[1].FileDate, read.Files()[2].FileDate}));
}

// One bad file lies beside the root, the other inside it under a name with a space. ok.txt comes
// first in each list, so a count of 0 shows that a refusal also drops the files already accepted.
TEST(UpdatePackage, BuilderRefusesFilesOutsideTheRelativePathAndUnportableNames) {
  test::ScratchFolder folder("navo_package");
  const std::string root = folder.Path().string() + "/app";
  WriteFile(root + "/ok.txt", "x");
  WriteFile(folder.File("outside.txt"), "y");
  WriteFile(root + "/with space.txt", "z");
  for (const std::string& name : {folder.File("outside.txt"), root + "/with space.txt"}) {
    TNavoUpdatePackage package;
    EXPECT_FALSE(package.Build("d", root, 1, 0, false, false, {root + "/ok.txt", name})) << name;
    EXPECT_EQ(package.NoFiles(), 0);
    // Searches for the part after the last slash, such as "with space.txt", so the test holds
    // whether the message gives the full path or the bare name.
    EXPECT_NE(package.Refusal().find(name.substr(name.rfind('/') + 1)), std::string::npos) << package.Refusal();
  }
}

// The entry of an empty file ends with its size. A reader that expected a checksum there would
// take the start of the next entry for it, which is why a second empty file follows the first. The
// sum is 40 + 25 + 27 + 4 = 96 bytes.
TEST(UpdatePackage, ZeroLengthFilesHoldNeitherBytesNorChecksums) {
  TNavoFileBuffer buffer;
  WritePackage(buffer, {{"a.txt", ""}, {"b/c.txt", ""}});
  // Heading: 4 + (4 + 9) + 4 + 4 + 3 + 8 + 4; each entry: name, date, size; no change log lines.
  EXPECT_EQ(buffer.Count(), 40 + (4 + 5 + 8 + 8) + (4 + 7 + 8 + 8) + 4);
  TNavoUpdatePackage package;
  ASSERT_TRUE(package.LoadBinary(buffer)) << package.Refusal();
  ASSERT_EQ(package.NoFiles(), 2);
  EXPECT_TRUE(package.Files()[1].Data.empty());
}

// Apart from its version the package is well formed, so the version alone causes the refusal. The
// reason reaches the user through the owner's log, not just the error code.
TEST(UpdatePackage, NewerVersionGivesInvalidPackageAndReadsNothing) {
  TNavoUpdateOwner owner;
  TNavoUpdatePackage package(&owner);
  TNavoFileBuffer buffer;
  TPackageHeading heading;
  heading.Version = 2;
  WritePackage(buffer, {{"a.txt", "abc"}}, heading);
  EXPECT_FALSE(package.LoadBinary(buffer));
  EXPECT_EQ(owner.ErrorCode(), ecInvalidPackage);
  EXPECT_EQ(package.NoFiles(), 0);
  ASSERT_FALSE(owner.Log().empty());
  EXPECT_NE(owner.Log().back().find("newer version"), std::string::npos);
}

// Each name follows a valid "fine.txt", so a count of 0 means that the whole package is refused
// and not just the one entry. The name of ten million characters has all its bytes in the buffer,
// so its length does not overrun them.
TEST(UpdatePackage, NamesThatCouldLeaveTheInstallRootAreRefused) {
  for (const std::string& name : std::vector<std::string>{"../x", "/etc/passwd", "a\\b", "C:x", "a/./b", "a//b", "a/", std::string("a\x01z", 3), "", ".",
        std::string(10'000'000, 'n')}) {
    TNavoUpdateOwner owner;
    TNavoUpdatePackage package(&owner);
    TNavoFileBuffer buffer;
    WritePackage(buffer, {{"fine.txt", "1"}, {name, "2"}});
    // Cut to 20 characters so that a failure does not print the ten-million-character name.
    EXPECT_FALSE(package.LoadBinary(buffer)) << name.substr(0, 20);
    EXPECT_EQ(owner.ErrorCode(), ecInvalidPackage);
    EXPECT_EQ(package.NoFiles(), 0);
  }
}

// Patches the Int64 or Integer at Offset of the bytes Buffer holds.
template <class T>
void Patch(TNavoFileBuffer& Buffer, int32_t Offset, T Value) {
  TNavoFileBuffer patched;
  std::vector<uint8_t> bytes(Buffer.ValidBytes().begin(), Buffer.ValidBytes().end());
  // Copies Value as it lies in memory, so T must be exactly as wide as the field: eight bytes
  // written over the four-byte count at 36 would also destroy the name length at 40. Offset and
  // the width of T together must stay within the bytes held.
  std::memcpy(bytes.data() + Offset, &Value, sizeof Value);
  Buffer.Clear();
  Buffer.Add(std::span<const uint8_t>(bytes));
}

TEST(UpdatePackage, CountsAndSizesBeyondTheBytesAndWrongSumsAreRefused) {
  // Offsets in a package described "A package" (9 characters): total at 28, count at 36,
  // the first entry's name at 40, its size at 40 + 4 + 5 + 8.
  constexpr int32_t kTotal = 28, kCount = 36, kNameLength = 40, kSize = 57;
  struct TCase {
    const char* What;
    int32_t Offset;
    int64_t Value;
    bool Wide;
  };
  // Each case changes one field of an otherwise valid package. The last one claims a total of 4
  // where "abc" gives 3, so the total must equal the sum of the sizes exactly.
  const TCase cases[] = {
      {"P = 2^31 - 1", kCount, 2147483647, false},
      {"negative count", kCount, -1, false},
      {"string of 2^31 - 1 bytes", kNameLength, 2147483647, false},
      {"negative size", kSize, -5, true},
      {"size 2^62", kSize, int64_t{1} << 62, true},
      {"total that does not sum", kTotal, 4, true},
  };
  for (const TCase& c : cases) {
    TNavoFileBuffer buffer;
    WritePackage(buffer, {{"a.txt", "abc"}});
    // The sizes are 64-bit fields, the count and the string length 32-bit ones; the table keeps
    // every value as 64-bit and narrows it here.
    if (c.Wide)
      Patch(buffer, c.Offset, c.Value);
    else
      Patch(buffer, c.Offset, static_cast<int32_t>(c.Value));
    TNavoUpdateOwner owner;
    TNavoUpdatePackage package(&owner);
    EXPECT_FALSE(package.LoadBinary(buffer)) << c.What;
    EXPECT_EQ(owner.ErrorCode(), ecInvalidPackage) << c.What;
    EXPECT_EQ(package.NoFiles(), 0) << c.What;
  }
}

// Both ends are tried from either side: 1.0 is refused and 2.0 accepted, 182623.0 accepted and
// 182624.0 refused. NaN needs care, since it compares false with everything: a check that refuses
// only what is below the minimum or above the maximum would let it through. The checksum covers a
// file's bytes and not its date, so a patched date is judged on its own.
TEST(UpdatePackage, FileDatesThatNoFileCanCarryAreRefused) {
  // The first entry's date follows its name "a.txt" at 40 + 4 + 5.
  constexpr int32_t kDate = 49;
  for (const double date : {1e300, -1e300, -1000.0, 1.0, 182624.0, std::numeric_limits<double>::quiet_NaN()}) {
    TNavoFileBuffer buffer;
    WritePackage(buffer, {{"a.txt", "abc"}});
    Patch(buffer, kDate, date);
    TNavoUpdateOwner owner;
    TNavoUpdatePackage package(&owner);
    EXPECT_FALSE(package.LoadBinary(buffer)) << date;
    EXPECT_EQ(owner.ErrorCode(), ecInvalidPackage) << date;
    EXPECT_EQ(package.NoFiles(), 0) << date;
  }
  for (const double date : {2.0, 45000.5, 182623.0}) {
    TNavoFileBuffer buffer;
    WritePackage(buffer, {{"a.txt", "abc"}});
    Patch(buffer, kDate, date);
    TNavoUpdatePackage package;
    ASSERT_TRUE(package.LoadBinary(buffer)) << date;
    EXPECT_EQ(package.Files()[0].FileDate, date);
  }
}

TEST(UpdatePackage, AChecksumThatDoesNotMatchRefusesTheWholePackageAndKeepsTheOldOne) {
  TNavoFileBuffer good;
  WritePackage(good, {{"keep.txt", "kept"}});
  TNavoUpdateOwner owner;
  TNavoUpdatePackage package(&owner);
  ASSERT_TRUE(package.LoadBinary(good));
  TNavoFileBuffer bad;
  WritePackage(bad, {{"a.txt", "abc"}, {"b.txt", "def"}});
  std::vector<uint8_t> bytes(bad.ValidBytes().begin(), bad.ValidBytes().end());
  // Offset 65 turns "a" into "`" and leaves every length and total right, so only the checksum of
  // a.txt can catch it.
  bytes[40 + 4 + 5 + 8 + 8] ^= 0x01;  // the first byte of a.txt
  bad.Clear();
  bad.Add(std::span<const uint8_t>(bytes));
  EXPECT_FALSE(package.LoadBinary(bad));
  EXPECT_NE(package.Refusal().find("corrupt"), std::string::npos);
  // b.txt was intact but is not taken over, and keep.txt from the earlier load is still there: a
  // package is replaced only after all of the new one has passed.
  ASSERT_EQ(package.NoFiles(), 1);
  EXPECT_EQ(package.Files()[0].Filename, "keep.txt");
}

TEST(UpdatePackage, PackedBytesAreBoundedBeforeTheyAreUnpacked) {
  TNavoFileBuffer plain;
  WritePackage(plain, {{"a.txt", std::string(1000, 'a')}});
  plain.Compress();
  // Compress leaves out the marker, so it is put in front by hand. The unpacked size follows it as
  // a four-byte field, which the next case overwrites.
  std::vector<uint8_t> packed(kCompressionMarker, kCompressionMarker + kCompressionMarkerLength);
  packed.insert(packed.end(), plain.ValidBytes().begin(), plain.ValidBytes().end());
  TNavoFileBuffer out;
  LoadUpdateBytes(packed, kMaxPackageBytes, out);
  EXPECT_FALSE(out.Compressed());
  EXPECT_GT(out.Count(), 1000);

  std::vector<uint8_t> twoGiB = packed;
  const int32_t declared = static_cast<int32_t>(0x7FFFFFFF);  // the largest size the field holds, ~2 GiB
  std::memcpy(twoGiB.data() + kCompressionMarkerLength, &declared, 4);
  EXPECT_THROW(LoadUpdateBytes(twoGiB, kMaxPackageBytes, out), TNavoUpdateFormatError);
  // out still held the package unpacked above; a failed load empties it instead of leaving old
  // bytes that could pass for the new ones.
  EXPECT_EQ(out.Count(), 0);
  // The limit applies to the packed bytes as well: one byte less than their length is enough to
  // refuse them.
  EXPECT_THROW(LoadUpdateBytes(packed, static_cast<int64_t>(packed.size()) - 1, out), TNavoUpdateFormatError);
  std::vector<uint8_t> garbage = packed;
  // Half the length leaves a stream that stops before its end, which must throw rather than give a
  // shorter result.
  garbage.resize(packed.size() / 2);
  EXPECT_THROW(LoadUpdateBytes(garbage, kMaxPackageBytes, out), TNavoUpdateFormatError);
}

// Ten bytes cannot hold a heading, which takes 31 even with an empty description. LoadBinary
// answers with false and an error code, where LoadUpdateBytes throws.
TEST(UpdatePackage, GarbageAfterUnpackingIsRefused) {
  TNavoFileBuffer buffer;
  const uint8_t noise[] = {0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x13, 0x37};
  buffer.Add(std::span<const uint8_t>(noise));
  TNavoUpdateOwner owner;
  TNavoUpdatePackage package(&owner);
  EXPECT_FALSE(package.LoadBinary(buffer));
  EXPECT_EQ(owner.ErrorCode(), ecInvalidPackage);
}

}  // namespace
}  // namespace navo
