#include "loading/exchange/exchange_file_io.h"

#include "foundation/compression.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

TNavoFileVersion ReadExchangeVersion(TNavoFileBuffer& Source, TNavoFileVersion Newest) {
  uint8_t version = 0;
  Source.Load(version);
  if (Source.Error()) throw TNavoExchangeRefusal(DamagedExchangeFileMessage(GetUserString(2601)));
  if (version > static_cast<uint8_t>(Newest))
    throw TNavoExchangeRefusal(GetUserString(113) + "\n" + GetUserString(188) + ".");
  const auto result = static_cast<TNavoFileVersion>(version);
  Source.SetVersion(result);
  return result;
}

std::string DamagedExchangeFileMessage(const std::string& Detail) {
  return FormatUserString(2600, {Detail});
}

std::filesystem::path WithExchangeExtension(const std::filesystem::path& FileName, const char* Extension) {
  std::filesystem::path result = FileName;
  result.replace_extension(Extension);
  return result;
}

TNavoExchangeResult SaveExchangeFile(TNavoFileBuffer& Buffer, const std::filesystem::path& FileName) {
  TNavoExchangeResult result;
  if (Buffer.SaveToFile(FileName)) {
    result.Status = TNavoExchangeStatus::Done;
  } else {
    result.Status = TNavoExchangeStatus::Failed;
    result.Message = Buffer.ErrorMessage();
  }
  return result;
}

TNavoExchangeResult PrepareExchangeBuffer(TNavoFileBuffer& Buffer, bool Decompress) {
  TNavoExchangeResult result;
  Buffer.Reset();
  if (!Decompress) return result;
  Buffer.RemoveCompressionStr();
  if (!Buffer.Compressed()) return result;
  try {
    Buffer.Decompress();
  } catch (const TNavoCompressionError& error) {
    result.Status = TNavoExchangeStatus::Refused;
    result.Message = DamagedExchangeFileMessage(error.what());
  }
  Buffer.Reset();
  return result;
}

TNavoExchangeResult LoadExchangeFile(TNavoFileBuffer& Buffer, const std::filesystem::path& FileName, bool Decompress) {
  try {
    Buffer.LoadFromFile(FileName);
  } catch (const TNavoInOutError& error) {
    TNavoExchangeResult result;
    result.Status = TNavoExchangeStatus::Failed;
    result.Message = error.what();
    return result;
  }
  if (!Decompress && Buffer.Compressed()) {
    // This kind of file is never compressed: one that is was not written as one.
    TNavoExchangeResult result;
    result.Status = TNavoExchangeStatus::Refused;
    result.Message = DamagedExchangeFileMessage(GetUserString(2602));
    return result;
  }
  return PrepareExchangeBuffer(Buffer, Decompress);
}

}  // namespace navo
