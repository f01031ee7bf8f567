#include "exchange/update/staging_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "exchange/update/package_rules.h"
#include "exchange/update/update_bytes.h"
#include "foundation/user_string_format.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

class TStagingFd {
 public:
  explicit TStagingFd(int Fd = -1) : FFd(Fd) {}
  ~TStagingFd() {
    if (FFd >= 0) ::close(FFd);
  }
  TStagingFd(const TStagingFd&) = delete;
  TStagingFd& operator=(const TStagingFd&) = delete;
  int Get() const { return FFd; }
  int Release() { return std::exchange(FFd, -1); }
  void Reset(int Fd) {
    if (FFd >= 0) ::close(FFd);
    FFd = Fd;
  }

 private:
  int FFd;
};

// What is a user string that places the path as %1 and the system's reason as %2.
[[noreturn]] void Fail(int32_t What, const fs::path& Path) {
  const std::string why = std::strerror(errno);
  throw TNavoInstallError(FormatUserString(What, {Path.string(), why}));
}

// User strings of the failures, each with the path and the system's reason.
constexpr int32_t kCannotMakeFolder = 5254, kCannotFlushFolder = 5256;

// Copies a regular file from the copy of the current version; used where a hard link
// cannot be made (another file system).
void CopyFile(const fs::path& From, const fs::path& To) {
  std::error_code error;
  if (!fs::copy_file(From, To, fs::copy_options::none, error))
    throw TNavoInstallError(FormatUserString(5252, {From.string(), error.message()}));
}

// Fills the staging folder Staging with links or copies of everything in Current; the
// folders get their permissions once they are filled.
void CopyTree(const fs::path& Current, const fs::path& Staging) {
  std::error_code error;
  std::vector<std::pair<fs::path, fs::perms>> folders;
  for (auto it = fs::recursive_directory_iterator(Current, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path target = Staging / it->path().lexically_relative(Current);
    const fs::file_status status = it->symlink_status();
    if (fs::is_symlink(status)) {
      std::error_code linkError;
      fs::copy_symlink(it->path(), target, linkError);
      if (linkError) throw TNavoInstallError(FormatUserString(5253, {it->path().string(), linkError.message()}));
    } else if (fs::is_directory(status)) {
      if (::mkdir(target.c_str(), 0755) != 0) Fail(kCannotMakeFolder, target);
      folders.emplace_back(target, status.permissions());
    } else if (fs::is_regular_file(status)) {
      if (::link(it->path().c_str(), target.c_str()) != 0) CopyFile(it->path(), target);
    }
  }
  if (error) throw TNavoInstallError(FormatUserString(5255, {Current.string(), error.message()}));
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) fs::permissions(it->first, it->second, error);
}

// A program the system can start: an ELF image or a script with its interpreter line.
bool IsProgramImage(std::span<const uint8_t> Bytes) {
  static constexpr uint8_t kElf[] = {0x7F, 'E', 'L', 'F'};
  if (Bytes.size() >= 4 && std::equal(kElf, kElf + 4, Bytes.begin())) return true;
  return Bytes.size() >= 2 && Bytes[0] == '#' && Bytes[1] == '!';
}

}  // namespace

void SyncFolder(const fs::path& Path) {
  TStagingFd fd(::open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) Fail(kCannotFlushFolder, Path);
}

