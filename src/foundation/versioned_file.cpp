/*
 * Takes a buffer from raw bytes to its first record: load, unpack, rewind, then read the version.
 * The order matters because the version byte is read from the unpacked bytes. A failed load, a
 * compression error and a refused version leave as TNavoVersionedFileError, so a caller can catch
 * one type.
 */
#include "foundation/versioned_file.h"

#include <string>

#include "foundation/compression.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

void LoadUnpackedFile(const std::filesystem::path& FileName, TNavoFileBuffer& Buffer) {
  try {
    Buffer.LoadFromFile(FileName);
  } catch (const std::exception& e) {
    throw TNavoVersionedFileError(e.what());
  }
  UnpackBuffer(Buffer);
}

void UnpackBuffer(TNavoFileBuffer& Buffer) {
  Buffer.RemoveCompressionStr();
  if (Buffer.Compressed()) {
    try {
      Buffer.Decompress();
    } catch (const TNavoCompressionError&) {
      throw TNavoVersionedFileError(GetUserString(5921));
    }
  }
  // Done for a buffer that was not compressed too, so that the version is read from the first
  // byte.
  Buffer.Reset();
}

void ReadFileVersion(TNavoFileBuffer& Buffer, TNavoFileVersion Newest) {
  uint8_t version = 0;
  Buffer.Load(version);
  // Checked before the comparison: after a failed read, version may still hold its initial 0,
  // which would pass as not too new.
  if (Buffer.Error()) throw TNavoVersionedFileError(GetUserString(1142));
  if (version > static_cast<uint8_t>(Newest))
    throw TNavoVersionedFileError(
        FormatUserString(5922, {GetUserString(113), GetUserString(188), std::to_string(version)}));
  Buffer.SetVersion(static_cast<TNavoFileVersion>(version));
}

void OpenVersionedFile(const std::filesystem::path& FileName, TNavoFileBuffer& Buffer, TNavoFileVersion Newest) {
  LoadUnpackedFile(FileName, Buffer);
  ReadFileVersion(Buffer, Newest);
}

void OpenVersionedBuffer(TNavoFileBuffer& Buffer, TNavoFileVersion Newest) {
  UnpackBuffer(Buffer);
  ReadFileVersion(Buffer, Newest);
}

void StartVersionedFile(TNavoFileBuffer& Buffer, TNavoFileVersion Version) {
  Buffer.Clear();
  Buffer.SetVersion(Version);
  Buffer.Add(static_cast<uint8_t>(Version));
}

}  // namespace navo
