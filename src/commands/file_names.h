// Comparing file names the way the file commands do (letters A–Z without regard to case),
// and taking them apart.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace navo {

inline bool SameFileName(const std::string& A, const std::string& B) {
  const auto upper = [](char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; };
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [&](char a, char b) { return upper(a) == upper(b); });
}

// The folder of a file name, without the separator at its end.
inline std::string FolderOf(const std::string& FileName) {
  return std::filesystem::path(FileName).parent_path().string();
}

// FileName from the root: a relative name taken from the working folder. A name that
// cannot be made so is given back as it was.
inline std::string AbsoluteFileName(const std::string& FileName) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(FileName, error);
  return error ? FileName : whole.lexically_normal().string();
}

// Name with the model extension: kept when it already ends in ".nbm" in any case.
inline std::string WithModelExtension(const std::string& Name) {
  if (SameFileName(std::filesystem::path(Name).extension().string(), ".nbm")) return Name;
  return Name + ".nbm";
}

}  // namespace navo
