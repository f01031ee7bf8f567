/*
 * Keeps the list of available packages and moves it between package files, a byte buffer and a
 * compressed file. BuildFromDir fills it from the packages in a folder; LoadFromFile fills it
 * through LoadUpdateFile and LoadBinary. ReadPackageInfo and WritePackageInfo define one entry's
 * layout and must name the same fields in the same order. Failures go through Refuse, which keeps
 * the reason and passes it to the owner, if there is one.
 */
#include "exchange/update/update_list.h"

#include <cmath>

#include "exchange/update/package_rules.h"
#include "exchange/update/update_bytes.h"
#include "exchange/update/update_package.h"
#include "foundation/compression.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "platform/system_services.h"

namespace navo {

namespace {

// Two strings, five Integers, a date, two Int64 and three Booleans.
constexpr int32_t kMinListEntryBytes = 4 + 4 + 4 + 4 + 4 + 8 + 8 + 8 + 1 + 1 + 1 + 4;
// The checksum text as a String: its length and "$" with 8 digits.
constexpr int32_t kChecksumTextBytes = 4 + 9;

TNavoPackageInfo ReadPackageInfo(TNavoFileBuffer& Source) {
  TNavoPackageInfo info;
  Source.Load(info.PackageName);
  Source.Load(info.Description);
  Source.Load(info.ModuleCode);
  Source.Load(info.BuildNo);
  Source.Load(info.NoFiles);
  Source.LoadDateTime(info.Date);
  Source.Load(info.SizeOnDisk);
  Source.Load(info.TotalSize);
  Source.Load(info.TestPackage);
  Source.Load(info.CriticalUpdate);
  Source.Load(info.NetworkVersion);
  Source.Load(info.PackageFileVersion);
  // One check serves all twelve reads above, which relies on the buffer still reporting an earlier
  // failed read. It must come before the fields are judged.
  RequireRead(Source, 5279);
  if (!IsValidPackageName(info.PackageName))
    throw TNavoUpdateFormatError(FormatUserString(5280, {info.PackageName}));
  // The date must be finite because SortUpdates compares dates, and NaN has no order.
  if (info.SizeOnDisk < 0 || info.SizeOnDisk > kMaxPackageBytes || info.TotalSize < 0 ||
      info.TotalSize > kMaxDecodedUpdateBytes || info.NoFiles < 0 || !std::isfinite(info.Date))
    throw TNavoUpdateFormatError(FormatUserString(5281, {info.PackageName}));
  return info;
}

void WritePackageInfo(const TNavoPackageInfo& info, TNavoFileBuffer& Destination) {
  Destination.Add(info.PackageName);
  Destination.Add(info.Description);
  Destination.Add(info.ModuleCode);
  Destination.Add(info.BuildNo);
  Destination.Add(info.NoFiles);
  Destination.AddDateTime(info.Date);
  Destination.Add(info.SizeOnDisk);
  Destination.Add(info.TotalSize);
  Destination.Add(info.TestPackage);
  Destination.Add(info.CriticalUpdate);
  Destination.Add(info.NetworkVersion);
  Destination.Add(info.PackageFileVersion);
}

}  // namespace

TNavoUpdateList::TNavoUpdateList(TNavoUpdateOwner* Owner) : FOwner(Owner) {}

void TNavoUpdateList::Clear() {
  // FRefusal is left alone here, so the load methods clear it themselves.
  FFileVersion = kUpdateFileVersion;
  FPackages.clear();
  FChanged = false;
}

void TNavoUpdateList::Refuse(TNavoUpdateErrorCode Code, const std::string& Why) {
  FRefusal = Why;
  if (FOwner != nullptr) FOwner->Refuse(Code, Why);
}

bool TNavoUpdateList::AddPackageInfo(const std::filesystem::path& Filename) {
  std::error_code error;
  // A missing file is passed over without a refusal, unlike one that exists but does not load.
  if (!std::filesystem::exists(Filename, error)) return false;
  TNavoUpdatePackage package;
  if (!package.LoadFromFile(Filename)) {
    Refuse(ecInvalidPackage, package.Refusal());
    return false;
  }
  TNavoPackageInfo info;
  info.PackageName = Filename.filename().string();
  info.Description = package.Description();
  info.ModuleCode = package.ModuleCode();
  info.BuildNo = package.BuildNo();
  info.NoFiles = package.NoFiles();
  info.Date = package.Date();
  info.CriticalUpdate = package.CriticalUpdate();
  info.NetworkVersion = package.NetworkVersion();
  info.PackageFileVersion = package.FileVersion();
  // This is the size of the file as it lies on disk, while TotalSize is what the package itself
  // reports.
  info.SizeOnDisk = static_cast<int64_t>(std::filesystem::file_size(Filename, error));
  info.TotalSize = package.TotalSize();
  FPackages.push_back(std::move(info));
  FChanged = true;
  return true;
}

void TNavoUpdateList::BuildFromDir(const std::string& Dir) {
  std::vector<std::string> names;
  FindFiles(Dir, "*.udp", false, names);
  // Clear resets FChanged and each package added sets it again, so a folder without usable
  // packages leaves the list unchanged in that sense.
  Clear();
  // The result is ignored on purpose of the loop: a package that is refused is left out and the
  // others are still listed.
  for (const std::string& name : names) AddPackageInfo(name);
  SortUpdates();
}

void TNavoUpdateList::SortUpdates() {
  for (size_t i = 0; i < FPackages.size(); ++i)
    for (size_t j = i + 1; j < FPackages.size(); ++j) {
      const TNavoPackageInfo& a = FPackages[i];
      const TNavoPackageInfo& b = FPackages[j];
      // Orders by ModuleCode, then by Date, oldest first. (2, 10), (1, 30), (1, 20) ends as (1,
      // 20), (1, 30), (2, 10). Entries equal in both are swapped as well, so their earlier order
      // is not kept.
      if (b.ModuleCode < a.ModuleCode || (b.ModuleCode == a.ModuleCode && b.Date <= a.Date))
        std::swap(FPackages[i], FPackages[j]);
    }
}

void TNavoUpdateList::SaveBinary(TNavoFileBuffer& Destination) const {
  // The buffer may already hold other bytes; the checksum covers only what is added from here on.
  const int32_t start = Destination.Count();
  Destination.Add(FFileVersion);
  Destination.Add(static_cast<int32_t>(FPackages.size()));
  for (const TNavoPackageInfo& info : FPackages) WritePackageInfo(info, Destination);
  Destination.Add(ComputeChecksum(Destination.ValidBytes().subspan(static_cast<size_t>(start))));
}

bool TNavoUpdateList::LoadBinary(TNavoFileBuffer& Source) {
  Clear();
  FRefusal.clear();
  // An empty buffer counts as an empty list, not as a corrupt one.
  if (Source.Count() == 0) return true;
  Source.Reset();
  bool sound = false;
  try {
    int32_t version = 0;
    Source.Load(version);
    RequireRead(Source, 5282);
    // The version is judged before anything else is read, since the layout that follows depends on
    // it.
    if (version > kUpdateFileVersion || version < 1) {
      Refuse(ecInvalidVersion, FormatUserString(5283, {std::to_string(version)}));
      return false;
    }
    FFileVersion = version;
    // The bound on count keeps a false number from driving the loop beyond what the remaining
    // bytes could hold.
    const int32_t count = LoadBoundedCount(Source, kMinListEntryBytes, 5284);
    for (int32_t i = 0; i < count; ++i) FPackages.push_back(ReadPackageInfo(Source));
    std::string stored;
    Source.Load(stored);
    RequireRead(Source, 5285);
    // Counted back from the end of the buffer, so the checksum text must be the last thing in it.
    // An empty list takes 4 + 4 + 13 = 21 bytes, of which 21 - 13 = 8 are covered: the version and
    // the count.
    const int32_t covered = Source.Count() - kChecksumTextBytes;
    sound = covered >= 0 && stored == ComputeChecksum(Source.ValidBytes().first(static_cast<size_t>(covered)));
  } catch (const TNavoUpdateFormatError& error) {
    // Drops the entries read before the failure, so no partial list remains.
    FPackages.clear();
    Refuse(ecListCorrupt, error.what());
    return false;
  }
  if (!sound) Refuse(ecListCorrupt, GetUserString(5286));
  return sound;
}

bool TNavoUpdateList::SaveToFile(const std::filesystem::path& Filename) {
  TNavoFileBuffer buffer;
  SaveBinary(buffer);
  // Compression comes after SaveBinary, so the checksum covers the plain bytes, which is also what
  // LoadBinary sees after decoding.
  buffer.Compress();
  if (!buffer.SaveToFile(Filename)) return false;
  // Cleared only once the file is written, so a failed save leaves the list marked as changed.
  FChanged = false;
  return true;
}

bool TNavoUpdateList::LoadFromFile(const std::filesystem::path& Filename) {
  Clear();
  FRefusal.clear();
  TNavoFileBuffer buffer;
  try {
    // A file that does not exist gives an empty list and success.
    if (!LoadUpdateFile(Filename, kMaxUpdateListBytes, buffer)) return true;
  } catch (const TNavoUpdateFormatError& refusal) {
    Refuse(ecListCorrupt, refusal.what());
    return false;
  }
  return LoadBinary(buffer);
}

}  // namespace navo
