// A fresh folder of a test's own under the system's temporary folder, removed with
// everything in it when the object goes. mkdtemp picks a name no other process holds, so
// concurrent runs of the same tests never share or delete each other's files.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace navo::test {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& Prefix = "navo") {
    std::string pattern = (std::filesystem::temp_directory_path() / (Prefix + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
    FPath = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // Tests may leave a read-only folder behind; the owner may always remove it.
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(FPath, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The path of Name inside the folder (the file itself is not made).
  std::string File(const std::string& Name) const { return (FPath / Name).string(); }

 private:
  std::filesystem::path FPath;
};

}  // namespace navo::test
