/*
 * Runs one update session, from fetching the list to installing the packages chosen from it.
 * CheckForUpdates resets the state, records what the running program is and has GetUpDateList
 * fetch, verify and filter the list into FInstallPackages; InstallUpdates later works from that
 * selection. Both the list and the packages come through FetchSigned, so neither is parsed before
 * its signature was checked. FErrorCode is shared by all steps and InstallUpdates does not clear
 * it, so a failed session needs a new check before installing.
 */
#include "exchange/update/app_update.h"

#include <algorithm>
#include <limits>

#include "exchange/update/install_root.h"
#include "exchange/update/package_rules.h"
#include "exchange/update/update_bytes.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "platform/number_format.h"
#include "report/html_entities.h"

namespace navo {

namespace {

std::string SignatureName(const std::string& Name) { return Name + ".minisig"; }

// The platform's fixed notation, as the size texts always were: 2 decimals, precision 7.
std::string FixedTwo(double Value) { return FormatFixed(Value, 7, 2); }

// A failed transfer in words: the HTTP library's own, or ours where the client refused
// before the library was asked.
std::string HttpFailureText(const THttpResponse& Response) {
  if (!Response.Error.empty()) return Response.Error;
  if (Response.Result == hrNoClient) return GetUserString(5303);
  if (Response.Result == hrRefused) return GetUserString(5302);
  return {};
}

}  // namespace

// Steps are powers of 1024: 1023 stays in bytes, 1536 is one and a half Kb, 1048576 is the first
// value in Mb and 1073741824 the first in Gb.
std::string UpdateSizeText(int64_t Size) {
  if (Size < 1024) return std::to_string(Size) + " b";
  if (Size <= 1048575) return FixedTwo(static_cast<double>(Size) / 1024.0) + " Kb";
  if (Size > 1073741823) return FixedTwo(static_cast<double>(Size) / 1073741824.0) + " Gb";
  return FixedTwo(static_cast<double>(Size) / 1048576.0) + " Mb";
}

TNavoAppUpdate::TNavoAppUpdate(std::unique_ptr<THttpClient> Http, const TNavoPublicKey& Key)
    : FHttp(std::move(Http)), FKey(Key) {
  Clear();
}

void TNavoAppUpdate::Clear() {
  FUpdateList.Clear();
  ClearReport();
  FQuietInstall = false;
  Initialize();
}

// Leaves the list and the report alone, unlike Clear. It also takes back an abort, so
// SetAbortDownload counts only when called after it.
void TNavoAppUpdate::Initialize() {
  FChangeLog.clear();
  FNeedsApplicationRestart = false;
  FAppModuleCode = 0;
  FAppBuild = 0;
  FInstallPackages.clear();
  FInstalledBuild = 0;
  FErrorCode = ecNoError;
  FProgress.Abort.store(false);
}

int64_t TNavoAppUpdate::TotalDownloadSize() const {
  int64_t total = 0;
  for (const TNavoPackageInfo& info : FInstallPackages) total += info.SizeOnDisk;
  return total;
}

int32_t TNavoAppUpdate::TransferDeadlineSeconds(int64_t Bytes) const {
  // Rounds up to whole seconds: with TimeoutSeconds at 30, 0 or fewer bytes give 30, 1 byte gives
  // 31 and 8193 bytes give 32. The sum is capped before the cast, so a huge size cannot wrap to a
  // negative limit.
  const int64_t seconds = int64_t{TimeoutSeconds} + (std::max<int64_t>(Bytes, 0) + kSlowestBytesPerSecond - 1) / kSlowestBytesPerSecond;
  return static_cast<int32_t>(std::min<int64_t>(seconds, std::numeric_limits<int32_t>::max()));
}

std::optional<std::vector<uint8_t>> TNavoAppUpdate::FetchSigned(const std::string& Name, int64_t MaxBytes,
                                                                 bool IsList) {
  // Names hold only unreserved characters of URLs ([A-Za-z0-9._-]): they stand encoded.
  THttpRequest request;
  request.CaFile = CaFile;
  request.ConnectTimeoutSeconds = request.LowSpeedSeconds = TimeoutSeconds;
  const auto get = [&](const std::string& File, int64_t Max) {
    request.Url = UpdatePageURL + File;
    request.MaxBytes = Max;
    request.TotalSeconds = TransferDeadlineSeconds(Max);
    return FHttp->Get(request, FProgress);
  };
  AddLog(FormatUserString(5208, {UrlWithoutCredentials(UpdatePageURL + Name)}));
  THttpResponse body = get(Name, MaxBytes);
  THttpResponse signature;
  if (body.Result == hrOk) signature = get(SignatureName(Name), static_cast<int64_t>(kMaxSignatureBytes));
  const THttpResponse& failed = body.Result != hrOk ? body : signature;
  if (failed.Result != hrOk) {
    const std::string error = HttpFailureText(failed);
    AddLog(failed.Status >= 400 ? FormatUserString(5210, {error, std::to_string(failed.Status)})
                                : FormatUserString(5209, {error}));
    // The order matters: an abort is named first, so that stopping during the signature transfer
    // is not reported as a bad signature. Comparing addresses tells which of the two transfers
    // failed.
    if (failed.Result == hrAborted) SetErrorCode(ecInteruptedByUser);
    else if (&failed == &signature) SetErrorCode(ecBadSignature);  // no signature beside the file
    else if (IsList) SetErrorCode(body.Started ? ecNoUpdateList : ecNoContactWithServer);
    else SetErrorCode(ecInvalidPackage);
    AddLog(GetErrorStr());
    return std::nullopt;
  }
  const std::string why = VerifySignature(
      body.Body, std::string_view(reinterpret_cast<const char*>(signature.Body.data()), signature.Body.size()), FKey);
  if (!why.empty()) {
    Refuse(ecBadSignature, FormatUserString(5211, {Name, why}));
    return std::nullopt;
  }
  AddLog(FormatUserString(5212, {Name, UpdateSizeText(static_cast<int64_t>(body.Body.size()))}));
  // A member of a local is not moved by a plain return, so without std::move the whole file would
  // be copied.
  return std::move(body.Body);
}

bool TNavoAppUpdate::GetUpDateList() {
  if (UpdatePageURL.rfind("https://", 0) != 0) {
    Refuse(ecNoContactWithServer, GetUserString(5213));
    return false;
  }
  AddLog(GetUserString(5214));
  const auto bytes = FetchSigned(UpdateFileURL, kMaxUpdateListBytes, true);
  if (!bytes) return false;
  // Empty bytes, like a list without packages below, end in false with no error code set here, so
  // callers must look at the code to tell nothing on offer from a failure.
  if (bytes->empty()) {
    AddLog(GetUserString(5215));
    return false;
  }
  TNavoFileBuffer buffer;
  try {
    LoadUpdateBytes(*bytes, kMaxUpdateListBytes, buffer);
  } catch (const TNavoUpdateFormatError& error) {
    Refuse(ecListCorrupt, FormatUserString(5216, {error.what()}));
    return false;
  }
  if (!FUpdateList.LoadBinary(buffer) || FErrorCode != ecNoError) {
    AddLog(GetUserString(5217));
    AddLog(GetErrorStr());
    return false;
  }
  if (FUpdateList.Count() == 0) {
    AddLog(GetUserString(5218));
    return false;
  }
  AddLog(FormatUserString(5219, {std::to_string(FUpdateList.Count())}));
  ChoosePackages();
  AddLog(FormatUserString(5220, {std::to_string(FInstallPackages.size())}));
  for (const TNavoPackageInfo& info : FInstallPackages) AddLog(info.Description);
  return true;
}

// For a program with build 120 and module 2, entries of build 121 stay if their module is 2 or -1
// and their network flag matches; build 120 or module 3 drops out.
void TNavoAppUpdate::ChoosePackages() {
  FInstallPackages.clear();
  for (const TNavoPackageInfo& info : FUpdateList.Packages())
    if (info.BuildNo > FAppBuild && info.NetworkVersion == FAppNetwork &&
        (info.ModuleCode == FAppModuleCode || info.ModuleCode == -1))
      FInstallPackages.push_back(info);
  // Ascending builds let InstallUpdates take the last entry's build as the new version. Within a
  // build, -1 sorts before the module's own package, so it is installed first.
  std::stable_sort(FInstallPackages.begin(), FInstallPackages.end(),
                   [](const TNavoPackageInfo& a, const TNavoPackageInfo& b) {
                     return a.BuildNo != b.BuildNo ? a.BuildNo < b.BuildNo : a.ModuleCode < b.ModuleCode;
                   });
}

bool TNavoAppUpdate::CheckForUpdates(bool Quiet, int32_t ModuleCode, int32_t CurrentBuild, bool Network) {
  Initialize();
  FQuietInstall = Quiet;
  // Must follow Initialize, which sets the module code and build to 0.
  FAppModuleCode = ModuleCode;
  FAppBuild = CurrentBuild;
  FAppNetwork = Network;
  return GetUpDateList();
}

std::unique_ptr<TNavoUpdatePackage> TNavoAppUpdate::ReadPackage(const TNavoPackageInfo& Info,
                                                                std::vector<uint8_t> Bytes) {
  TNavoFileBuffer buffer;
  try {
    LoadUpdateBytes(Bytes, Info.SizeOnDisk, buffer);
  } catch (const TNavoUpdateFormatError& error) {
    Refuse(ecInvalidPackage, FormatUserString(1210, {Info.PackageName, error.what()}));
    return nullptr;
  }
  auto package = std::make_unique<TNavoUpdatePackage>(this);
  if (!package->LoadBinary(buffer)) return nullptr;  // refused with its reason
  // The package must be what its signed entry promised.
  if (package->BuildNo() != Info.BuildNo || package->ModuleCode() != Info.ModuleCode ||
      package->NetworkVersion() != Info.NetworkVersion || package->TotalSize() != Info.TotalSize) {
    Refuse(ecInvalidPackage, FormatUserString(5221, {Info.PackageName}));
    return nullptr;
  }
  if (package->BuildNo() <= FAppBuild) {
    Refuse(ecInvalidPackage,
           FormatUserString(5222, {Info.PackageName, std::to_string(package->BuildNo()), std::to_string(FAppBuild)}));
    return nullptr;
  }
  return package;
}

bool TNavoAppUpdate::InstallUpdates() {
  if (FInstallPackages.empty()) return false;
  if (!CanInstall()) {
    AddLog(GetUserString(5223));
    AddLog(FormatUserString(5224, {UrlWithoutCredentials(UpdatePageURL)}));
    for (const TNavoPackageInfo& info : FInstallPackages) AddLog("   " + info.PackageName);
    return false;
  }
  AddLog(FormatUserString(5225, {std::to_string(FInstallPackages.size())}));
  // Everything is downloaded and checked before anything is installed: if the second of three
  // packages fails, the first is dropped as well.
  std::vector<std::unique_ptr<TNavoUpdatePackage>> downloaded;
  for (const TNavoPackageInfo& info : FInstallPackages) {
    if (FErrorCode != ecNoError || AbortDownload()) break;
    auto bytes = FetchSigned(info.PackageName, std::min(info.SizeOnDisk, kMaxPackageBytes), false);
    if (!bytes) break;
    auto package = ReadPackage(info, std::move(*bytes));
    if (!package) break;
    downloaded.push_back(std::move(package));
  }
  // An abort between two downloads leaves the loop without an error code, so it is recorded here;
  // one that comes just after the last download still stops the install.
  if (AbortDownload()) {
    SetErrorCode(ecInteruptedByUser);
    AddLog(GetUserString(5226));
  }
  if (FErrorCode != ecNoError || downloaded.empty()) return false;
  std::vector<TNavoUpdatePackage*> packages;
  for (const auto& package : downloaded) packages.push_back(package.get());
  const int32_t build = FInstallPackages.back().BuildNo;  // the newest, as they are sorted by build
  if (!TNavoInstallRoot(InstallRoot).Install(packages, build, *this)) {
    // Keeps a more exact code already set, such as ecInvalidPackage for a build not above the
    // current one.
    if (FErrorCode == ecNoError) SetErrorCode(ecErrorDuringInstall);
    AddLog(GetErrorStr());
    return false;
  }
  FInstalledBuild = build;
  return true;
}

// Each log line becomes two entries, so 3 lines give 2 + 6 + 2 = 10.
std::vector<std::string> TNavoAppUpdate::LogHtml() const {
  std::vector<std::string> lines = {"<html>", "<body>"};
  for (const std::string& line : FLog) {
    lines.push_back(EscapeHTML(line));
    lines.push_back("<br>");
  }
  lines.push_back("</body>");
  lines.push_back("</html>");
  return lines;
}

}  // namespace navo
