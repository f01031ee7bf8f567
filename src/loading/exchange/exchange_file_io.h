// What the exchange files share: the version byte and its refusal of newer files, the
// file names with their fixed extension, and saving and opening a buffer with the
// result to show.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "foundation/file_buffer.h"
#include "foundation/file_versions.h"
#include "loading/exchange/exchange_result.h"

namespace navo {

// Smallest stored weight item: description length, group, weight, centre, both ends and
// the light-ship flag; bounds the item counts by the bytes left.
inline constexpr int32_t kExchangeWeightItemBytes = 4 + 4 + 4 + 12 + 4 + 4 + 1;

// A file the exchange readers will not read; what() is the message to show.
class TNavoExchangeRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the version byte and makes it the buffer's version. A version above Newest (the
// one this build writes such files at) throws TNavoExchangeRefusal with the "later
// version" message; a file without even that byte throws it as damaged.
TNavoFileVersion ReadExchangeVersion(TNavoFileBuffer& Source, TNavoFileVersion Newest);

// The message for a file whose records cannot be read.
std::string DamagedExchangeFileMessage(const std::string& Detail);

// FileName with its extension replaced (".lc", ".vwd").
std::filesystem::path WithExchangeExtension(const std::filesystem::path& FileName, const char* Extension);

// Saves the buffer atomically; Failed with the reason when it cannot.
TNavoExchangeResult SaveExchangeFile(TNavoFileBuffer& Buffer, const std::filesystem::path& FileName);
// Loads a file into the buffer (decompressed when it carries the compression marker and
// Decompress is set); Failed when it cannot be opened, Refused when it cannot be
// decompressed, NothingToDo when loaded.
TNavoExchangeResult LoadExchangeFile(TNavoFileBuffer& Buffer, const std::filesystem::path& FileName, bool Decompress);
// The same for bytes already in memory.
TNavoExchangeResult PrepareExchangeBuffer(TNavoFileBuffer& Buffer, bool Decompress);

}  // namespace navo
