// Reading STL files, binary and ASCII. A file is binary exactly when its size is
// 84 + 50 · the count its header gives (so another program's header may begin with
// "solid"); otherwise it is read as ASCII by the published grammar in free layout. What
// the reader cannot take whole it refuses, naming the line where there is one: nothing
// is returned half.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value_types.h"

namespace navo {

using TNavoSTLFacet = std::array<T3DCoordinate, 3>;

enum class TNavoSTLForm { Binary, Ascii };

struct TNavoSTLReadResult {
  bool Ok = false;
  TNavoSTLForm Form = TNavoSTLForm::Ascii;
  std::vector<TNavoSTLFacet> Facets;
  // Why the file was refused (with its line for ASCII); empty when Ok.
  std::string Error;
};

// Files larger than this are refused before they are read.
inline constexpr std::uintmax_t kMaxSTLFileBytes = 1024u * 1024u * 1024u;

// The facets of a file's bytes; every coordinate is a finite number.
TNavoSTLReadResult ReadSTL(std::string_view Bytes);
// The same for a file; a missing, unreadable or too large file is refused.
TNavoSTLReadResult LoadSTLFile(const std::filesystem::path& FileName);

}  // namespace navo
