// The steps packages and lists share on their way from bytes to fields: bounded loading
// and decoding, reads that stop at the first failure, and file dates.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/value_types.h"

namespace navo {

class TNavoFileBuffer;

// Raised inside the readers for a package or list that breaks a rule; the text says which.
class TNavoUpdateFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fills Destination from the bytes of a file or transfer (at most MaxBytes) and decodes
// them when they carry the compression marker, after checking the declared size is at
// most kMaxDecodedUpdateBytes. Throws TNavoUpdateFormatError; Destination is then empty.
void LoadUpdateBytes(std::span<const uint8_t> Bytes, int64_t MaxBytes, TNavoFileBuffer& Destination);
// LoadUpdateBytes from the file Filename; false (Destination empty) when it does not
// exist. Throws TNavoUpdateFormatError naming the file.
bool LoadUpdateFile(const std::filesystem::path& Filename, int64_t MaxBytes, TNavoFileBuffer& Destination);
// Reads a whole regular file of at most MaxBytes; throws TNavoUpdateFormatError.
std::vector<uint8_t> ReadBoundedFile(const std::filesystem::path& Filename, int64_t MaxBytes);
// Throws TNavoUpdateFormatError naming What (a user-string number) when a read of Source
// ran past its end.
void RequireRead(const TNavoFileBuffer& Source, int32_t What);
// A count read from Source that must lie in 0 .. BytesLeft / MinEntryBytes; What is the
// user-string number of what is counted.
int32_t LoadBoundedCount(TNavoFileBuffer& Source, int32_t MinEntryBytes, int32_t What);

// Local time as days since 1899-12-30, and back; whole seconds.
TDateTime FileTimeToDateTime(std::filesystem::file_time_type Time);
// True for a date a file of the program can carry: 1900-01-01 to 2400-01-01. The file
// clock holds about 1882 to 2466, so any date past these bounds cannot be converted.
bool IsPackageFileDate(TDateTime Date);
// Date as a file time; a date past those bounds is taken at the nearer bound.
std::filesystem::file_time_type DateTimeToFileTime(TDateTime Date);

}  // namespace navo
