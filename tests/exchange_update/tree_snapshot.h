// Everything a folder tree holds, for tests that a refused update leaves an install root
// byte for byte as it was: every entry's kind, permissions, link target and bytes.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace navo::test {

inline std::map<std::string, std::string> TreeSnapshot(const std::filesystem::path& Root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> entries;
  for (auto it = fs::recursive_directory_iterator(Root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::file_status status = it->symlink_status();
    std::string& what = entries[fs::relative(it->path(), Root).string()];
    what = std::to_string(static_cast<int>(status.permissions())) + " ";
    if (fs::is_symlink(status)) {
      what += "link " + fs::read_symlink(it->path()).string();
    } else if (fs::is_directory(status)) {
      what += "folder";
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      what += "file " + bytes.str();
    }
  }
  return entries;
}

}  // namespace navo::test
