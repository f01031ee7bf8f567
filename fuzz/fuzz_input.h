// Fuzz inputs read as a block of a model file (its first byte chooses the file version
// among those that gate the block's fields, the rest are the block's bytes) or as a
// whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "foundation/file_buffer.h"

namespace navo {

// Fills Buffer (at the chosen version, positioned at the start); false
// for an empty input.
inline bool LoadVersionedInput(const uint8_t* Data, size_t Size, std::span<const TNavoFileVersion> Versions,
                               TNavoFileBuffer& Buffer) {
  if (Size == 0) return false;
  Buffer.SetVersion(Versions[Data[0] % Versions.size()]);
  Buffer.Add(std::span<const uint8_t>(Data + 1, Size - 1));
  Buffer.Reset();
  return true;
}

// Fills Buffer with a file's bytes, the compression marker taken off;
// false for a compressed stream that declares more than 64 MiB, which the coder's own
// target covers.
inline bool LoadFileInput(const uint8_t* Data, size_t Size, TNavoFileBuffer& Buffer) {
  Buffer.Add(std::span<const uint8_t>(Data, Size));
  Buffer.RemoveCompressionStr();
  if (Buffer.Compressed() && Buffer.Count() >= 4) {
    int32_t declared = 0;
    std::memcpy(&declared, Buffer.Data().data(), 4);
    if (declared > (64 << 20)) return false;
  }
  return true;
}

}  // namespace navo
