/*
 * Gathers program files into an update package, writes it to a byte buffer and reads it back.
 * Reading and building throw TNavoUpdateFormatError at the first broken rule; the public methods
 * catch it and hand its text to Refuse, which keeps it and tells the owner if there is one.
 * SaveBinary and ReadFrom must agree field by field on order and type, because the stream carries
 * no field names. On disk the same bytes are compressed, so SaveToFile and LoadFromFile only wrap
 * the binary form.
 */
#include "exchange/update/update_package.h"

#include <algorithm>
#include <cmath>

#include "exchange/update/update_bytes.h"
#include "foundation/compression.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

// Name length, date and size: the least a file entry takes.
constexpr int32_t kMinFileEntryBytes = 4 + 8 + 8;

// Name, date and size are checked before the data is touched, so a refused record costs no large
// allocation.
TNavoFileRecord ReadFileRecord(TNavoFileBuffer& Source) {
  TNavoFileRecord record;
  Source.Load(record.Filename);
  Source.LoadDateTime(record.FileDate);
  Source.Load(record.FileSize);
  RequireRead(Source, 5287);
  if (!IsSafePackagePath(record.Filename))
    throw TNavoUpdateFormatError(GetUserString(5288));
  if (!std::isfinite(record.FileDate)) throw TNavoUpdateFormatError(FormatUserString(5289, {record.Filename}));
  if (!IsPackageFileDate(record.FileDate))
    throw TNavoUpdateFormatError(FormatUserString(5290, {record.Filename}));
  // The size is held against the bytes left before the resize below: a record that claims 1000000
  // bytes with 500 left is refused here.
  if (record.FileSize < 0 || record.FileSize > Source.BytesLeft())
    throw TNavoUpdateFormatError(FormatUserString(5291, {record.Filename}));
  // An empty file has neither data nor checksum in the stream, as SaveBinary skips both; reading
  // on would take the next record's bytes for a checksum.
  if (record.FileSize == 0) return record;
  record.Data.resize(static_cast<size_t>(record.FileSize));
  Source.Load(record.Data.data(), static_cast<int32_t>(record.FileSize));
  Source.Load(record.CRC);
  // The size check covered the data only, so the stream can still end inside the checksum.
  RequireRead(Source, 5287);
  if (record.CRC != ComputeChecksum(record.Data))
    throw TNavoUpdateFormatError(FormatUserString(5292, {record.Filename}));
  return record;
}

// RelPath with a trailing "/"; "" stays "".
std::string WithTrailingSlash(std::string Path) {
  // The slash makes the later prefix test stop at a folder boundary: "out/app" would also match
  // "out/application/x", "out/app/" does not.
  if (!Path.empty() && Path.back() != '/') Path += '/';
  return Path;
}

}  // namespace

TNavoUpdatePackage::TNavoUpdatePackage(TNavoUpdateOwner* Owner) : FOwner(Owner) {}

// Leaves FOwner and FRefusal alone; Build and LoadFromFile reset the refusal text themselves.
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
      // The error_code form returns false instead of throwing, so folders are passed over just
      // like missing names.
      if (!std::filesystem::is_regular_file(name, error)) continue;
      // Paths are compared as the file system does, with case.
      if (root.empty() || !name.starts_with(root))
        throw TNavoUpdateFormatError(FormatUserString(5293, {name, root}));
      TNavoFileRecord record;
      // With root "out/" the name "out/bin/a.so" is stored as "bin/a.so".
      record.Filename = name.substr(root.size());
      if (!IsSafePackagePath(record.Filename))
        throw TNavoUpdateFormatError(FormatUserString(5294, {record.Filename}));
      // The limit passed is what the earlier files have left of the whole allowance: of 100 bytes
      // with 70 taken, the next file may have 30.
      record.Data = ReadBoundedFile(name, kMaxDecodedUpdateBytes - FTotalSize);
      record.FileSize = static_cast<int64_t>(record.Data.size());
      record.FileDate = FileTimeToDateTime(std::filesystem::last_write_time(name, error));
      if (record.FileSize > 0) record.CRC = ComputeChecksum(record.Data);
      // The package date is that of its newest file. The first file sets it outright, since a date
      // below zero would lose against the cleared 0.0.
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

// FDate is not written; ReadFrom works it out again from the file dates. The change log's count is
// written even when it is 0.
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
  // Everything is read into a second package, so a throw at any point leaves this one untouched.
  // It is given FOwner because the final move replaces that field too.
  TNavoUpdatePackage read(FOwner);
  Source.Load(read.FFileVersion);
  RequireRead(Source, 5282);
  // The version is settled before any other field is read, as the layout that follows is known for
  // this one version only.
  if (read.FFileVersion != kUpdateFileVersion)
    throw TNavoUpdateFormatError(FormatUserString(read.FFileVersion > kUpdateFileVersion ? 5295 : 5296,
                                                  {std::to_string(read.FFileVersion)}));
  Source.Load(read.FDescription);
  Source.Load(read.FModuleCode);
  Source.Load(read.FBuild);
  Source.Load(read.FTestPackage);
  Source.Load(read.FCriticalUpdate);
  Source.Load(read.FNetworkVersion);
  Source.Load(read.FTotalSize);
  RequireRead(Source, 5297);
  // An entry takes at least 20 bytes, so 100 bytes left can hold no more than 5 entries, whatever
  // count the stream states.
  const int32_t count = LoadBoundedCount(Source, kMinFileEntryBytes, 5298);
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) {
    read.FFiles.push_back(ReadFileRecord(Source));
    const TNavoFileRecord& record = read.FFiles.back();
    read.FDate = i == 0 ? record.FileDate : std::max(read.FDate, record.FileDate);
    sum += record.FileSize;
  }
  // The stated total must equal the sizes found: files of 300 and 200 bytes need a total of 500.
  if (sum != read.FTotalSize) throw TNavoUpdateFormatError(GetUserString(5299));
  // A stream that ends right after the files is accepted and gives an empty change log.
  if (Source.BytesLeft() > 0) {
    const int32_t lines = LoadBoundedCount(Source, 4, 5300);
    read.FChangeLog.resize(static_cast<size_t>(lines));
    for (std::string& line : read.FChangeLog) Source.Load(line);
    RequireRead(Source, 5301);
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
  // Only the last extension is replaced: "setup.1.2" is saved as "setup.1.udp".
  return buffer.SaveToFile(std::filesystem::path(Filename).replace_extension(".udp"));
}

bool TNavoUpdatePackage::LoadFromFile(const std::filesystem::path& Filename) {
  // Clearing first means that a refused file leaves an empty package here, whereas LoadBinary
  // alone keeps the former contents.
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
