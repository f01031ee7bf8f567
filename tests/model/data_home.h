// A fresh user data folder for one test: XDG_DATA_HOME points to it while the object
// lives, and it is removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_folder.h"

namespace navo::test {

class ScopedDataHome {
 public:
  ScopedDataHome() {
    const char* previous = std::getenv("XDG_DATA_HOME");
    FPrevious = previous != nullptr ? previous : "";
    ::setenv("XDG_DATA_HOME", Folder().c_str(), 1);
  }
  ~ScopedDataHome() { ::setenv("XDG_DATA_HOME", FPrevious.c_str(), 1); }
  // The program's folder inside it, where preferences and backups live.
  std::filesystem::path UserFolder() const { return FScratch.Path() / "Vantrelia"; }
  const std::string& Folder() const { return FFolder; }

 private:
  navo::test::ScratchFolder FScratch{"navo_data"};
  std::string FFolder = FScratch.Path().string();
  std::string FPrevious;
};

}  // namespace navo::test
