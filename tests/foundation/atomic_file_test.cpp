#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/atomic_file.h"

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
    FFolder = fs::temp_directory_path() /
              ("navo_atomic_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FFolder);
    fs::create_directories(FFolder);
  }
  void TearDown() override { fs::remove_all(FFolder); }
  size_t Entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(FFolder), {})); }
  fs::path FFolder;
};

TEST_F(AtomicFile, WritesPiecesAndReplacesOnlyOnCommit) {
  const fs::path target = FFolder / "log.txt";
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
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadText(real), "new");
}

TEST_F(AtomicFile, FailureNamesTheFileAndTheReason) {
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(FFolder / "no" / "such" / "x.lng", std::span<const uint8_t>(), &error));
  EXPECT_NE(error.find("x.lng"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace navo
