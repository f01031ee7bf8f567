// Feeds arbitrary bytes to the update package reader, as a hostile server or file would
// (the engine checks signatures before this step; here nothing does). A refused package
// stays empty with a reason and its owner's code; an accepted one holds only safe
// relative names and writes bytes that read back to the same bytes.
#include <cstdint>
#include <span>

#include "exchange/update/package_rules.h"
#include "exchange/update/update_bytes.h"
#include "exchange/update/update_package.h"
#include "foundation/file_buffer.h"
#include "fuzz_check.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TNavoUpdateOwner owner;
  TNavoUpdatePackage package(&owner);
  TNavoFileBuffer buffer;
  try {
    LoadUpdateBytes(std::span<const uint8_t>(data, size), kMaxPackageBytes, buffer);
  } catch (const TNavoUpdateFormatError&) {
    Check(buffer.Count() == 0);
    return 0;
  }
  if (!package.LoadBinary(buffer)) {
    Check(!package.Refusal().empty() && owner.ErrorCode() == ecInvalidPackage && package.NoFiles() == 0);
    return 0;
  }
  int64_t sum = 0;
  for (const TNavoFileRecord& record : package.Files()) {
    Check(IsSafePackagePath(record.Filename));
    Check(record.FileSize == static_cast<int64_t>(record.Data.size()));
    sum += record.FileSize;
  }
  Check(buffer.Count() == 0 || sum == package.TotalSize());
  TNavoFileBuffer written;
  package.SaveBinary(written);
  TNavoUpdatePackage again;
  Check(again.LoadBinary(written));
  TNavoFileBuffer rewritten;
  again.SaveBinary(rewritten);
  Check(written.SameContents(rewritten));
  return 0;
}
