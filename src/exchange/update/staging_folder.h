// The next version of the program, made beside the installed ones without touching them:
// versions/<build>.partial starts as hard links (or copies) of the current version, the
// package files are laid over it, and only a complete, flushed folder is renamed to
// versions/<build>. Nothing is ever written through a symbolic link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/value_types.h"

namespace navo {

// Raised for any step that fails; the text names the file.
class TNavoInstallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TNavoStagingFolder {
 public:
  // Makes Root/versions/<Build>.partial from Current (a version folder, or empty for a
  // first install). A stale staging folder of an earlier, interrupted attempt is removed;
  // anything else in its place (a link, a file) is refused, and so is an existing
  // versions/<Build>. Throws TNavoInstallError.
  TNavoStagingFolder(const std::filesystem::path& Root, int32_t Build, const std::filesystem::path& Current);
  // Removes the staging folder unless it was committed.
  ~TNavoStagingFolder();
  TNavoStagingFolder(const TNavoStagingFolder&) = delete;
  TNavoStagingFolder& operator=(const TNavoStagingFolder&) = delete;

  // Writes a new file at the relative Path (replacing what the copy of the current
  // version holds there, keeping its permissions but set-user-id and the like), flushed,
  // with Date as its times. A file new to the version is runnable when its bytes are a
  // program (an ELF image or a "#!" script).
  // Folders on the way are made. Refuses a path through or onto a link, or onto a folder.
  void WriteFile(const std::string& Path, std::span<const uint8_t> Bytes, TDateTime Date);
  // Flushes and renames the staging folder to versions/<Build>, then flushes versions/;
  // returns that folder. Once the rename is made the folder is the caller's to remove,
  // also when the flush that follows throws.
  std::filesystem::path Commit();
  const std::filesystem::path& Path() const { return FStaging; }

 private:
  int OpenParent(const std::string& Path, std::string& Leaf);

  std::filesystem::path FStaging;
  std::filesystem::path FFinal;
  int FStagingFd = -1;
  bool FCommitted = false;
};

// Flushes the folder Path (its entries: renames and new names) to disk.
void SyncFolder(const std::filesystem::path& Path);
// Removes Path and everything below it, also folders made read-only (the owner may always
// remove what it made); a link is removed, never followed. Failures are ignored: only
// space is lost.
void RemoveOwnTree(const std::filesystem::path& Path);

}  // namespace navo
