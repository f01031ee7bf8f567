// Feeds arbitrary bytes to the update list reader, as a hostile server would (the engine
// checks signatures before this step; here nothing does). Every entry kept names a
// package by the name rules and holds sizes within the bounds; a sound list writes bytes
// that read back to the same bytes.
#include <cstdint>
#include <span>

#include "exchange/update/package_rules.h"
#include "exchange/update/update_bytes.h"
#include "exchange/update/update_list.h"
#include "foundation/file_buffer.h"
#include "fuzz_check.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TNavoUpdateOwner owner;
  TNavoUpdateList list(&owner);
  TNavoFileBuffer buffer;
  try {
    LoadUpdateBytes(std::span<const uint8_t>(data, size), kMaxUpdateListBytes, buffer);
  } catch (const TNavoUpdateFormatError&) {
    return 0;
  }
  const bool sound = list.LoadBinary(buffer);
  Check(sound == (owner.ErrorCode() == ecNoError));
  for (const TNavoPackageInfo& info : list.Packages()) {
    Check(IsValidPackageName(info.PackageName));
    Check(info.SizeOnDisk >= 0 && info.SizeOnDisk <= kMaxPackageBytes);
  }
  if (!sound) return 0;
  TNavoFileBuffer written;
  list.SaveBinary(written);
  TNavoUpdateList again;
  Check(again.LoadBinary(written));
  TNavoFileBuffer rewritten;
  again.SaveBinary(rewritten);
  Check(written.SameContents(rewritten));
  return 0;
}
