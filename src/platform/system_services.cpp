/*
 * Answers questions about the machine and the process by asking Linux directly: directory
 * listings, /proc, the environment, the password database, CPU affinity and uname. The functions
 * keep no state between calls and turn a failed query into a plain value such as "", true or 1
 * instead of raising. Folder names are passed around with a trailing "/", so a file name can be
 * appended directly.
 */
#include "platform/system_services.h"

#include <fcntl.h>
#include <sched.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/platform_texts.h"
#include "platform/ui.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// An empty folder becomes "/", the file system's root, so callers rule out an empty name before
// they come here.
std::string WithTrailingDelimiter(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// "*" matches any run of characters, "?" any one; ASCII letters match either case, as
// the suite's masks were written for a file system that ignores case.
bool MatchesMask(std::string_view name, std::string_view mask) {
  // Only the latest "*" is remembered. On a mismatch it takes one more character and matching
  // resumes just behind it. With "aXbXc" and "a*Xc" the star first takes nothing, fails at "b",
  // then grows to "Xb" and the rest fits.
  size_t n = 0, m = 0;
  size_t starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || FoldCase(mask[m]) == FoldCase(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // The name is used up here, so nothing but stars may be left in the mask: "abc" fits "abc*" but
  // not "abc?".
  return m == mask.size();
}

struct FolderEntries {
  std::vector<std::string> Files;
  std::vector<std::string> Folders;  // real folders only, never links to folders
};

// Returns bare names. A folder that cannot be opened gives empty lists, and an error on the way
// ends the listing with what was read so far.
FolderEntries ReadFolder(const std::string& folder) {
  FolderEntries entries;
  std::error_code error;
  fs::directory_iterator it(folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code statusError;
    // is_directory follows links, so a link to a folder gets in here and is dropped from both
    // lists. A link whose target is gone counts as a file.
    if (it->is_directory(statusError)) {
      if (!it->is_symlink(statusError)) entries.Folders.push_back(name);
      continue;
    }
    entries.Files.push_back(name);
  }
  // The system lists entries in no particular order; sorting by byte value makes results
  // repeatable, with "B" before "a".
  std::sort(entries.Files.begin(), entries.Files.end());
  std::sort(entries.Folders.begin(), entries.Folders.end());
  return entries;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // sysconf gives -1 when it knows no limit, hence the fallback size.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? size : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 even when the user has no entry, so found is tested too. pw_dir points
  // into buffer and is copied into the result before buffer goes away.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) return "";
  return found->pw_dir;
}

// The running program's file; empty when the system does not tell.
fs::path ExecutablePath() {
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe;
}

}  // namespace

void FindFiles(const std::string& Folder, const std::string& Mask, bool Recursive, std::vector<std::string>& List) {
  if (Folder.empty()) return;
  const std::string folder = WithTrailingDelimiter(Folder);
  // Taken literally, "*.*" would demand a dot and miss names such as "Makefile".
  const std::string mask = Mask == "*.*" ? "*" : Mask;
  const FolderEntries entries = ReadFolder(folder);
  for (const std::string& name : entries.Files)
    if (MatchesMask(name, mask)) List.push_back(folder + name);
  if (!Recursive) return;
  // Subfolders come after the folder's own files, and each is finished, with its own subfolders,
  // before the next begins.
  for (const std::string& name : entries.Folders) {
    if (name.front() == '.') continue;
    FindFiles(folder + name, Mask, true, List);
  }
}

std::string ProgramFolder() {
  const fs::path exe = ExecutablePath();
  if (exe.empty()) return "";
  return WithTrailingDelimiter(exe.parent_path().string());
}

std::string ProgramName() {
  const fs::path exe = ExecutablePath();
  if (exe.empty()) return "";
  return exe.stem().string();
}

bool FolderReadOnly(const std::string& Folder) {
  if (Folder.empty()) return true;
  // A name of our own, created exclusively, so that a file of the user's that happens
  // to carry the probe's name is never truncated or deleted.
  const std::string probe = WithTrailingDelimiter(Folder) + ".navo-write-test-" + std::to_string(getpid()) + ".tmp";
  // A real creation also notices a read-only mount, which permission bits would not show. Any
  // failure to create counts as read-only.
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  close(fd);
  unlink(probe.c_str());
  return false;
}

bool ProgramFolderReadOnly() { return FolderReadOnly(ProgramFolder()); }

bool RunElevated(void* /*Window*/, const std::string& FileName, const std::string& Parameters) {
  std::string command = "\"" + FileName + "\"";
  if (!Parameters.empty()) command += " " + Parameters;
  MessageDialogRequest request;
  request.Msg = PlatformText(kRunElevatedUnavailable) + "\n\n" + command;
  request.DlgType = mtWarning;
  request.Buttons = ButtonSet({mbOK});
  Ui().MessageDialog(request);
  return false;
}

int32_t ProcessorCount() {
  // hardware_concurrency may return 0 when the number is unknown.
  const unsigned count = std::thread::hardware_concurrency();
  return count > 0 ? static_cast<int32_t>(std::min<unsigned>(count, INT32_MAX)) : 1;
}

int32_t UsableProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The call fails, for one, when the kernel's CPU mask is larger than cpu_set_t; the full count
  // is used then.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return ProcessorCount();
  const int count = CPU_COUNT(&set);
  return count > 0 ? count : ProcessorCount();
}

std::string LocalAppDataFolder() {
  // Relative values of XDG_DATA_HOME are invalid and ignored, as the XDG rules say.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return WithTrailingDelimiter(data);
  // A home of "/home/user" gives "/home/user/.local/share/". The folder is neither checked nor
  // created.
  const std::string home = HomeFolder();
  if (home.empty()) return "";
  return WithTrailingDelimiter(WithTrailingDelimiter(home) + ".local/share");
}

int32_t WindowsVersionCode(TWindowsFamily Family, uint32_t Major, uint32_t Minor, std::string_view ServiceText) {
  switch (Family) {
    case TWindowsFamily::wfWindows9x:
      if (Major != 4) return kWindowsVersionOther;
      if (Minor == 0) return 1;
      // The size test comes first because the service text may be shorter than two characters.
      if (Minor == 10) return ServiceText.size() >= 2 && ServiceText[1] == 'A' ? 3 : 2;
      if (Minor == 90) return 5;
      return kWindowsVersionOther;
    case TWindowsFamily::wfNT:
      if (Major <= 4) return 4;
      if (Major == 5 && Minor == 0) return 6;
      if (Major == 5 && Minor == 1) return 7;
      if (Major == 6) return 8;
      // Reached for 5.2 and for major versions from 7 up, so 10.0 has no code of its own.
      return kWindowsVersionOther;
    case TWindowsFamily::wfOther:
      break;
  }
  return kWindowsVersionOther;
}

int32_t WindowsVersion() { return WindowsVersionCode(TWindowsFamily::wfOther, 0, 0, ""); }

std::string SystemName() {
  utsname name{};
  if (uname(&name) != 0) return "";
  return std::string(name.sysname) + " " + name.release;
}

std::string LocalTimeText(const char* Format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[64];
  std::strftime(date, sizeof date, Format, &local);
  return date;
}

// "%x" follows the process's C locale, which stays "C" (month/day/year) until the program calls
// setlocale.
std::string ShortDateText() { return LocalTimeText("%x"); }

}  // namespace navo
