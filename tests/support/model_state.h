// What a window's Cancel must leave as it was: the model's bytes, its undo list and its
// changed flag.
#pragma once

#include <cstdint>
#include <vector>

#include "support/model_bytes.h"
#include "ship/ship.h"

namespace navo::test {

// The model's bytes without its preview picture: the picture is drawn anew at each save
// from what happens to be built, so it differs between two saves of the same model.
inline std::vector<uint8_t> ModelData(TNavoShip& Ship) {
  TNavoProjectSettings& p = Ship.ProjectSettings();
  const bool preview = p.FSavePreview;
  p.FSavePreview = false;
  std::vector<uint8_t> bytes = ModelBytes(Ship);
  p.FSavePreview = preview;
  return bytes;
}

struct TModelState {
  std::vector<uint8_t> Bytes;
  int32_t Steps = 0, Position = 0;
  bool Changed = false;
  bool operator==(const TModelState&) const = default;
};

inline TModelState ModelState(TNavoShip& Ship) {
  return {ModelData(Ship), Ship.UndoCount(), Ship.UndoPosition(), Ship.FileChanged()};
}

}  // namespace navo::test
