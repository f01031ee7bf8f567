// Installing per user: a new version is staged beside the current one and "current" is
// switched by one rename, the previous version staying as it was; every refusal and
// failure leaves the root byte for byte as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "../support/scratch_folder.h"
#include "../support/unprivileged.h"
#include "exchange/update/install_root.h"
#include "exchange/update/update_bytes.h"
#include "exchange/update/update_package.h"
#include "foundation/file_buffer.h"
#include "tree_snapshot.h"
#include "update_fixtures.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;
using test::TPackageFile;



// A root with version 100 (bin/modeller, data/keep.txt) that "current" links to.
fs::path MakeRoot(const test::ScratchFolder& Folder) {
  const fs::path root = Folder.Path() / "program";
  WriteFile(root / "versions/100/bin/modeller", "old program");
  WriteFile(root / "versions/100/data/keep.txt", "kept");
  fs::create_directory_symlink("versions/100", root / "current");
  return root;
}

std::unique_ptr<TNavoUpdatePackage> Package(const std::vector<TPackageFile>& Files,
                                            const std::vector<std::string>& Lines = {}) {
  TNavoFileBuffer buffer;
  test::WritePackage(buffer, Files, {}, Lines);
  auto package = std::make_unique<TNavoUpdatePackage>();
  if (!package->LoadBinary(buffer)) throw std::runtime_error(package->Refusal());
  return package;
}

TEST(InstallRoot, NewVersionIsStagedAndSwitchedToWithThePreviousOneKept) {
  test::ScratchFolder folder("navo_install");
  const fs::path root = MakeRoot(folder);
  const auto oldVersion = test::TreeSnapshot(root / "versions/100");
  const auto first = Package({{"bin/modeller", "new program", 45000.25}, {"lib/a.so", "library"}}, {"Faster"});
  const auto second = Package({{"share/empty.txt", ""}, {"bin/modeller", "newer program", 45001.5}});
  TNavoInstallRoot installRoot(root);
  ASSERT_EQ(installRoot.CurrentBuild(), 100);
  TNavoUpdateOwner owner;
  ASSERT_TRUE(installRoot.Install({first.get(), second.get()}, 201, owner)) << owner.Log().back();

  EXPECT_EQ(installRoot.CurrentBuild(), 201);
  EXPECT_EQ(fs::read_symlink(root / "current"), "versions/201");
  EXPECT_EQ(ReadFile(root / "current/bin/modeller"), "newer program");
  EXPECT_EQ(ReadFile(root / "current/lib/a.so"), "library");
  EXPECT_EQ(ReadFile(root / "current/data/keep.txt"), "kept");
  EXPECT_TRUE(fs::is_regular_file(root / "current/share/empty.txt"));
  EXPECT_EQ(fs::file_size(root / "current/share/empty.txt"), 0u);
  EXPECT_FALSE(fs::exists(root / "versions/201.partial"));
  EXPECT_EQ(test::TreeSnapshot(root / "versions/100"), oldVersion);  // kept for going back
  // The files carry their recorded dates (local time, whole seconds).
  EXPECT_NEAR(FileTimeToDateTime(fs::last_write_time(root / "current/bin/modeller")), 45001.5, 1.0 / 86400);
  EXPECT_NEAR(FileTimeToDateTime(fs::last_write_time(root / "current/lib/a.so")), 45000.5, 1.0 / 86400);
  EXPECT_TRUE(owner.ApplicationRestartNeeded());
  EXPECT_EQ(owner.ErrorCode(), ecNoError);
  EXPECT_EQ(owner.ChangeLog(), (std::vector<std::string>{"A package", "Faster", "", ""}));

  // A third version keeps 201 as the previous one and removes 100.
  const auto third = Package({{"bin/modeller", "third"}});
  ASSERT_TRUE(installRoot.Install({third.get()}, 300, owner));
  EXPECT_FALSE(fs::exists(root / "versions/100"));
  EXPECT_EQ(ReadFile(root / "versions/201/bin/modeller"), "newer program");
  EXPECT_EQ(ReadFile(root / "current/bin/modeller"), "third");
}

TEST(InstallRoot, AFirstInstallNeedsNoCurrentVersion) {
  test::ScratchFolder folder("navo_install");
  const auto package = Package({{"bin/modeller", "program"}});
  TNavoInstallRoot installRoot(folder.Path() / "fresh");
  TNavoUpdateOwner owner;
  ASSERT_TRUE(installRoot.Install({package.get()}, 5, owner));
  EXPECT_EQ(ReadFile(folder.Path() / "fresh/current/bin/modeller"), "program");
}

