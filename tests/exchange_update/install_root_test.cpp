// Installing per user: a new version is staged beside the current one and "current" is
// switched by one rename, the previous version staying as it was; every refusal and
// failure leaves the root byte for byte as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "../support/scratch_folder.h"
#include "../support/unprivileged.h"
#include "exchange/update/install_root.h"
#include "exchange/update/restart.h"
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
  // The link is written relative to the root, in the same form the tests later expect from an
  // install, "versions/201".
  const fs::path root = Folder.Path() / "program";
  WriteFile(root / "versions/100/bin/modeller", "old program");
  WriteFile(root / "versions/100/data/keep.txt", "kept");
  fs::create_directory_symlink("versions/100", root / "current");
  return root;
}

std::unique_ptr<TNavoUpdatePackage> Package(const std::vector<TPackageFile>& Files,
                                            const std::vector<std::string>& Lines = {}) {
  // The package is written to bytes and loaded again, so the tests install something that has
  // passed the package's own reading checks.
  TNavoFileBuffer buffer;
  test::WritePackage(buffer, Files, {}, Lines);
  auto package = std::make_unique<TNavoUpdatePackage>();
  // A helper that returns a value cannot use ASSERT, so a refused package is thrown with its
  // reason and fails the test there.
  if (!package->LoadBinary(buffer)) throw std::runtime_error(package->Refusal());
  return package;
}

// Gives the scratch folder's tree to "nobody", whom RunUnprivileged runs as.
void GiveToNobody(const fs::path& Folder) {
  // lchown changes a link itself and not what it points to, so "current" gets the new owner too.
  // The iterator does not list the starting folder, which is why that one follows separately.
  // Changing owners needs root's rights.
  for (const auto& entry : fs::recursive_directory_iterator(Folder))
    ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown(Folder.c_str(), 65534, 65534), 0);
}

TEST(InstallRoot, NewVersionIsStagedAndSwitchedToWithThePreviousOneKept) {
  test::ScratchFolder folder("navo_install");
  const fs::path root = MakeRoot(folder);
  const auto oldVersion = test::TreeSnapshot(root / "versions/100");
  // Both packages contain bin/modeller with different text and dates. They are installed in the
  // order given, so the second one's file has to be the one that remains.
  const auto first = Package({{"bin/modeller", "new program", 45000.25}, {"lib/a.so", "library"}}, {"Faster"});
  const auto second = Package({{"share/empty.txt", ""}, {"bin/modeller", "newer program", 45001.5}});
  TNavoInstallRoot installRoot(root);
  ASSERT_EQ(installRoot.CurrentBuild(), 100);
  TNavoUpdateOwner owner;
  // Both packages go into one new version, 201, in a single call; there is no version in between
  // for the first of them.
  ASSERT_TRUE(installRoot.Install({first.get(), second.get()}, 201, owner)) << owner.Log().back();

  EXPECT_EQ(installRoot.CurrentBuild(), 201);
  EXPECT_EQ(fs::read_symlink(root / "current"), "versions/201");
  // The new version is put together from three sources: this file from the second package,
  // lib/a.so from the first, and data/keep.txt from version 100, which neither package mentions.
  EXPECT_EQ(ReadFile(root / "current/bin/modeller"), "newer program");
  EXPECT_EQ(ReadFile(root / "current/lib/a.so"), "library");
  EXPECT_EQ(ReadFile(root / "current/data/keep.txt"), "kept");
  // A file without contents must still be created, so both its existence and its size are checked.
  EXPECT_TRUE(fs::is_regular_file(root / "current/share/empty.txt"));
  EXPECT_EQ(fs::file_size(root / "current/share/empty.txt"), 0u);
  // The version is built under this name and renamed when complete, so nothing may be left there
  // after a success.
  EXPECT_FALSE(fs::exists(root / "versions/201.partial"));
  EXPECT_EQ(test::TreeSnapshot(root / "versions/100"), oldVersion);  // kept for going back
  // The files carry their recorded dates (local time, whole seconds).
  EXPECT_NEAR(FileTimeToDateTime(fs::last_write_time(root / "current/bin/modeller")), 45001.5, 1.0 / 86400);
  // No date was given for this file above, so 45000.5 is the one the package helper fills in.
  // Dates are in days, which makes the tolerance of 1 / 86400 one second.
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
  // The folder "fresh" does not exist yet, so the install has to create the root, the version
  // folder and the link by itself.
  TNavoInstallRoot installRoot(folder.Path() / "fresh");
  TNavoUpdateOwner owner;
  ASSERT_TRUE(installRoot.Install({package.get()}, 5, owner));
  EXPECT_EQ(ReadFile(folder.Path() / "fresh/current/bin/modeller"), "program");
}

