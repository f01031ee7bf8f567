// A fresh user data folder for one test: XDG_DATA_HOME points to it while the object
// lives, and it is removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace navo::testing {

class ScopedDataHome {
 public:
  ScopedDataHome() {
    const char* previous = std::getenv("XDG_DATA_HOME");
    FPrevious = previous != nullptr ? previous : "";
    std::string folder = (std::filesystem::temp_directory_path() / "navo_data_XXXXXX").string();
    if (::mkdtemp(folder.data()) != nullptr) FFolder = folder;
    ::setenv("XDG_DATA_HOME", FFolder.c_str(), 1);
  }
  ~ScopedDataHome() {
    ::setenv("XDG_DATA_HOME", FPrevious.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
  }
  // The program's folder inside it, where preferences and backups live.
  std::filesystem::path UserFolder() const { return std::filesystem::path(FFolder) / "Vantrelia"; }
  const std::string& Folder() const { return FFolder; }

 private:
  std::string FFolder;
  std::string FPrevious;
};

}  // namespace navo::testing
