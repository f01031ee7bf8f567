// Earlier builds wrote a short tag where a subsystem's block lies ("stand-in tank list"
// and the like), before the blocks had their real layout. Such files still open: a
// tag found where the block begins is taken for the block's empty form.
#pragma once

#include <cstring>
#include <source_location>
#include <string>
#include <vector>

#include "foundation/file_buffer.h"

namespace navo {

// True, with the tag consumed, when Source holds Tag as a string at its position.
// The look is the block's own first read: Reader, the block's reader, reads it.
inline bool SkipLegacyBlockTag(TNavoFileBuffer& Source, const char* Tag,
                               std::source_location Reader = std::source_location::current()) {
  const int32_t length = static_cast<int32_t>(std::strlen(Tag));
  if (Source.Error()) return false;
  std::vector<char> stored(static_cast<size_t>(4 + length));
  if (!Source.Peek(stored.data(), 4 + length, Reader)) return false;
  int32_t storedLength = 0;
  std::memcpy(&storedLength, stored.data(), 4);
  if (storedLength != length || std::memcmp(stored.data() + 4, Tag, static_cast<size_t>(length)) != 0) return false;
  std::string tag;
  Source.Load(tag, Reader);
  return true;
}

}  // namespace navo
