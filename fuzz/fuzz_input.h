// A fuzz input read as a block of a model file: its first byte chooses the file version
// among those that gate the block's fields, the rest are the block's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/file_buffer.h"

namespace navo {

// Fills Buffer (quiet on errors, at the chosen version, positioned at the start); false
// for an empty input.
inline bool LoadVersionedInput(const uint8_t* Data, size_t Size, std::span<const TNavoFileVersion> Versions,
                               TNavoFileBuffer& Buffer) {
  if (Size == 0) return false;
  Buffer.SetShowErrors(false);
  Buffer.SetVersion(Versions[Data[0] % Versions.size()]);
  Buffer.Add(std::span<const uint8_t>(Data + 1, Size - 1));
  Buffer.Reset();
  return true;
}

}  // namespace navo
