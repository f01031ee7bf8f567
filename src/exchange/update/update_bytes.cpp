/*
 * Brings bytes from memory or disk into a file buffer under size limits, and converts between file
 * times and day-number dates. LoadUpdateFile reads through ReadBoundedFile and hands the bytes to
 * LoadUpdateBytes, which decodes them if they are compressed. Readers of fields then use
 * RequireRead and LoadBoundedCount on that buffer. Broken rules surface as TNavoUpdateFormatError.
 */
#include "exchange/update/update_bytes.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "exchange/update/package_rules.h"
#include "foundation/compression.h"
#include "foundation/file_buffer.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

constexpr double kUnixEpochDays = 25569.0;  // 1970-01-01 as days since 1899-12-30
constexpr double kSecondsPerDay = 86400.0;
constexpr double kFirstFileDay = 2.0;  // 1900-01-01
constexpr double kLastFileDay = 182623.0;  // 2400-01-01

int64_t LocalOffsetSeconds(time_t At) {
  struct tm local {};
  if (localtime_r(&At, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace

void LoadUpdateBytes(std::span<const uint8_t> Bytes, int64_t MaxBytes, TNavoFileBuffer& Destination) {
  Destination.Clear();
  if (static_cast<int64_t>(Bytes.size()) > MaxBytes)
    throw TNavoUpdateFormatError(FormatUserString(5270, {std::to_string(MaxBytes)}));
  Destination.LoadFromStream(Bytes);
  if (!Destination.Compressed()) return;
  // The declared size is checked before Decompress, so an oversized claim is refused before any
  // decoding starts.
  const auto declared = DeclaredDecodedSize(Destination.ValidBytes());
  if (!declared || *declared < 0 || *declared > kMaxDecodedUpdateBytes) {
    Destination.Clear();
    throw TNavoUpdateFormatError(GetUserString(5271));
  }
  try {
    Destination.Decompress();
  } catch (const TNavoCompressionError& error) {
    Destination.Clear();
    throw TNavoUpdateFormatError(FormatUserString(5272, {error.what()}));
  }
  Destination.Reset();
}

bool LoadUpdateFile(const std::filesystem::path& Filename, int64_t MaxBytes, TNavoFileBuffer& Destination) {
  Destination.Clear();
  std::error_code error;
  if (!std::filesystem::exists(Filename, error)) return false;
  try {
    LoadUpdateBytes(ReadBoundedFile(Filename, MaxBytes), MaxBytes, Destination);
  } catch (const TNavoUpdateFormatError& refusal) {
    throw TNavoUpdateFormatError(FormatUserString(5273, {Filename.string(), refusal.what()}));
  }
  return true;
}

std::vector<uint8_t> ReadBoundedFile(const std::filesystem::path& Filename, int64_t MaxBytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(Filename, error))
    throw TNavoUpdateFormatError(FormatUserString(5274, {Filename.string()}));
  std::ifstream in(Filename, std::ios::binary);
  std::vector<uint8_t> bytes;
  char block[32768];
  while (in) {
    // The limit is applied to the bytes actually read, so it also holds for a file that grows
    // meanwhile. A file of 70000 bytes arrives as 32768, 32768 and 4464; the short last read sets
    // eof and ends the loop.
    in.read(block, sizeof block);
    const auto got = in.gcount();
    if (static_cast<int64_t>(bytes.size()) + got > MaxBytes)
      throw TNavoUpdateFormatError(FormatUserString(5275, {Filename.string(), std::to_string(MaxBytes)}));
    bytes.insert(bytes.end(), block, block + got);
  }
  // A file that could not be opened skips the loop without reaching eof, so it is refused here
  // too.
  if (in.bad() || !in.eof()) throw TNavoUpdateFormatError(FormatUserString(5276, {Filename.string()}));
  return bytes;
}

void RequireRead(const TNavoFileBuffer& Source, int32_t What) {
  if (Source.Error()) throw TNavoUpdateFormatError(FormatUserString(5277, {GetUserString(What)}));
}

int32_t LoadBoundedCount(TNavoFileBuffer& Source, int32_t MinEntryBytes, int32_t What) {
  int32_t count = -1;
  Source.Load(count);
  RequireRead(Source, What);
  // Dividing avoids the overflow that count * MinEntryBytes could bring. With 130 bytes left and
  // entries of at least 51, at most 2 are accepted.
  if (count < 0 || count > Source.BytesLeft() / MinEntryBytes)
    throw TNavoUpdateFormatError(FormatUserString(5278, {GetUserString(What), std::to_string(count)}));
  return count;
}

TDateTime FileTimeToDateTime(std::filesystem::file_time_type Time) {
  const auto system = std::chrono::file_clock::to_sys(Time);
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
  const int64_t local = seconds + LocalOffsetSeconds(static_cast<time_t>(seconds));
  return kUnixEpochDays + static_cast<double>(local) / kSecondsPerDay;
}

// NaN fails both comparisons and so gives false.
bool IsPackageFileDate(TDateTime Date) { return Date >= kFirstFileDay && Date <= kLastFileDay; }

std::filesystem::file_time_type DateTimeToFileTime(TDateTime Date) {
  // NaN is replaced first because clamp cannot order it.
  Date = std::isnan(Date) ? kFirstFileDay : std::clamp(Date, kFirstFileDay, kLastFileDay);
  // Rounds because a day fraction is seldom exact in a double, and cutting could lose a second.
  // 25570.25 gives 1.25 * 86400 = 108000.
  const auto local = static_cast<int64_t>(std::llrint((Date - kUnixEpochDays) * kSecondsPerDay));
  // The offset is the one in force at that local time; one guess and one correction.
  int64_t seconds = local - LocalOffsetSeconds(static_cast<time_t>(local));
  // Take a zone that goes from UTC-5 to UTC-4 at 07:00 UTC, and local time 03:30. The guess uses
  // the offset at 03:30 UTC, -5, and gives 08:30 UTC; the offset there is -4, which gives the
  // right 07:30 UTC.
  seconds = local - LocalOffsetSeconds(static_cast<time_t>(seconds));
  const std::chrono::sys_seconds system{std::chrono::seconds(seconds)};
  return std::chrono::file_clock::from_sys(system);
}

}  // namespace navo
