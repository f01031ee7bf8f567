// What the tank-list file (*.vtl) and the external tank file (*.vet) share: a file
// buffer, usually compressed, that begins with the file version as one byte. This build
// reads versions up to the one it writes.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/file_versions.h"

namespace navo {

class TNavoFileBuffer;

// The newest external tank and tank-list file this build reads; it writes this version.
inline constexpr TNavoFileVersion kNewestTankFileVersion = fv438;

// Reads the whole file into Buffer. False, with the reason in Message, when it cannot.
bool LoadTankFile(const std::filesystem::path& FileName, TNavoFileBuffer& Buffer, std::string& Message);
// Decompresses Buffer when needed and reads the version byte into Version and into the
// buffer. False, with the reason in Message, for a damaged or empty stream or a version
// later than this build writes.
bool OpenTankFile(TNavoFileBuffer& Buffer, TNavoFileVersion& Version, std::string& Message);
// Starts the content of a file to write: the version byte.
void StartTankFile(TNavoFileBuffer& Buffer);

}  // namespace navo
