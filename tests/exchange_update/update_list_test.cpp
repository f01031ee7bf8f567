// The update list format: its size, its checksum, the name and size rules for entries,
// and the order the maker's sort gives.
#include <gtest/gtest.h>

#include <cstring>

#include "../support/scratch_folder.h"
#include "exchange/update/update_list.h"
#include "exchange/update/update_package.h"
#include "foundation/file_buffer.h"

namespace navo {
namespace {

// Fills an entry whose sizes and version the reader accepts, so that a test passing a bad name or
// changing one size afterwards is refused for that alone.
TNavoPackageInfo Entry(const std::string& Name, int32_t Module, double Date, int32_t Build = 200) {
  TNavoPackageInfo info;
  info.PackageName = Name;
  info.Description = "About " + Name;
  info.ModuleCode = Module;
  info.BuildNo = Build;
  info.Date = Date;
  info.SizeOnDisk = 1234;
  info.TotalSize = 5678;
  info.PackageFileVersion = 1;
  return info;
}

// The 17 bytes around the entries, 4 of version, 4 of count and 13 of checksum, are there even
// when no entry is. The owner is where the list reports its error code; it is declared before the
// list that is given its address, so it is destroyed after it.
TEST(UpdateList, AnEmptyListIsVersionCountAndChecksum) {
  TNavoUpdateList list;
  TNavoFileBuffer buffer;
  list.SaveBinary(buffer);
  EXPECT_EQ(buffer.Count(), 4 + 4 + 13);
  TNavoUpdateOwner owner;
  TNavoUpdateList read(&owner);
  EXPECT_TRUE(read.LoadBinary(buffer));
  EXPECT_EQ(read.Count(), 0);
  EXPECT_EQ(owner.ErrorCode(), ecNoError);
}

TEST(UpdateList, EntriesReadBackAndAFlippedEntryByteKeepsThemButIsCorrupt) {
  TNavoUpdateList list;
  list.Add(Entry("a.udp", 1, 45000.0));
  list.Add(Entry("b-2_x.udp", -1, 45001.0, 300));
  TNavoFileBuffer buffer;
  list.SaveBinary(buffer);
  TNavoUpdateOwner owner;
  TNavoUpdateList read(&owner);
  ASSERT_TRUE(read.LoadBinary(buffer));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Package(1).PackageName, "b-2_x.udp");
  EXPECT_EQ(read.Package(1).ModuleCode, -1);
  EXPECT_EQ(read.Package(1).BuildNo, 300);
  EXPECT_EQ(read.Package(0).SizeOnDisk, 1234);

