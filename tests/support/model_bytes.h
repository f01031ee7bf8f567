// The bytes a model record saves, to compare a model before and after something that
// must leave it as it was. Taking them is no save: the changed flag stays as it was.
#pragma once

#include <cstdint>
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

}  // namespace navo::test
