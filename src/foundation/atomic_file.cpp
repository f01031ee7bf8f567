/*
 * Replaces a file in one step: the bytes go to a temporary file beside the target, which Commit
 * flushes and renames over it. A reader therefore sees the old contents or the new, not a part.
 * The first failure is kept, removes the temporary file and makes later calls return false; a
 * writer destroyed without a commit cleans up the same way.
 */
#include "foundation/atomic_file.h"
#include "foundation/user_string_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace navo {

namespace {

std::string Reason(int errorNumber) { return std::generic_category().message(errorNumber); }

// A name beside the target that no other save of this or another process uses.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target, int attempt) {
  // The process id separates processes and the counter separates saves within one: "a.txt" may
  // give ".a.txt.812.0.0.tmp".
  static std::atomic<uint32_t> counter{0};
  const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                           std::to_string(counter++) + "." + std::to_string(attempt) + ".tmp";
  // It must be in the target's folder, because a rename cannot cross file systems.
  return target.parent_path() / name;
}

// Saving through a symbolic link replaces the file it points to, not the link.
std::filesystem::path ResolveTarget(const std::filesystem::path& target) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(target, ec)) return target;
  // The weak form also resolves a link whose target does not exist yet.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
  return ec ? target : resolved;
}

// The rename is a change to the folder, so the folder needs its own sync to keep the new name
// through a crash.
void SyncFolder(const std::filesystem::path& folder) {
  const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);  // best effort: the rename is already done
  ::close(handle);
}

}  // namespace

TAtomicFileWriter::TAtomicFileWriter(const std::filesystem::path& target) : FTarget(ResolveTarget(target)) {
  if (FTarget.filename().empty()) {
    Fail(GetUserString(5901), EINVAL);
    return;
  }
  for (int attempt = 0; attempt < 100 && FHandle < 0; ++attempt) {
    FTemporary = TemporaryNameFor(FTarget, attempt);
    FHandle = ::open(FTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken is worth another attempt; other errors would repeat.
    if (FHandle < 0 && errno != EEXIST) break;
  }
  if (FHandle < 0) {
    // errno is saved before later calls can change it. The name is cleared so that Discard does
    // not unlink a file this writer did not create.
    const int error = errno;
    FTemporary.clear();
    Fail(GetUserString(5902), error);
    return;
  }
  // Keep the permissions of the file being replaced.
  struct stat existing {};
  if (::stat(FTarget.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    ::fchmod(FHandle, existing.st_mode & 07777);
  }
}

TAtomicFileWriter::~TAtomicFileWriter() {
  if (!FCommitted) Discard();
}

void TAtomicFileWriter::Fail(const std::string& what, int errorNumber) {
  // Later errors mostly follow from the first, so the first is the one reported.
  if (!FError.empty()) return;
  FError = FormatUserString(1281, {FTarget.string(), what, Reason(errorNumber)});
  Discard();
}

// Can run twice: the handle and the name are reset once released.
void TAtomicFileWriter::Discard() {
  if (FHandle >= 0) {
    ::close(FHandle);
    FHandle = -1;
  }
  if (!FTemporary.empty()) {
    ::unlink(FTemporary.c_str());
    FTemporary.clear();
  }
}

bool TAtomicFileWriter::Write(std::span<const uint8_t> bytes) {
  if (Failed() || FCommitted) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part: if 600 of 1000 bytes go out, the next round starts at 600 with
    // 400 left.
    const ssize_t written = ::write(FHandle, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A result of 0 sets no errno, so EIO stands in for it.
      Fail(GetUserString(5903), written < 0 ? errno : EIO);
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

bool TAtomicFileWriter::Write(std::string_view text) {
  return Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool TAtomicFileWriter::Commit() {
  if (Failed() || FCommitted) return false;
  // The contents must reach the disk before the rename; otherwise a crash could leave the new name
  // on incomplete data.
  if (::fsync(FHandle) != 0) {
    Fail(GetUserString(5904), errno);
    return false;
  }
  const int handle = FHandle;
  // Forgotten before the close, since Fail calls Discard, which would close the same descriptor
  // number a second time.
  FHandle = -1;
  if (::close(handle) != 0) {
    Fail(GetUserString(5905), errno);
    return false;
  }
  if (::rename(FTemporary.c_str(), FTarget.c_str()) != 0) {
    Fail(GetUserString(5906), errno);
    return false;
  }
  FTemporary.clear();
  FCommitted = true;
  SyncFolder(FTarget.parent_path());
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::initializer_list<std::span<const uint8_t>> pieces,
                         std::string* errorMessage) {
  TAtomicFileWriter writer(target);
  // The results can be ignored: after a failed write the later writes and Commit return false.
  for (std::span<const uint8_t> piece : pieces) writer.Write(piece);
  const bool saved = writer.Commit();
  if (errorMessage) *errorMessage = writer.ErrorMessage();
  return saved;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::string* errorMessage) {
  return WriteFileAtomically(target, {bytes}, errorMessage);
}

}  // namespace navo
