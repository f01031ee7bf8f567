// The update list: what packages a server offers, so that a client can choose what to
// download. Its entries carry each package's size on disk, which bounds the download.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/update/update_owner.h"
#include "platform/value_types.h"

namespace navo {

class TNavoFileBuffer;

struct TNavoPackageInfo {
  std::string PackageName;
  std::string Description;
  int32_t ModuleCode = 0;  // -1: for every module
  int32_t BuildNo = 0;
  int32_t NoFiles = 0;
  TDateTime Date = 0.0;
  int64_t SizeOnDisk = 0;
  int64_t TotalSize = 0;
  bool TestPackage = false;
  bool CriticalUpdate = false;
  bool NetworkVersion = false;
  int32_t PackageFileVersion = 0;
};

class TNavoUpdateList {
 public:
  explicit TNavoUpdateList(TNavoUpdateOwner* Owner = nullptr);

  void Clear();
  // Reads the package Filename and appends its entry; false (list unchanged) when it
  // cannot be read or is refused.
  bool AddPackageInfo(const std::filesystem::path& Filename);
  // Appends an entry as it stands (the maker's tools and tests).
  void Add(const TNavoPackageInfo& Info) {
    FPackages.push_back(Info);
    FChanged = true;
  }
  // Every "*.udp" directly in Dir, in name order, then sorted.
  void BuildFromDir(const std::string& Dir);
  // Ascending by module code, then date; entries with equal keys change places.
  void SortUpdates();
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // Clears and reads a list. A newer version gives ecInvalidVersion and reads nothing
  // more; a checksum that does not match gives ecListCorrupt and keeps the entries read;
  // a count beyond the bytes, a package name that breaks the rules or a size beyond the
  // bounds gives ecListCorrupt and an empty list. True only for a sound list.
  bool LoadBinary(TNavoFileBuffer& Source);
  bool SaveToFile(const std::filesystem::path& Filename);
  bool LoadFromFile(const std::filesystem::path& Filename);

  int32_t Count() const { return static_cast<int32_t>(FPackages.size()); }
  TNavoPackageInfo Package(int32_t Index) const { return FPackages.at(static_cast<size_t>(Index)); }
  const std::vector<TNavoPackageInfo>& Packages() const { return FPackages; }
  bool Changed() const { return FChanged; }
  int32_t FileVersion() const { return FFileVersion; }
  TNavoUpdateOwner* Owner() const { return FOwner; }
  // Why the last read refused, else "".
  const std::string& Refusal() const { return FRefusal; }

 private:
  void Refuse(TNavoUpdateErrorCode Code, const std::string& Why);

  TNavoUpdateOwner* FOwner = nullptr;
  int32_t FFileVersion = 1;
  std::vector<TNavoPackageInfo> FPackages;
  bool FChanged = false;
  std::string FRefusal;
};

}  // namespace navo
