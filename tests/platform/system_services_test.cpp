/*
 * Runs the system services on the real machine: processor counts, the program's folder, data
 * folders, file searches and the request for elevated rights. Files go into a scratch folder named
 * after the process, and changed environment variables return to their old state at the end of a
 * scope, so one test does not disturb the next. Messages go to a headless UI host that records
 * them. The Windows version codes are checked from a table, since their inputs are plain
 * arguments.
 */
#include "platform/system_services.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/platform_texts.h"
#include "platform/ui.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

// Missing parent folders are created first, so a nested path can be given directly; an existing
// file is overwritten.
void WriteFile(const fs::path& path, const std::string& content = "x") {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << content;
}

// Reads the raw stream buffer, so blanks and line ends are kept. A file that cannot be opened
// reads as empty.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A scratch folder of its own under the build tree, removed afterwards.
class ScratchFolder {
 public:
  // The process number keeps test programs that run side by side apart. Removing the folder first
  // clears what an earlier process with the same number may have left.
  explicit ScratchFolder(const std::string& name)
      : FPath(fs::path(NAVO_BINARY_DIR) / ("system_services_" + name + "_" + std::to_string(getpid()))) {
    fs::remove_all(FPath);
    fs::create_directories(FPath);
  }
  ~ScratchFolder() { fs::remove_all(FPath); }
  const fs::path& Path() const { return FPath; }
  std::string Str() const { return FPath.string(); }

 private:
  fs::path FPath;
};

// Sets or clears an environment variable for a scope.
class ScopedEnv {
 public:
  // The old value is copied before the change, because setenv may invalidate the pointer getenv
  // returned. A null value clears the variable.
  ScopedEnv(const char* name, const char* value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that was not set before is removed again, not left as an empty text.
  ~ScopedEnv() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* FName;
  std::optional<std::string> FOld;
};

TEST(SystemServices, ProcessorCount) {
  const unsigned reported = std::thread::hardware_concurrency();
  // The standard library may report 0 when it cannot tell the number; 1 is expected then.
  EXPECT_EQ(ProcessorCount(), reported > 0 ? static_cast<int32_t>(reported) : 1);
  EXPECT_GE(ProcessorCount(), 1);
}

// A thread kept to some of the processors counts only those.
TEST(SystemServices, UsableProcessorCountFollowsTheAffinity) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(UsableProcessorCount(), CPU_COUNT(&all));
  EXPECT_LE(UsableProcessorCount(), ProcessorCount());
  // Processor 0 may itself be outside the allowed set, so the first allowed one is looked up.
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  // The count is taken while pinned but checked only after the full set is restored, so later
  // tests on this thread keep all their processors.
  const int32_t pinned = UsableProcessorCount();
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(pinned, 1);
}

TEST(SystemServices, ProgramFolderIsTheExecutablesFolder) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  // The closing slash makes parent_path drop only the empty last part, so both sides name the same
  // folder.
  EXPECT_EQ(fs::path(folder).parent_path(), fs::canonical("/proc/self/exe").parent_path());
}

TEST(SystemServices, ProgramFolderWritableAndNothingLeftBehind) {
  // The test program lives in the build tree, which the build itself writes. Other
  // tests run beside this one in the same folder, so only probe files are compared.
  const fs::path folder = fs::path(ProgramFolder());
  // Called after the check below, so a probe file that the check left behind would be listed.
  auto probes = [&] {
    std::vector<fs::path> names;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.path().filename().string().starts_with(".navo-write-test-")) names.push_back(e.path());
    }
    return names;
  };
  EXPECT_FALSE(ProgramFolderReadOnly());
  EXPECT_TRUE(probes().empty());
}

TEST(SystemServices, FolderReadOnly) {
  ScratchFolder scratch("readonly");
  // A file of the user's with the classic probe name survives the probe.
  WriteFile(scratch.Path() / "dummy.txt", "keep me");
  EXPECT_FALSE(FolderReadOnly(scratch.Str()));
  EXPECT_FALSE(FolderReadOnly(scratch.Str() + "/"));
  EXPECT_EQ(ReadFile(scratch.Path() / "dummy.txt"), "keep me");
  // The user's file is the one entry left, so both probes cleaned up after themselves.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);

  // A folder that is missing or has no name counts as read-only. /proc refuses new files even to
  // root, so the test does not depend on who runs it.
  EXPECT_TRUE(FolderReadOnly((scratch.Path() / "missing").string()));
  EXPECT_TRUE(FolderReadOnly("/proc"));
  EXPECT_TRUE(FolderReadOnly(""));
}