TNavoStagingFolder::TNavoStagingFolder(const fs::path& Root, int32_t Build, const fs::path& Current)
    : FStaging(Root / "versions" / (std::to_string(Build) + ".partial")),
      FFinal(Root / "versions" / std::to_string(Build)) {
  std::error_code error;
  const fs::file_status old = fs::symlink_status(FStaging, error);
  if (fs::exists(old)) {
    if (!fs::is_directory(old)) throw TNavoInstallError(FormatUserString(5257, {FStaging.string()}));
    fs::remove_all(FStaging, error);  // an earlier attempt that was interrupted
  }
  if (fs::exists(fs::symlink_status(FFinal, error)))
    throw TNavoInstallError(FormatUserString(5258, {std::to_string(Build)}));
  if (::mkdir(FStaging.c_str(), 0755) != 0) Fail(kCannotMakeFolder, FStaging);
  FStagingFd = ::open(FStaging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (FStagingFd < 0) {
    fs::remove_all(FStaging, error);
    Fail(5259, FStaging);
  }
  try {
    if (!Current.empty()) CopyTree(Current, FStaging);
  } catch (...) {
    ::close(FStagingFd);
    fs::remove_all(FStaging, error);
    throw;
  }
}

void RemoveOwnTree(const fs::path& Path) {
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(Path, error))) {
    fs::remove(Path, error);
    return;
  }
  for (auto it = fs::recursive_directory_iterator(Path, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error))
    if (it->is_directory() && !it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  fs::permissions(Path, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(Path, error);
}

TNavoStagingFolder::~TNavoStagingFolder() {
  if (FStagingFd >= 0) ::close(FStagingFd);
  if (!FCommitted) RemoveOwnTree(FStaging);
}

// Opens the folder that holds Path inside the staging folder, making missing folders
// and refusing any component that is a link; Leaf gets the last component.
int TNavoStagingFolder::OpenParent(const std::string& Path, std::string& Leaf) {
  if (!IsSafePackagePath(Path)) throw TNavoInstallError(FormatUserString(5260, {Path}));
  TStagingFd folder(::dup(FStagingFd));
  size_t start = 0;
  for (size_t slash = Path.find('/'); slash != std::string::npos; slash = Path.find('/', start)) {
    const std::string part = Path.substr(start, slash - start);
    if (::mkdirat(folder.Get(), part.c_str(), 0755) != 0 && errno != EEXIST)
      Fail(kCannotMakeFolder, FStaging / Path.substr(0, slash));
    TStagingFd next(::openat(folder.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.Get() < 0) Fail(5261, FStaging / Path.substr(0, slash));
    folder.Reset(next.Release());
    start = slash + 1;
  }
  Leaf = Path.substr(start);
  return folder.Release();
}

void TNavoStagingFolder::WriteFile(const std::string& Path, std::span<const uint8_t> Bytes, TDateTime Date) {
  std::string leaf;
  TStagingFd folder(OpenParent(Path, leaf));
  const fs::path full = FStaging / Path;
  mode_t mode = IsProgramImage(Bytes) ? 0755 : 0644;
  struct stat old {};
  if (::fstatat(folder.Get(), leaf.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(old.st_mode)) throw TNavoInstallError(FormatUserString(5262, {full.string()}));
    if (!S_ISREG(old.st_mode)) throw TNavoInstallError(FormatUserString(5263, {full.string()}));
    // A runnable file stays runnable; a downloaded file never runs with another's rights.
    mode = old.st_mode & 0777;
    // The copy is a link to the current version's file: it goes, the original stays.
    if (::unlinkat(folder.Get(), leaf.c_str(), 0) != 0) Fail(5264, full);
  }
  TStagingFd file(::openat(folder.Get(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (file.Get() < 0) Fail(5265, full);
  if (::fchmod(file.Get(), mode) != 0) Fail(5266, full);  // whatever the umask
  size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t written = ::write(file.Get(), Bytes.data() + done, Bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) Fail(5267, full);
    done += static_cast<size_t>(written);
  }
  if (::fsync(file.Get()) != 0 || ::fsync(folder.Get()) != 0) Fail(5268, full);
  const auto since = std::chrono::file_clock::to_sys(DateTimeToFileTime(Date)).time_since_epoch();
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  const struct timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
  ::futimens(file.Get(), times);  // a date that cannot be set is no reason to stop
}

void TNavoStagingFolder::Commit() {
  if (::fsync(FStagingFd) != 0) Fail(kCannotFlushFolder, FStaging);
  if (::rename(FStaging.c_str(), FFinal.c_str()) != 0) Fail(5269, FStaging);
  FCommitted = true;
  SyncFolder(FFinal.parent_path());
}

}  // namespace navo
