/*
 * Spawns the named program from the "current" folder with this process's environment and does not
 * wait for it.
 */
#include "exchange/update/restart.h"

#include <spawn.h>

#include "exchange/update/package_rules.h"

extern char** environ;

namespace navo {

bool StartInstalledProgram(const std::filesystem::path& Root, const std::string& Program) {
  // IsSafePackagePath lets folders through, so a slash is refused separately.
  if (!IsSafePackagePath(Program) || Program.find('/') != std::string::npos) return false;
  std::string path = (Root / "current" / Program).string();
  char* const argv[] = {path.data(), nullptr};
  pid_t child = 0;
  return posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace navo
