// The bytes a model record saves, to compare a model before and after something that
// must leave it as it was. Taking them is no save: the changed flag stays as it was.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/file_buffer.h"
#include "ship/ship.h"

namespace navo::test {

inline std::vector<uint8_t> ModelBytes(TNavoShip& Ship) {
  const bool changed = Ship.FileChanged();
  TNavoFileBuffer buffer;
  Ship.SaveBinary(buffer);
  Ship.SetFileChanged(changed);
  return {buffer.ValidBytes().begin(), buffer.ValidBytes().end()};
}

// Saves Ship and reads it back as its file would come back: reading completes what a model
// built in code may lack (the default weight groups), as every model a user opens has them.
// True when it reads.
inline bool ReadBackAsFile(TNavoShip& Ship) {
  TNavoFileBuffer file;
  Ship.SaveBinary(file);
  file.Reset();
  return Ship.LoadBinary(file);
}

// Opens Bytes as Ship's model file would be opened; true when it reads.
inline bool OpenFromBytes(TNavoShip& Ship, const std::vector<uint8_t>& Bytes) {
  TNavoFileBuffer buffer;
  buffer.Add(std::span<const uint8_t>(Bytes));
  return Ship.LoadBinary(buffer);
}

}  // namespace navo::test
