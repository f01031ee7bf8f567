// File names as the file commands take them: compared with letters A–Z without regard
// to case, and their folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

namespace navo {

inline bool SameFileName(const std::string& A, const std::string& B) {
  const auto upper = [](char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; };
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [&](char a, char b) { return upper(a) == upper(b); });
}

// The folder part of a file name, to remember as the next dialog's start.
inline std::string FolderOf(const std::string& FileName) {
  return std::filesystem::path(FileName).parent_path().string();
}

}  // namespace navo
