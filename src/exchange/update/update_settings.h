// Where updates come from: the server's base address, the list's name and extra
// certificate authorities, read from the user's "update.cfg" (lines "key = value"), and
// the maker's public key, a constant of the program. Without a base address there is no
// update service: the command is disabled and no silent check runs.
#pragma once

#include <filesystem>
#include <string>

#include "exchange/update/signature.h"

namespace navo {

struct TNavoUpdateSettings {
  std::string BaseAddress;  // "base": https://..., ending in "/"
  std::string ListName = "updates.lst";  // "list"
  std::string CaFile;  // "ca": a PEM file of extra authorities, for private servers and tests
};

// The settings file in the user's data folder: $XDG_DATA_HOME/Vantrelia/update.cfg.
std::filesystem::path UpdateSettingsFile();
// Reads Filename; a missing or unreadable file gives the defaults (no base address).
// Unknown keys are ignored; a base address gets a trailing "/".
TNavoUpdateSettings LoadUpdateSettings(const std::filesystem::path& Filename = UpdateSettingsFile());
// True when a base address is set (an https:// one: the engine refuses any other).
bool UpdateServerSet(const TNavoUpdateSettings& Settings);
// The key the maker signs lists and packages with.
TNavoPublicKey MakerPublicKey();

}  // namespace navo
