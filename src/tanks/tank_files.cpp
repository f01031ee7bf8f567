/*
 * Handles the shared start of tank files: loading the bytes, unpacking them, checking the version
 * byte and writing it. A reader calls LoadTankFile, then OpenTankFile, and goes on from the byte
 * after the version.
 */
#include "tanks/tank_files.h"

#include <stdexcept>

#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"
#include "foundation/versioned_file.h"

namespace navo {

bool LoadTankFile(const std::filesystem::path& FileName, TNavoFileBuffer& Buffer, std::string& Message) {
  try {
    Buffer.LoadFromFile(FileName);
  } catch (const std::exception& e) {
    Message = e.what();
    return false;
  }
  return true;
}

bool OpenTankFile(TNavoFileBuffer& Buffer, TNavoFileVersion& Version, std::string& Message) {
  try {
    // Unpacking comes first because the version byte lies inside the packed content.
    UnpackBuffer(Buffer);
  } catch (const TNavoVersionedFileError& e) {
    Message = e.what();
    return false;
  }
  uint8_t version = 0;
  Buffer.Load(version);
  // Checked before the comparison: after a failed read there is no version to judge.
  if (Buffer.Error()) {
    Message = GetUserString(1142);
    return false;
  }
  if (version > kNewestTankFileVersion) {
    Message = FormatUserString(5551, {std::to_string(version)});
    return false;
  }
  Version = static_cast<TNavoFileVersion>(version);
  Buffer.SetVersion(Version);
  return true;
}

void StartTankFile(TNavoFileBuffer& Buffer) {
  Buffer.Clear();
  Buffer.SetVersion(kNewestTankFileVersion);
  Buffer.Add(static_cast<uint8_t>(kNewestTankFileVersion));
}

}  // namespace navo