// Plants something in the root, then installs one package as Build and expects Code.
struct TRefusal {
  const char* What;
  std::function<void(const fs::path& Root, const fs::path& Outside)> Plant;
  std::vector<TPackageFile> Files;
  int32_t Build;
  TNavoUpdateErrorCode Code;
};

TEST(InstallRoot, RefusalsAndFailuresLeaveTheRootByteIdentical) {
  const auto nothing = [](const fs::path&, const fs::path&) {};
  const std::vector<TRefusal> cases = {
      {"equal build", nothing, {{"bin/modeller", "x"}}, 100, ecInvalidPackage},
      {"lower build", nothing, {{"bin/modeller", "x"}}, 99, ecInvalidPackage},
      {"symlink planted at the target",
       [](const fs::path& Root, const fs::path& Outside) {
         fs::create_symlink(Outside / "victim", Root / "versions/100/bin/tool");
       },
       {{"bin/modeller", "x"}, {"bin/tool", "overwritten"}}, 200, ecErrorDuringInstall},
      {"symlink planted as a folder",
       [](const fs::path& Root, const fs::path& Outside) { fs::create_directory_symlink(Outside, Root / "versions/100/lib"); },
       {{"lib/victim", "overwritten"}}, 200, ecErrorDuringInstall},
      {"a folder where a file goes", nothing, {{"bin/modeller", "x"}, {"data", "x"}}, 200, ecErrorDuringInstall},
      {"a link in place of the staging folder",
       [](const fs::path& Root, const fs::path& Outside) { fs::create_directory_symlink(Outside, Root / "versions/200.partial"); },
       {{"bin/modeller", "x"}}, 200, ecErrorDuringInstall},
  };
  for (const TRefusal& c : cases) {
    test::ScratchFolder folder("navo_install");
    const fs::path root = MakeRoot(folder);
    const fs::path outside = folder.Path() / "outside";
    WriteFile(outside / "victim", "victim");
    c.Plant(root, outside);
    const auto before = test::TreeSnapshot(folder.Path());
    const auto package = Package(c.Files);
    TNavoUpdateOwner owner;
    EXPECT_FALSE(TNavoInstallRoot(root).Install({package.get()}, c.Build, owner)) << c.What;
    EXPECT_EQ(owner.ErrorCode(), c.Code) << c.What;
    EXPECT_FALSE(owner.Log().empty()) << c.What;
    EXPECT_EQ(test::TreeSnapshot(folder.Path()), before) << c.What;
    EXPECT_EQ(TNavoInstallRoot(root).CurrentBuild(), 100) << c.What;
  }
}

TEST(InstallRoot, AReadOnlyFolderMidwayRollsTheStagingBack) {
  test::ScratchFolder folder("navo_install");
  const fs::path root = MakeRoot(folder);
  fs::permissions(root / "versions/100/data", fs::perms::owner_read | fs::perms::owner_exec);
  // The child that gives up root's rights must own the tree.
  for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
    ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown(folder.Path().c_str(), 65534, 65534), 0);
  const auto before = test::TreeSnapshot(folder.Path());
  const auto package = Package({{"bin/modeller", "written first"}, {"data/new.txt", "cannot be written"}});
  const int result = test::RunUnprivileged([&] {
    TNavoUpdateOwner owner;
    if (TNavoInstallRoot(root).Install({package.get()}, 200, owner)) return 1;
    if (owner.ErrorCode() != ecErrorDuringInstall) return 2;
    return fs::exists(root / "versions/200.partial") ? 3 : 0;
  });
  ASSERT_NE(result, test::kCannotDropPrivileges);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(test::TreeSnapshot(folder.Path()), before);
}

TEST(InstallRoot, OnlyAVersionFolderLinkedByCurrentMakesARoot) {
  test::ScratchFolder folder("navo_install");
  const fs::path root = MakeRoot(folder);
  EXPECT_TRUE(TNavoInstallRoot(root).Holds(root / "current/bin"));
  EXPECT_TRUE(TNavoInstallRoot(root).Holds(root / "versions/100"));
  EXPECT_FALSE(TNavoInstallRoot(root).Holds(folder.Path()));
  EXPECT_FALSE(TNavoInstallRoot(root).Holds(root / "versions"));
  fs::remove(root / "current");
  fs::create_directory_symlink("/usr", root / "current");
  EXPECT_FALSE(TNavoInstallRoot(root).CurrentBuild());
  EXPECT_FALSE(TNavoInstallRoot(folder.Path()).CurrentBuild());
}

}  // namespace
}  // namespace navo
