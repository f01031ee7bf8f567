// The bounds and name rules every update list and package is held to before anything in
// it is used: what a server could send cannot name a file outside the install root, nor
// make the reader allocate without bound.
#pragma once

#include <cstdint>
#include <string_view>

namespace navo {

// The file version of packages and lists.
inline constexpr int32_t kUpdateFileVersion = 1;
// A list is at most 1 MiB on the wire, a package at most 256 MiB, and neither decodes to
// more than 1 GiB.
inline constexpr int64_t kMaxUpdateListBytes = int64_t{1} << 20;
inline constexpr int64_t kMaxPackageBytes = int64_t{256} << 20;
inline constexpr int64_t kMaxDecodedUpdateBytes = int64_t{1} << 30;
// A relative path is at most this long, each component at most kMaxPathComponent.
inline constexpr size_t kMaxPackagePath = 1024;
inline constexpr size_t kMaxPathComponent = 255;

// One of [A-Za-z0-9._-].
constexpr bool IsPortableNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

// A relative path of components of [A-Za-z0-9._-] joined by "/", none empty, "." or
// "..": no absolute name, backslash, drive letter or control character passes.
bool IsSafePackagePath(std::string_view Path);

// A package's name on the server: [A-Za-z0-9._-]+ ending in ".udp", no folder.
bool IsValidPackageName(std::string_view Name);

}  // namespace navo
