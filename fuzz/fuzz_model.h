// The model a fuzz target reads into: made once per run, its preferences and backups in a
// temporary folder of its own so that a run never touches the user's.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ship/ship.h"

namespace navo {

inline TNavoShip* NewFuzzModel(const std::string& Name) {
  static std::string folder;
  folder = "/tmp/navo_" + Name + "_XXXXXX";
  if (::mkdtemp(folder.data()) != nullptr) ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  auto* model = new TNavoShip();
  model->Preferences().FAutoBackup = false;
  return model;
}

}  // namespace navo
