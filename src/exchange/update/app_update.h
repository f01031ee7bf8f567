// The online update engine: fetches the signed update list, chooses the packages that
// fit the running program, downloads and checks each against its signature and its list
// entry, and installs them as one new version of the per-user install root. It shows no
// dialog and may run its transfers on a worker thread: progress and abort are atomics.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/update/signature.h"
#include "exchange/update/update_list.h"
#include "exchange/update/update_owner.h"
#include "exchange/update/update_package.h"
#include "platform/http_client.h"

namespace navo {

// Size text of the update dialog: " b", " Kb", " Mb", " Gb" with 2 decimals, 64-bit.
std::string UpdateSizeText(int64_t Size);

class TNavoAppUpdate : public TNavoUpdateOwner {
 public:
  // Key is the maker's public key: the program's constant, or a test's own.
  TNavoAppUpdate(std::unique_ptr<THttpClient> Http, const TNavoPublicKey& Key);

  // Base address of the update server (HTTPS, ending in "/") and the list's file name.
  std::string UpdatePageURL;
  std::string UpdateFileURL;
  // Certificate authorities to trust besides the system's (tests give their own).
  std::string CaFile;
  // The per-user install root the program runs from; empty outside one, where updates
  // are only listed.
  std::filesystem::path InstallRoot;
  // Connection and stall limits of every transfer, in seconds.
  int32_t TimeoutSeconds = 30;
  // A transfer of at most Bytes may take TimeoutSeconds and one second for every
  // kSlowestBytesPerSecond bytes: a slow line finishes, a server that trickles does not hold
  // the program for ever.
  static constexpr int64_t kSlowestBytesPerSecond = 8192;
  int32_t TransferDeadlineSeconds(int64_t Bytes) const;

  void Clear();
  void Initialize();
  // Quiet, module code, build and network flag of the running program; fetches the list.
  // True when the list was read (packages may or may not have been chosen).
  bool CheckForUpdates(bool Quiet, int32_t ModuleCode, int32_t CurrentBuild, bool Network);
  bool GetUpDateList();
  // Downloads, checks and installs the chosen packages. True when they were installed.
  bool InstallUpdates();
  std::string GetErrorStr() const { return UpdateErrorText(FErrorCode); }
  std::string ErrorStr() const { return GetErrorStr(); }
  // The log as the lines of an HTML page, every server text escaped.
  std::vector<std::string> LogHtml() const;

  THttpProgress& Progress() { return FProgress; }
  void SetAbortDownload() { FProgress.Abort.store(true); }
  bool AbortDownload() const { return FProgress.Abort.load(); }
  bool QuietInstall() const { return FQuietInstall; }
  int32_t NumberOfAvailableUpdates() const { return static_cast<int32_t>(FInstallPackages.size()); }
  const std::vector<TNavoPackageInfo>& InstallPackages() const { return FInstallPackages; }
  const TNavoUpdateList& UpdateList() const { return FUpdateList; }
  bool CanInstall() const { return !InstallRoot.empty(); }
  // The build the installed packages made current, once InstallUpdates succeeded.
  int32_t InstalledBuild() const { return FInstalledBuild; }
  int64_t TotalDownloadSize() const;

 private:
  // Fetches Name below the base address with its signature and checks it: the bytes
  // when all holds, else nothing (error code and log line set).
  std::optional<std::vector<uint8_t>> FetchSigned(const std::string& Name, int64_t MaxBytes, bool IsList);
  void ChoosePackages();
  std::unique_ptr<TNavoUpdatePackage> ReadPackage(const TNavoPackageInfo& Info, std::vector<uint8_t> Bytes);

  std::unique_ptr<THttpClient> FHttp;
  TNavoPublicKey FKey;
  TNavoUpdateList FUpdateList{this};
  THttpProgress FProgress;
  bool FQuietInstall = false;
  int32_t FAppModuleCode = 0;
  int32_t FAppBuild = 0;
  bool FAppNetwork = false;
  int32_t FInstalledBuild = 0;
  std::vector<TNavoPackageInfo> FInstallPackages;
};

}  // namespace navo
