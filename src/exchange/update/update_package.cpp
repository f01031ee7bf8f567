#include "exchange/update/update_package.h"

#include <algorithm>
#include <cmath>

#include "exchange/update/update_bytes.h"
#include "foundation/compression.h"
#include "foundation/file_buffer.h"

namespace navo {

namespace {

// Name length, date and size: the least a file entry takes.
constexpr int32_t kMinFileEntryBytes = 4 + 8 + 8;

std::string Quoted(const std::string& Text) { return "\"" + Text + "\""; }

TNavoFileRecord ReadFileRecord(TNavoFileBuffer& Source) {
  TNavoFileRecord record;
  Source.Load(record.Filename);
  Source.LoadDateTime(record.FileDate);
  Source.Load(record.FileSize);
  RequireRead(Source, "a file entry");
  if (!IsSafePackagePath(record.Filename))
    throw TNavoUpdateFormatError("The package names a file outside its folder or with a forbidden character");
  if (!std::isfinite(record.FileDate)) throw TNavoUpdateFormatError("The date of " + Quoted(record.Filename) + " is no number");
  if (!IsPackageFileDate(record.FileDate))
    throw TNavoUpdateFormatError("The date of " + Quoted(record.Filename) + " lies outside the years 1900 to 2400");
  if (record.FileSize < 0 || record.FileSize > Source.BytesLeft())
    throw TNavoUpdateFormatError("The size of " + Quoted(record.Filename) + " is impossible");
  if (record.FileSize == 0) return record;
  record.Data.resize(static_cast<size_t>(record.FileSize));
  Source.Load(record.Data.data(), static_cast<int32_t>(record.FileSize));
  Source.Load(record.CRC);
  RequireRead(Source, "a file entry");
  if (record.CRC != ComputeChecksum(record.Data))
    throw TNavoUpdateFormatError("The checksum of " + Quoted(record.Filename) + " does not match: the package is corrupt");
  return record;
}

// RelPath with a trailing "/"; "" stays "".
std::string WithTrailingSlash(std::string Path) {
  if (!Path.empty() && Path.back() != '/') Path += '/';
  return Path;
}

}  // namespace

TNavoUpdatePackage::TNavoUpdatePackage(TNavoUpdateOwner* Owner) : FOwner(Owner) {}

void TNavoUpdatePackage::Clear() {
  FFiles.clear();
  FDate = 0.0;
  FDescription.clear();
  FBuild = 0;
  FModuleCode = 0;
  FError = FTestPackage = FCorrupt = FCriticalUpdate = FNetworkVersion = false;
  FTotalSize = 0;
  FFileVersion = kUpdateFileVersion;
  FChangeLog.clear();
}

void TNavoUpdatePackage::AddLog(const std::vector<std::string>& Data) { FChangeLog = Data; }

void TNavoUpdatePackage::Refuse(const std::string& Why) {
  FRefusal = Why;
  if (FOwner != nullptr) FOwner->Refuse(ecInvalidPackage, Why);
}

bool TNavoUpdatePackage::Build(const std::string& Description, const std::string& RelPath, int32_t Build,
                               int32_t Module, bool Network, bool Critical, const std::vector<std::string>& Files) {
  Clear();
  FRefusal.clear();
  FDescription = Description;
  FBuild = Build;
  FModuleCode = Module;
  FNetworkVersion = Network;
  FCriticalUpdate = Critical;
  const std::string root = WithTrailingSlash(RelPath);
  try {
    for (const std::string& name : Files) {
      std::error_code error;
      if (!std::filesystem::is_regular_file(name, error)) continue;
      // Paths are compared as the file system does, with case.
      if (root.empty() || !name.starts_with(root))
        throw TNavoUpdateFormatError(Quoted(name) + " does not lie under " + Quoted(root));
      TNavoFileRecord record;
      record.Filename = name.substr(root.size());
      if (!IsSafePackagePath(record.Filename))
        throw TNavoUpdateFormatError(Quoted(record.Filename) + " is no portable relative name");
      record.Data = ReadBoundedFile(name, kMaxDecodedUpdateBytes - FTotalSize);
      record.FileSize = static_cast<int64_t>(record.Data.size());
      record.FileDate = FileTimeToDateTime(std::filesystem::last_write_time(name, error));
      if (record.FileSize > 0) record.CRC = ComputeChecksum(record.Data);
      FDate = FFiles.empty() ? record.FileDate : std::max(FDate, record.FileDate);
      FTotalSize += record.FileSize;
      FFiles.push_back(std::move(record));
    }
  } catch (const TNavoUpdateFormatError& error) {
    Clear();
    Refuse(error.what());
    return false;
  }
  return true;
}

void TNavoUpdatePackage::SaveBinary(TNavoFileBuffer& Destination) const {
  Destination.Add(FFileVersion);
  Destination.Add(FDescription);
  Destination.Add(FModuleCode);
  Destination.Add(FBuild);
  Destination.Add(FTestPackage);
  Destination.Add(FCriticalUpdate);
  Destination.Add(FNetworkVersion);
  Destination.Add(FTotalSize);
  Destination.Add(static_cast<int32_t>(FFiles.size()));
  for (const TNavoFileRecord& record : FFiles) {
    Destination.Add(record.Filename);
    Destination.AddDateTime(record.FileDate);
    Destination.Add(record.FileSize);
    if (record.FileSize <= 0) continue;
    Destination.Add(std::span<const uint8_t>(record.Data));
    Destination.Add(record.CRC);
  }
  Destination.Add(static_cast<int32_t>(FChangeLog.size()));
  for (const std::string& line : FChangeLog) Destination.Add(line);
}

void TNavoUpdatePackage::ReadFrom(TNavoFileBuffer& Source) {
  TNavoUpdatePackage read(FOwner);
  Source.Load(read.FFileVersion);
  RequireRead(Source, "the version");
  if (read.FFileVersion != kUpdateFileVersion)
    throw TNavoUpdateFormatError("The package was made by " +
                                 std::string(read.FFileVersion > kUpdateFileVersion ? "a newer" : "an unknown") +
                                 " version of the program (file version " + std::to_string(read.FFileVersion) + ")");
  Source.Load(read.FDescription);
  Source.Load(read.FModuleCode);
  Source.Load(read.FBuild);
  Source.Load(read.FTestPackage);
  Source.Load(read.FCriticalUpdate);
  Source.Load(read.FNetworkVersion);
  Source.Load(read.FTotalSize);
  RequireRead(Source, "the package's heading");
  const int32_t count = LoadBoundedCount(Source, kMinFileEntryBytes, "files");
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) {
    read.FFiles.push_back(ReadFileRecord(Source));
    const TNavoFileRecord& record = read.FFiles.back();
    read.FDate = i == 0 ? record.FileDate : std::max(read.FDate, record.FileDate);
    sum += record.FileSize;
  }
  if (sum != read.FTotalSize) throw TNavoUpdateFormatError("The sizes of the files do not add up to the package's total");
  if (Source.BytesLeft() > 0) {
    const int32_t lines = LoadBoundedCount(Source, 4, "change-log lines");
    read.FChangeLog.resize(static_cast<size_t>(lines));
    for (std::string& line : read.FChangeLog) Source.Load(line);
    RequireRead(Source, "the change log");
  }
  read.FRefusal.clear();
  *this = std::move(read);
}

bool TNavoUpdatePackage::LoadBinary(TNavoFileBuffer& Source) {
  Source.Reset();
  if (Source.Count() == 0) return true;
  try {
    ReadFrom(Source);
  } catch (const TNavoUpdateFormatError& error) {
    Refuse(error.what());
    return false;
  }
  return true;
}

bool TNavoUpdatePackage::SaveToFile(const std::filesystem::path& Filename) const {
  TNavoFileBuffer buffer;
  SaveBinary(buffer);
  buffer.Compress();
  return buffer.SaveToFile(std::filesystem::path(Filename).replace_extension(".udp"));
}

bool TNavoUpdatePackage::LoadFromFile(const std::filesystem::path& Filename) {
  Clear();
  FRefusal.clear();
  TNavoFileBuffer buffer;
  try {
    if (!LoadUpdateFile(Filename, kMaxPackageBytes, buffer)) return true;
  } catch (const TNavoUpdateFormatError& refusal) {
    Refuse(refusal.what());
    return false;
  }
  return LoadBinary(buffer);
}

}  // namespace navo
