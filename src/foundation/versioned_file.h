// The small exchange files of the suite's own encoding: a file buffer, usually
// compressed, that begins with a file version of one byte. The version byte is the
// buffer's version while the records are read; it never becomes the model's.
#pragma once

#include <filesystem>
#include <stdexcept>

#include "foundation/file_versions.h"

namespace navo {

class TNavoFileBuffer;

// A file of this kind that cannot be taken: unreadable, damaged, empty or too new.
class TNavoVersionedFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The newest version these files are written and read at.
inline constexpr TNavoFileVersion kExchangeFileVersion = fv438;

// Loads FileName into Buffer, unpacks it when it carries the compression marker and
// reads the version byte into the buffer's version (Newest at most; a later one is
// refused with user strings 113 and 188). Read errors are not shown: the caller checks
// the buffer. Throws TNavoVersionedFileError.
void OpenVersionedFile(const std::filesystem::path& FileName, TNavoFileBuffer& Buffer,
                       TNavoFileVersion Newest = kExchangeFileVersion);
// As OpenVersionedFile, for bytes already in Buffer (a file read or bytes in memory).
void OpenVersionedBuffer(TNavoFileBuffer& Buffer, TNavoFileVersion Newest = kExchangeFileVersion);
// The first two steps of OpenVersionedFile: the file read and unpacked, read errors
// not shown, the position at the start.
void LoadUnpackedFile(const std::filesystem::path& FileName, TNavoFileBuffer& Buffer);
void UnpackBuffer(TNavoFileBuffer& Buffer);
// The version byte at the buffer's position made its version; Newest at most.
void ReadFileVersion(TNavoFileBuffer& Buffer, TNavoFileVersion Newest = kExchangeFileVersion);
// Empties Buffer and starts it at Version: the version byte first.
void StartVersionedFile(TNavoFileBuffer& Buffer, TNavoFileVersion Version = kExchangeFileVersion);

}  // namespace navo
