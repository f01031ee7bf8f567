/*
 * Checks that saving a file either replaces it whole or leaves it as it was. TAtomicFileWriter
 * takes the data in pieces and touches its target only on Commit, while WriteFileAtomically does
 * the same in one call and explains a failure. The tests share a fixture with a fresh scratch
 * folder, whose entries are counted to find temporary files left behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/atomic_file.h"
#include "support/scratch_folder.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    FScratch = std::make_unique<navo::test::ScratchFolder>("navo_atomic");
    FFolder = FScratch->Path();
  }
  void TearDown() override { FScratch.reset(); }
  size_t Entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(FFolder), {})); }
  std::unique_ptr<navo::test::ScratchFolder> FScratch;
  fs::path FFolder;
};

TEST_F(AtomicFile, WritesPiecesAndReplacesOnlyOnCommit) {
  const fs::path target = FFolder / "log.txt";
  // The unnamed stream is closed at the end of the statement, so the old text is on disk before
  // the writer starts.
  std::ofstream(target) << "old";
  {
    TAtomicFileWriter writer(target);
    EXPECT_TRUE(writer.Write("first line\n"));
    EXPECT_TRUE(writer.Write("second line\n"));
    EXPECT_EQ(ReadText(target), "old") << "nothing changes before Commit";
    EXPECT_TRUE(writer.Commit());
    EXPECT_FALSE(writer.Write("late")) << "a committed file takes no more data";
  }
  EXPECT_EQ(ReadText(target), "first line\nsecond line\n");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFile, AbandonedWriteLeavesTheTargetAndNoTemporaryFile) {
  const fs::path target = FFolder / "keep.txt";
  std::ofstream(target) << "keep";
  {
    TAtomicFileWriter writer(target);
    // Without Commit, leaving the block destroys the writer, which must discard the data and its
    // temporary file.
    writer.Write("replacement");
  }
  EXPECT_EQ(ReadText(target), "keep");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicFile, SavingThroughALinkReplacesTheFileItPointsTo) {
  const fs::path real = FFolder / "real.txt";
  const fs::path link = FFolder / "link.txt";
  std::ofstream(real) << "old";
  fs::create_symlink(real, link);
  std::string error;
  const std::string text = "new";
  ASSERT_TRUE(WriteFileAtomically(link, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, &error)) << error;
  // Renaming a new file onto the link's own path would replace the link and leave real.txt old.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadText(real), "new");
}

TEST_F(AtomicFile, FailureNamesTheFileAndTheReason) {
  std::string error;
  // The parent folders do not exist, so even an empty file cannot be written.
  EXPECT_FALSE(WriteFileAtomically(FFolder / "no" / "such" / "x.lng", std::span<const uint8_t>(), &error));
  EXPECT_NE(error.find("x.lng"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace navo
