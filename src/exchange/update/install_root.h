// The per-user tree the program is installed and updated in: Root/versions/<build>/ holds
// each version and Root/current is a link to the one that runs. An update makes a new
// version beside the others and switches the link by one rename, so a failure at any
// step leaves the running version and the link as they were, and the previous version
// stays for going back. Nothing needs more rights than the user's own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "exchange/update/update_owner.h"

namespace navo {

class TNavoUpdatePackage;

class TNavoInstallRoot {
 public:
  explicit TNavoInstallRoot(std::filesystem::path Root) : FRoot(std::move(Root)) {}
  // The program's tree in the user's data folder ($XDG_DATA_HOME/Vantrelia/program).
  static std::filesystem::path DefaultPath();

  const std::filesystem::path& Path() const { return FRoot; }
  // The build "current" links to (versions/<digits>), or nothing when this is no
  // install root.
  std::optional<int32_t> CurrentBuild() const;
  std::filesystem::path VersionFolder(int32_t Build) const;
  // True when Folder (the running program's) is one of this root's versions.
  bool Holds(const std::filesystem::path& Folder) const;

  // Installs Packages, in order, as version Build over a copy of the current version and
  // switches "current" to it; versions older than the previous one are removed. A build
  // at or below the current one gives ecInvalidPackage; any failure removes what was
  // staged, leaves "current" alone and gives ecErrorDuringInstall. False on failure.
  bool Install(const std::vector<TNavoUpdatePackage*>& Packages, int32_t Build, TNavoUpdateOwner& Owner) const;

 private:
  void SwitchCurrent(int32_t Build) const;
  void RemoveOldVersions(int32_t Keep, std::optional<int32_t> Previous) const;

  std::filesystem::path FRoot;
};

}  // namespace navo