// The result ends in exactly one slash, whether or not the variable had one. A relative
// XDG_DATA_HOME is passed over in favour of HOME.
TEST(SystemServices, LocalAppDataFolderFollowsXdg) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(LocalAppDataFolder(), "/srv/data/");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/data/");
    EXPECT_EQ(LocalAppDataFolder(), "/srv/data/");
  }
  {
    ScopedEnv home("HOME", "/home/sailor");
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(LocalAppDataFolder(), "/home/sailor/.local/share/");
  }
  {
    ScopedEnv home("HOME", "/home/sailor/");
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(LocalAppDataFolder(), "/home/sailor/.local/share/");
  }
  {
    // Without HOME the account's home folder stands in.
    ScopedEnv home("HOME", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    const std::string folder = LocalAppDataFolder();
    // The account's home depends on the machine, so an empty answer is accepted and otherwise only
    // the ending is checked.
    if (!folder.empty()) {
      EXPECT_TRUE(folder.ends_with("/.local/share/")) << folder;
    }
  }
}

// Builds a fresh tree for each test, with names that separate the rules: upper-case endings,
// hidden files and folders, a folder named like a text file, and a link.
class FindFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(Root() / "b.txt");
    WriteFile(Root() / "a.TXT");
    WriteFile(Root() / "c.dat");
    WriteFile(Root() / "noextension");
    WriteFile(Root() / ".g.txt");  // hidden files are files like any other
    WriteFile(Root() / "sub" / "d.txt");
    WriteFile(Root() / "sub" / "deeper" / "e.txt");
    WriteFile(Root() / "alpha" / "f.txt");
    WriteFile(Root() / ".hidden" / "h.txt");
    fs::create_directories(Root() / "empty.txt");  // a folder is never listed as a file
    // The link leads back to the root, so a search that followed it would list the same files
    // again below sub/loop.
    fs::create_directory_symlink(Root(), Root() / "sub" / "loop");
  }
  fs::path Root() const { return scratch.Path(); }
  std::string R(const std::string& relative) const { return Root().string() + "/" + relative; }

  ScratchFolder scratch{"find"};
};

TEST_F(FindFilesTest, MatchesMaskInOneFolder) {
  std::vector<std::string> list{"kept"};
  FindFiles(Root().string(), "*.txt", false, list);
  // Found files are added after what the list already holds, in sorted order. The mask ignores
  // case, so "a.TXT" matches, and the folder "empty.txt" is left out.
  EXPECT_EQ(list, (std::vector<std::string>{"kept", R(".g.txt"), R("a.TXT"), R("b.txt")}));

  std::vector<std::string> withDelimiter{"kept"};
  FindFiles(Root().string() + "/", "*.txt", false, withDelimiter);
  EXPECT_EQ(withDelimiter, list);

  list.clear();
  FindFiles(Root().string(), "?.dat", false, list);
  EXPECT_EQ(list, std::vector<std::string>{R("c.dat")});

  list.clear();
  FindFiles(Root().string(), "*.*", false, list);
  // "*.*" also matches a name without a dot, as it does on Windows.
  EXPECT_EQ(list, (std::vector<std::string>{R(".g.txt"), R("a.TXT"), R("b.txt"), R("c.dat"), R("noextension")}));
}

TEST_F(FindFilesTest, RecursiveListsFilesBeforeSubfoldersAndSkipsDotFoldersAndLinks) {
  std::vector<std::string> list;
  FindFiles(Root().string(), "*.txt", true, list);
  // A folder's own files come first, then its subfolders by name. The hidden file is listed but
  // nothing from the hidden folder.
  EXPECT_EQ(list, (std::vector<std::string>{R(".g.txt"), R("a.TXT"), R("b.txt"), R("alpha/f.txt"),
                                            R("sub/d.txt"), R("sub/deeper/e.txt")}));
}

