#include "exchange/update/install_root.h"

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "exchange/update/staging_folder.h"
#include "exchange/update/update_package.h"
#include "foundation/user_string_format.h"
#include "platform/system_services.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCurrentLink = "current";

// The build of a version folder's name: digits only, no leading zero.
std::optional<int32_t> VersionBuild(const std::string& Name) {
  int32_t build = 0;
  const char* end = Name.data() + Name.size();
  if (Name.empty() || Name[0] == '0') return std::nullopt;
  const auto [stop, error] = std::from_chars(Name.data(), end, build);
  if (error != std::errc() || stop != end) return std::nullopt;
  return build;
}

}  // namespace

fs::path TNavoInstallRoot::DefaultPath() {
  const std::string local = LocalAppDataFolder();
  return local.empty() ? fs::path() : fs::path(local) / "Vantrelia" / "program";
}

std::optional<int32_t> TNavoInstallRoot::CurrentBuild() const {
  std::error_code error;
  const fs::path link = FRoot / kCurrentLink;
  if (!fs::is_symlink(link, error)) return std::nullopt;
  const fs::path target = fs::read_symlink(link, error);
  if (error || target.parent_path() != "versions") return std::nullopt;
  const auto build = VersionBuild(target.filename().string());
  if (!build || !fs::is_directory(fs::symlink_status(VersionFolder(*build), error))) return std::nullopt;
  return build;
}

fs::path TNavoInstallRoot::VersionFolder(int32_t Build) const { return FRoot / "versions" / std::to_string(Build); }

bool TNavoInstallRoot::Holds(const fs::path& Folder) const {
  std::error_code error;
  const fs::path versions = fs::weakly_canonical(FRoot / "versions", error);
  const fs::path folder = fs::weakly_canonical(Folder, error);
  if (error) return false;
  const fs::path relative = folder.lexically_relative(versions);
  return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

void TNavoInstallRoot::SwitchCurrent(int32_t Build) const {
  const fs::path next = FRoot / "current.next";
  std::error_code error;
  if (fs::is_symlink(next, error)) fs::remove(next, error);  // left by an interrupted switch
  const std::string target = "versions/" + std::to_string(Build);
  if (::symlink(target.c_str(), next.c_str()) != 0)
    throw TNavoInstallError(FormatUserString(5235, {next.string(), std::strerror(errno)}));
  if (::rename(next.c_str(), (FRoot / kCurrentLink).c_str()) != 0) {
    const std::string why = std::strerror(errno);
    fs::remove(next, error);
    throw TNavoInstallError(FormatUserString(5236, {(FRoot / kCurrentLink).string(), why}));
  }
}

void TNavoInstallRoot::RemoveOldVersions(int32_t Keep, std::optional<int32_t> Previous) const {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(FRoot / "versions", error)) {
    const auto build = VersionBuild(entry.path().filename().string());
    if (!build || *build == Keep || (Previous && *build == *Previous) || *build > Keep) continue;
    if (entry.is_symlink(error) || !entry.is_directory(error)) continue;
    fs::remove_all(entry.path(), error);  // only space is lost when this fails
  }
}

bool TNavoInstallRoot::Install(const std::vector<TNavoUpdatePackage*>& Packages, int32_t Build,
                               TNavoUpdateOwner& Owner) const {
  const std::optional<int32_t> current = CurrentBuild();
  if (current && Build <= *current) {
    Owner.Refuse(ecInvalidPackage, FormatUserString(5237, {std::to_string(Build), std::to_string(*current)}));
    return false;
  }
  const fs::path next = VersionFolder(Build);
  try {
    std::error_code error;
    fs::create_directories(FRoot / "versions", error);
    // A version above the current one was never made current: an earlier attempt was
    // stopped between making it and switching to it. It is made again.
    RemoveOwnTree(next);
    TNavoStagingFolder staging(FRoot, Build, current ? VersionFolder(*current) : fs::path());
    for (TNavoUpdatePackage* package : Packages)
      if (!package->InstallUpdate(Owner, staging)) return false;  // staging goes with its owner
    staging.Commit();
    SwitchCurrent(Build);
  } catch (const TNavoInstallError& error) {
    RemoveOwnTree(next);  // "current" still names the old version
    Owner.Refuse(ecErrorDuringInstall, FormatUserString(5238, {error.what()}));
    return false;
  }
  // The switch is made: the new version runs from the next start whether or not the
  // folder's entry reaches the disk now, so a failed flush is only noted.
  try {
    SyncFolder(FRoot);
  } catch (const TNavoInstallError& error) {
    Owner.AddLog(FormatUserString(5239, {error.what()}));
  }
  RemoveOldVersions(Build, current);
  return true;
}

}  // namespace navo
