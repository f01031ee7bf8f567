// One update package (*.udp): the program files to install with their relative paths,
// dates and checksums, a description, flags and a change log. Readers refuse anything
// that could escape the install root or allocate without bound, whole: a package that is
// refused stays as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/update/package_rules.h"
#include "exchange/update/update_bytes.h"
#include "exchange/update/update_owner.h"
#include "platform/value_types.h"

namespace navo {

class TNavoFileBuffer;
class TNavoStagingFolder;

struct TNavoFileRecord {
  std::string Filename;  // relative, components joined by "/"
  int64_t FileSize = 0;
  TDateTime FileDate = 0.0;
  std::string CRC;
  std::vector<uint8_t> Data;
};
using TNavoFileInfo = std::vector<TNavoFileRecord>;

class TNavoUpdatePackage {
 public:
  // Owner receives the log lines and error codes; null reports to the package's own
  // Refusal text only.
  explicit TNavoUpdatePackage(TNavoUpdateOwner* Owner = nullptr);

  void Clear();
  // The change log becomes a copy of Data.
  void AddLog(const std::vector<std::string>& Data);
  // Builds a package from full file names, each of which must lie under RelPath; sizes
  // come from the bytes read. False (package cleared, Refusal set) for a file outside
  // RelPath, a name that breaks the path rules, or a file that cannot be read. Names
  // that do not exist are skipped.
  bool Build(const std::string& Description, const std::string& RelPath, int32_t Build, int32_t Module,
             bool Network, bool Critical, const std::vector<std::string>& Files);
  void SaveBinary(TNavoFileBuffer& Destination) const;
  // Reads a package; false when it is refused (newer or unknown version, a count, size
  // or name that breaks the rules, a checksum that does not match, sizes that do not sum
  // to the total): the package stays as it was, the owner gets ecInvalidPackage and a log
  // line. An empty buffer changes nothing and is true.
  bool LoadBinary(TNavoFileBuffer& Source);
  // Compresses and saves under Filename with the extension ".udp"; false on failure.
  bool SaveToFile(const std::filesystem::path& Filename) const;
  // Clears, then reads the file when it exists (at most kMaxPackageBytes).
  bool LoadFromFile(const std::filesystem::path& Filename);

  // Writes every file into Staging, in order, logging each to Owner, which becomes the
  // package's owner; the first failure is logged, sets ecErrorDuringInstall and stops.
  // The package's change log goes to the owner's. False on failure.
  bool InstallUpdate(TNavoUpdateOwner& Owner, TNavoStagingFolder& Staging);

  TNavoUpdateOwner* Owner() const { return FOwner; }
  void SetOwner(TNavoUpdateOwner* Owner) { FOwner = Owner; }
  const TNavoFileInfo& Files() const { return FFiles; }
  int32_t NoFiles() const { return static_cast<int32_t>(FFiles.size()); }
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value) { FDescription = Value; }
  TDateTime Date() const { return FDate; }
  int32_t ModuleCode() const { return FModuleCode; }
  void SetModuleCode(int32_t Value) { FModuleCode = Value; }
  int32_t BuildNo() const { return FBuild; }
  void SetBuildNo(int32_t Value) { FBuild = Value; }
  int32_t FileVersion() const { return FFileVersion; }
  bool TestPackage() const { return FTestPackage; }
  bool Corrupt() const { return FCorrupt; }
  bool CriticalUpdate() const { return FCriticalUpdate; }
  void SetCriticalUpdate(bool Value) { FCriticalUpdate = Value; }
  bool NetworkVersion() const { return FNetworkVersion; }
  void SetNetworkVersion(bool Value) { FNetworkVersion = Value; }
  int64_t TotalSize() const { return FTotalSize; }
  const std::vector<std::string>& ChangeLog() const { return FChangeLog; }
  // Why the last Build, LoadBinary or LoadFromFile refused, else "".
  const std::string& Refusal() const { return FRefusal; }
  // Writes the version, for tests of the version gate and for makers of older readers.
  void SetFileVersion(int32_t Value) { FFileVersion = Value; }

 private:
  void Refuse(const std::string& Why);
  void ReadFrom(TNavoFileBuffer& Source);

  TNavoUpdateOwner* FOwner = nullptr;
  TNavoFileInfo FFiles;
  std::string FDescription;
  TDateTime FDate = 0.0;
  int32_t FModuleCode = 0;
  int32_t FBuild = 0;
  int32_t FFileVersion = kUpdateFileVersion;
  bool FError = false;
  bool FTestPackage = false;
  bool FCorrupt = false;
  bool FCriticalUpdate = false;
  bool FNetworkVersion = false;
  int64_t FTotalSize = 0;
  std::vector<std::string> FChangeLog;
  std::string FRefusal;
};

}  // namespace navo