TEST_F(FindFilesTest, MissingFolderGivesNothing) {
  std::vector<std::string> list;
  FindFiles(R("missing"), "*", true, list);
  // An empty folder name must not fall back to the current folder.
  FindFiles("", "*", true, list);
  EXPECT_TRUE(list.empty());
}

TEST(SystemServices, RunElevatedIsNotAvailableAndStartsNothing) {
  ScratchFolder scratch("elevated");
  // touch would create this file, so its absence afterwards proves that the program was not
  // started.
  const std::string marker = (scratch.Path() / "started").string();
  ScopedHeadlessUi ui;
  int window = 0;  // any owner handle is accepted and left alone
  EXPECT_FALSE(RunElevated(&window, "/usr/bin/touch", marker));
  EXPECT_FALSE(fs::exists(marker));
  ASSERT_EQ(ui->Shown.size(), 1u);
  EXPECT_EQ(ui->Shown[0].kind, ShownMessage::Kind::MessageDialog);
  EXPECT_EQ(ui->Shown[0].dialog.DlgType, mtWarning);
  // The message ends with the command line, the program in quotes and the parameters as given.
  EXPECT_EQ(ui->Shown[0].text, PlatformText(kRunElevatedUnavailable) + "\n\n\"/usr/bin/touch\" " + marker);
}

TEST(SystemServices, RunElevatedWithoutParametersNamesOnlyTheProgram) {
  ScopedHeadlessUi ui;
  EXPECT_FALSE(RunElevated(nullptr, "/opt/navo/setup", ""));
  ASSERT_EQ(ui->Shown.size(), 1u);
  // With no parameters there is no trailing blank after the quoted program.
  EXPECT_EQ(ui->Shown[0].text, PlatformText(kRunElevatedUnavailable) + "\n\n\"/opt/navo/setup\"");
}

TEST(SystemServices, SystemNameAndWindowsVersion) {
  EXPECT_EQ(WindowsVersion(), kWindowsVersionOther);
  EXPECT_EQ(kWindowsVersionOther, 0);
  utsname name{};
  ASSERT_EQ(uname(&name), 0);
  EXPECT_EQ(SystemName(), std::string(name.sysname) + " " + name.release);
}

// The service text counts only for 4.10, and only as exactly " A " with both blanks: that gives 3,
// while "A", " a " and " B " give 2. Versions the table does not know, such as NT 5.2 or 10.0,
// give 0, as does any version of the family wfOther listed here.
TEST(SystemServices, WindowsVersionCodes) {
  using enum TWindowsFamily;
  struct Case {
    TWindowsFamily family;
    uint32_t major, minor;
    const char* service;
    int32_t code;
  };
  const Case cases[] = {
      {wfWindows9x, 4, 0, "", 1},      {wfWindows9x, 4, 0, " A ", 1},   {wfWindows9x, 4, 10, " A ", 3},
      {wfWindows9x, 4, 10, "", 2},     {wfWindows9x, 4, 10, "A", 2},    {wfWindows9x, 4, 10, " a ", 2},
      {wfWindows9x, 4, 10, " B ", 2},  {wfWindows9x, 4, 90, "", 5},     {wfWindows9x, 4, 3, "", 0},
      {wfWindows9x, 5, 0, "", 0},      {wfNT, 3, 51, "", 4},            {wfNT, 4, 0, "Service Pack 6", 4},
      {wfNT, 5, 0, "", 6},             {wfNT, 5, 1, "Service Pack 3", 7}, {wfNT, 5, 2, "", 0},
      {wfNT, 6, 0, "", 8},             {wfNT, 6, 1, "", 8},             {wfNT, 6, 2, "", 8},
      {wfNT, 6, 3, "", 8},             {wfNT, 10, 0, "", 0},            {wfOther, 4, 0, "", 0},
      {wfOther, 6, 1, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowsVersionCode(c.family, c.major, c.minor, c.service), c.code)
        << static_cast<int>(c.family) << " " << c.major << "." << c.minor << " '" << c.service << "'";
  }
}

}  // namespace
}  // namespace navo