  std::vector<uint8_t> bytes(buffer.ValidBytes().begin(), buffer.ValidBytes().end());
  // Skips version and count (8), the name's length (4), "a.udp" (5), the description's length (4)
  // and two letters, which lands on the "o" of "About a.udp" at offset 23. The flip makes it "O",
  // still a well-formed string of the same length, so only the checksum can tell.
  bytes[8 + 4 + 5 + 4 + 2] ^= 0x20;  // a letter of the first description
  TNavoFileBuffer flipped;
  flipped.Add(std::span<const uint8_t>(bytes));
  EXPECT_FALSE(read.LoadBinary(flipped));
  EXPECT_EQ(owner.ErrorCode(), ecListCorrupt);
  // A failed checksum still leaves two entries to read, unlike a broken name or size rule, which
  // leaves none. Callers have to go by the result or the error code, not by the count.
  EXPECT_EQ(read.Count(), 2);
}

// The buffer ends after the count and has no checksum, yet the error is about the version: the
// version has to be judged before the rest, or this would be reported as a corrupt list.
TEST(UpdateList, ANewerVersionReadsNothing) {
  TNavoFileBuffer buffer;
  buffer.Add(int32_t{2});
  buffer.Add(int32_t{0});
  TNavoUpdateOwner owner;
  TNavoUpdateList read(&owner);
  EXPECT_FALSE(read.LoadBinary(buffer));
  EXPECT_EQ(owner.ErrorCode(), ecInvalidVersion);
}

// SaveBinary writes the bad entries as they are, so the rules are held on reading. The size on
// disk is tried one byte above 256 MiB. Each bad entry follows a good one, and the count of 0
// shows that the good one is dropped too.
TEST(UpdateList, NamesAndSizesThatBreakTheRulesRefuseTheList) {
  std::vector<TNavoPackageInfo> bad = {Entry("../evil.udp", 0, 1), Entry("a/b.udp", 0, 1), Entry("a b.udp", 0, 1),
                                       Entry("a.exe", 0, 1), Entry(".udp", 0, 1), Entry("a%2e.udp", 0, 1)};
  bad.push_back(Entry("big.udp", 0, 1));
  bad.back().SizeOnDisk = (int64_t{256} << 20) + 1;
  bad.push_back(Entry("neg.udp", 0, 1));
  bad.back().SizeOnDisk = -1;
  bad.push_back(Entry("total.udp", 0, 1));
  bad.back().TotalSize = int64_t{1} << 62;
  for (const TNavoPackageInfo& info : bad) {
    TNavoUpdateList list;
    list.Add(Entry("fine.udp", 0, 1));
    list.Add(info);
    TNavoFileBuffer buffer;
    list.SaveBinary(buffer);
    TNavoUpdateOwner owner;
    TNavoUpdateList read(&owner);
    EXPECT_FALSE(read.LoadBinary(buffer)) << info.PackageName;
    EXPECT_EQ(owner.ErrorCode(), ecListCorrupt) << info.PackageName;
    EXPECT_EQ(read.Count(), 0) << info.PackageName;
  }
}

// Only the eight bytes of version and count exist. A count of 100000 is acceptable in itself, as
// the next test shows, so it must be refused by comparing it with the bytes that remain.
TEST(UpdateList, ACountBeyondTheBytesIsRefusedBeforeAnythingIsAllocated) {
  for (const int32_t count : {2147483647, 100000, -1}) {
    TNavoFileBuffer buffer;
    buffer.Add(int32_t{1});
    buffer.Add(count);
    TNavoUpdateOwner owner;
    TNavoUpdateList read(&owner);
    EXPECT_FALSE(read.LoadBinary(buffer)) << count;
    EXPECT_EQ(owner.ErrorCode(), ecListCorrupt);
  }
}

TEST(UpdateList, AHundredThousandPackagesReadWithinTheirBytes) {
  TNavoUpdateList list;
  for (int32_t i = 0; i < 100000; ++i) list.Add(Entry("p" + std::to_string(i) + ".udp", i % 3, i));
  TNavoFileBuffer buffer;
  list.SaveBinary(buffer);
  TNavoUpdateList read;
  ASSERT_TRUE(read.LoadBinary(buffer));
  EXPECT_EQ(read.Count(), 100000);
}

// The two entries with module 1 and date 5 come out in reverse order of adding, so replacing the
// sort with a stable one would fail here.
TEST(UpdateList, SortIsByModuleThenDateAndSwapsEqualKeys) {
  TNavoUpdateList list;
  list.Add(Entry("c.udp", 2, 10));
  list.Add(Entry("first.udp", 1, 5));
  list.Add(Entry("second.udp", 1, 5));
  list.Add(Entry("a.udp", 1, 3));
  list.SortUpdates();
  std::vector<std::string> names;
  for (const TNavoPackageInfo& info : list.Packages()) names.push_back(info.PackageName);
  // Equal module and date: the later entry moves ahead of the earlier one.
  EXPECT_EQ(names, (std::vector<std::string>{"a.udp", "second.udp", "first.udp", "c.udp"}));
}

TEST(UpdateList, BuildFromDirAddsEveryPackageWithItsSizeOnDisk) {
  test::ScratchFolder folder("navo_list");
  // The modules run against the alphabet: "one" has 3 and "two" has 1, so finding two.udp first
  // shows that BuildFromDir sorts by module and not by file name.
  for (const auto& [name, module] : {std::pair{"one", 3}, std::pair{"two", 1}}) {
    TNavoUpdatePackage package;
    package.SetModuleCode(module);
    package.SetDescription(name);
    ASSERT_TRUE(package.SaveToFile(folder.File(name)));
  }
  TNavoUpdateList list;
  list.BuildFromDir(folder.Path().string());
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Package(0).PackageName, "two.udp");
  EXPECT_EQ(list.Package(0).SizeOnDisk, static_cast<int64_t>(std::filesystem::file_size(folder.File("two.udp"))));
  EXPECT_EQ(list.Package(1).Description, "one");
  ASSERT_TRUE(list.SaveToFile(folder.File("updates.lst")));
  TNavoUpdateList again;
  ASSERT_TRUE(again.LoadFromFile(folder.File("updates.lst")));
  EXPECT_EQ(again.Count(), 2);
}

}  // namespace
}  // namespace navo