// Plants something in the root, then installs one package as Build and expects Code.
struct TRefusal {
  const char* What;
  // Runs on a fresh root before the snapshot is taken, so whatever it plants belongs to the state
  // that must be kept. Outside is a folder next to the root that links can point to.
  std::function<void(const fs::path& Root, const fs::path& Outside)> Plant;
  std::vector<TPackageFile> Files;
  int32_t Build;
  TNavoUpdateErrorCode Code;
};

TEST(InstallRoot, RefusalsAndFailuresLeaveTheRootByteIdentical) {
  const auto nothing = [](const fs::path&, const fs::path&) {};
  // The current build is 100 and a new one must be greater, so 100 and 99 are refused as packages.
  // The other cases use 200 and fail while installing. In several of them bin/modeller comes first
  // and could be written without trouble, so a failure after some work is covered as well.
  const std::vector<TRefusal> cases = {
      {"equal build", nothing, {{"bin/modeller", "x"}}, 100, ecInvalidPackage},
      {"lower build", nothing, {{"bin/modeller", "x"}}, 99, ecInvalidPackage},
      {"symlink planted at the target",
       [](const fs::path& Root, const fs::path& Outside) {
         // The package also holds bin/tool, which in the current version is a link to a file
         // outside the root. Writing through the link would change the victim, so the install must
         // refuse.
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
    // The snapshot covers the whole scratch folder and not just the root, so a write to the victim
    // through a planted link would show up too.
    const auto before = test::TreeSnapshot(folder.Path());
    const auto package = Package(c.Files);
    TNavoUpdateOwner owner;
    EXPECT_FALSE(TNavoInstallRoot(root).Install({package.get()}, c.Build, owner)) << c.What;
    EXPECT_EQ(owner.ErrorCode(), c.Code) << c.What;
    EXPECT_FALSE(owner.Log().empty()) << c.What;
    EXPECT_EQ(test::TreeSnapshot(folder.Path()), before) << c.What;
    // Read through a new object, so the answer comes from the folders on disk and not from
    // anything the failed install kept.
    EXPECT_EQ(TNavoInstallRoot(root).CurrentBuild(), 100) << c.What;
  }
}

TEST(InstallRoot, AReadOnlyFolderMidwayRollsTheStagingBack) {
  test::ScratchFolder folder("navo_install");
  const fs::path root = MakeRoot(folder);
  // The current version's data folder may be read and entered but not written. Its rights are
  // carried into the staged version, so adding data/new.txt fails there.
  fs::permissions(root / "versions/100/data", fs::perms::owner_read | fs::perms::owner_exec);
  GiveToNobody(folder.Path());  // the child that gives up root's rights must own the tree
  const auto before = test::TreeSnapshot(folder.Path());
  // The file that can be written is listed first, so the staging folder already has new contents
  // when the second one fails.
  const auto package = Package({{"bin/modeller", "written first"}, {"data/new.txt", "cannot be written"}});
  // Root is not held back by permission bits, so the install runs in a child without root's
  // rights. A failed check in the child would not reach this process, so the outcome comes back as
  // a number: 0 as expected, 1 installed after all, 2 wrong error code, 3 staging folder left
  // behind.
  const int result = test::RunUnprivileged([&] {
    TNavoUpdateOwner owner;
    if (TNavoInstallRoot(root).Install({package.get()}, 200, owner)) return 1;
    if (owner.ErrorCode() != ecErrorDuringInstall) return 2;
    return fs::exists(root / "versions/200.partial") ? 3 : 0;
  });
  // Checked apart from the result, so that a machine where the child cannot give up its rights is
  // not mistaken for a failing install.
  ASSERT_NE(result, test::kCannotDropPrivileges);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(test::TreeSnapshot(folder.Path()), before);
}

TEST(InstallRoot, AVersionNeverMadeCurrentIsMadeAgain) {
  // Stopped between making versions/200 and switching "current" to it.
  test::ScratchFolder folder("navo_install");
  const fs::path root = MakeRoot(folder);
  // The folder for 200 exists while "current" still links to 100. The build is compared with the
  // current one, so 200 is allowed, and the leftover has to be replaced. It has no data folder, so
  // finding keep.txt afterwards shows that the version was made anew from 100.
  WriteFile(root / "versions/200/bin/modeller", "half an update");
  const auto package = Package({{"bin/modeller", "program 200"}});
  TNavoUpdateOwner owner;
  ASSERT_TRUE(TNavoInstallRoot(root).Install({package.get()}, 200, owner)) << owner.Log().back();
  EXPECT_EQ(TNavoInstallRoot(root).CurrentBuild(), 200);
  EXPECT_EQ(ReadFile(root / "current/bin/modeller"), "program 200");
  EXPECT_EQ(ReadFile(root / "current/data/keep.txt"), "kept");
}

TEST(InstallRoot, AFlushThatFailsAfterTheVersionIsMadeLeavesNothingAndARetryCompletes) {
  // versions/ that may be written and entered but not read: the version is renamed into
  // place, then flushing versions/ fails.
  test::ScratchFolder folder("navo_install");
  const fs::path root = MakeRoot(folder);
  GiveToNobody(folder.Path());
  // Write and enter rights are enough to create and rename inside versions/, but opening the
  // folder itself for the flush needs the right to read.
  fs::permissions(root / "versions", fs::perms::owner_write | fs::perms::owner_exec);
  const auto before = test::TreeSnapshot(folder.Path());
  const auto package = Package({{"bin/modeller", "program 200"}});
  const int result = test::RunUnprivileged([&] {
    TNavoUpdateOwner owner;
    if (TNavoInstallRoot(root).Install({package.get()}, 200, owner)) return 1;
    return owner.ErrorCode() == ecErrorDuringInstall ? 0 : 2;
  });
  ASSERT_NE(result, test::kCannotDropPrivileges);
  EXPECT_EQ(result, 0);
  // versions/200 was already in place under its final name when the flush failed, so the install
  // has to remove it again and not just the staging folder.
  EXPECT_EQ(test::TreeSnapshot(folder.Path()), before);
  // With the folder readable again the same build goes through in this process, so the failed
  // attempt left nothing that stands in the way.
  fs::permissions(root / "versions", fs::perms::owner_all);
  TNavoUpdateOwner owner;
  ASSERT_TRUE(TNavoInstallRoot(root).Install({package.get()}, 200, owner)) << owner.Log().back();
  EXPECT_EQ(ReadFile(root / "current/bin/modeller"), "program 200");
}

TEST(InstallRoot, AFlushThatFailsAfterTheSwitchKeepsTheInstall) {
  // A root that may be written and entered but not read: "current" is switched, then
  // flushing the root fails. The new version stands and the failure is logged.
  test::ScratchFolder folder("navo_install");
  const fs::path root = MakeRoot(folder);
  GiveToNobody(folder.Path());
  // Just the root loses its read right; versions/ stays readable, so its flush succeeds and the
  // failure comes after the switch.
  fs::permissions(root, fs::perms::owner_write | fs::perms::owner_exec);
  const auto package = Package({{"bin/modeller", "program 200"}});
  // Here the install must report success: 1 stands for a failed install, 2 for an error code in
  // spite of success, and 3 for a log without the line that says the update is installed.
  const int result = test::RunUnprivileged([&] {
    TNavoUpdateOwner owner;
    if (!TNavoInstallRoot(root).Install({package.get()}, 200, owner)) return 1;
    if (owner.ErrorCode() != ecNoError) return 2;
    for (const std::string& line : owner.Log())
      if (line.find("the update is installed") != std::string::npos) return 0;
    return 3;
  });
  // Given back before the first ASSERT, which may leave the test, so that the checks and the
  // removal of the scratch folder can read the root again.
  fs::permissions(root, fs::perms::owner_all);
  ASSERT_NE(result, test::kCannotDropPrivileges);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(TNavoInstallRoot(root).CurrentBuild(), 200);
  EXPECT_EQ(ReadFile(root / "current/bin/modeller"), "program 200");
  EXPECT_EQ(ReadFile(root / "versions/100/bin/modeller"), "old program");  // kept for going back
}

TEST(InstallRoot, RunnableFilesStayRunnableAndNoneRunsWithAnothersRights) {
  test::ScratchFolder folder("navo_install");
  const fs::path root = MakeRoot(folder);
  WriteFile(root / "versions/100/bin/tool", "old tool");
  fs::permissions(root / "versions/100/bin/modeller", fs::perms(0755));
  // The leading 4 is the set-user-id bit, with which a program runs with the rights of its owner.
  // The new tool must take over the right to run but not this bit.
  fs::permissions(root / "versions/100/bin/tool", fs::perms(04755));
  // Files are runnable for different reasons: bin/tool is plain text but replaces a runnable file,
  // and bin/new-script is new but starts with "#!". A "#" alone, as in share/new.txt, is not
  // enough. The literal after \x7F is split because E and F would otherwise be read as further hex
  // digits.
  const auto package = Package({{"bin/modeller", "\x7F" "ELF new program"},
                                {"bin/tool", "new tool"},
                                {"data/keep.txt", "text"},
                                {"bin/new-script", "#!/bin/sh\n"},
                                {"share/new.txt", "#not a script"}});
  TNavoUpdateOwner owner;
  ASSERT_TRUE(TNavoInstallRoot(root).Install({package.get()}, 200, owner)) << owner.Log().back();
  // status follows links, so the path through "current" gives the mode of the file in the new
  // version.
  const auto mode = [&](const char* Name) { return static_cast<int>(fs::status(root / "current" / Name).permissions()); };
  EXPECT_EQ(mode("bin/modeller"), 0755);
  EXPECT_EQ(mode("bin/tool"), 0755);  // runnable, without set-user-id
  EXPECT_EQ(mode("data/keep.txt"), 0644);
  EXPECT_EQ(mode("bin/new-script"), 0755);
  EXPECT_EQ(mode("share/new.txt"), 0644);
}

TEST(InstallRoot, TheRestartStartsTheUpdatedProgram) {
  test::ScratchFolder folder("navo_install");
  const fs::path root = MakeRoot(folder);
  const fs::path marker = folder.Path() / "started";
  // The old program is runnable; the update replaces it with a script that leaves a mark.
  fs::permissions(root / "versions/100/bin/modeller", fs::perms(0755));
  // The old program would end with status 3 and leave no mark, so starting it by mistake is seen
  // in both checks at the end.
  WriteFile(root / "versions/100/modeller", "#!/bin/sh\nexit 3\n");
  fs::permissions(root / "versions/100/modeller", fs::perms(0755));
  // The quotes around the path keep the shell from splitting it if the scratch folder's name
  // contains a space.
  const auto package = Package({{"modeller", "#!/bin/sh\necho updated > '" + marker.string() + "'\n"}});
  TNavoUpdateOwner owner;
  ASSERT_TRUE(TNavoInstallRoot(root).Install({package.get()}, 200, owner)) << owner.Log().back();
  ASSERT_TRUE(StartInstalledProgram(root, "modeller"));
  int status = 0;
  // No process number is at hand, so this waits for any child of the test. The started program
  // must be a direct child and the only one, and waiting also ensures that the mark is written
  // before it is read.
  ASSERT_GT(::waitpid(-1, &status, 0), 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(marker), "updated\n");
}

TEST(InstallRoot, OnlyAVersionFolderLinkedByCurrentMakesARoot) {
  test::ScratchFolder folder("navo_install");
  const fs::path root = MakeRoot(folder);
  // The path goes through the link and ends in versions/100, so it counts as held just like the
  // version folder named directly.
  EXPECT_TRUE(TNavoInstallRoot(root).Holds(root / "current/bin"));
  EXPECT_TRUE(TNavoInstallRoot(root).Holds(root / "versions/100"));
  EXPECT_FALSE(TNavoInstallRoot(root).Holds(folder.Path()));
  // The folder that contains the versions is not itself inside the current one.
  EXPECT_FALSE(TNavoInstallRoot(root).Holds(root / "versions"));
  // remove takes away the link and leaves versions/100 alone. The new link leads to an existing
  // folder outside versions/, which must not be taken for a build; a folder without any "current"
  // gives no build either.
  fs::remove(root / "current");
  fs::create_directory_symlink("/usr", root / "current");
  EXPECT_FALSE(TNavoInstallRoot(root).CurrentBuild());
  EXPECT_FALSE(TNavoInstallRoot(folder.Path()).CurrentBuild());
}

}  // namespace
}  // namespace navo
