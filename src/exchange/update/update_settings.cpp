/*
 * Reads the update settings from a small text file and supplies the maker's public key.
 * LoadUpdateSettings starts from the defaults and overwrites only what it recognises, so odd lines
 * need no error path.
 */
#include "exchange/update/update_settings.h"

#include <fstream>

#include "platform/system_services.h"

namespace navo {

namespace {

// The maker's minisign public key; its secret half is kept by the maker, never here.
constexpr const char* kMakerPublicKey = "RWTSNnb/u1wYw+8OPdiLHZGb//Ih3u2M65cGzvTK7Dx6kqqggsacFscG";
constexpr std::streamsize kMaxSettingsLine = 4096;

// "\r" counts as blank, so files with Windows line ends read the same.
std::string Trimmed(const std::string& Text) {
  const size_t first = Text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return Text.substr(first, Text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::filesystem::path UpdateSettingsFile() {
  const std::string local = LocalAppDataFolder();
  return local.empty() ? std::filesystem::path() : std::filesystem::path(local) / "Vantrelia" / "update.cfg";
}

TNavoUpdateSettings LoadUpdateSettings(const std::filesystem::path& Filename) {
  TNavoUpdateSettings settings;
  std::ifstream in(Filename);
  std::string line;
  // Skipped lines count towards the 100 as well.
  for (int32_t lines = 0; lines < 100 && std::getline(in, line); ++lines) {
    if (static_cast<std::streamsize>(line.size()) > kMaxSettingsLine) continue;
    // The first "=" splits the line, so a value may contain more of them: "ca = /a=b.pem" gives
    // "/a=b.pem".
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trimmed(line.substr(0, equals));
    const std::string value = Trimmed(line.substr(equals + 1));
    if (key == "base") settings.BaseAddress = value.empty() || value.back() == '/' ? value : value + "/";
    else if (key == "list") settings.ListName = value;
    else if (key == "ca") settings.CaFile = value;
  }
  return settings;
}

// rfind from position 0 is a prefix test, and it minds case.
bool UpdateServerSet(const TNavoUpdateSettings& Settings) { return Settings.BaseAddress.rfind("https://", 0) == 0; }

TNavoPublicKey MakerPublicKey() {
  // Dereferenced without a check, so the constant must be a key that ParsePublicKey accepts.
  static const TNavoPublicKey key = *ParsePublicKey(kMakerPublicKey);
  return key;
}

}  // namespace navo
