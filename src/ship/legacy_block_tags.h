// Earlier builds wrote a short tag where a subsystem's block lies ("stand-in tank list"
// and the like), before the blocks had their real layout. Such files still open: a
// tag found where the block begins is taken for the block's empty form.
#pragma once

#include <cstring>
#include <string>

#include "foundation/file_buffer.h"

namespace navo {

// True, with the tag consumed, when Source holds Tag as a string at its position.
inline bool SkipLegacyBlockTag(TNavoFileBuffer& Source, const char* Tag) {
  const int32_t length = static_cast<int32_t>(std::strlen(Tag));
  if (Source.Error() || Source.BytesLeft() < 4 + length) return false;
  const uint8_t* at = Source.Data().data() + Source.Position();
  int32_t stored = 0;
  std::memcpy(&stored, at, 4);
  if (stored != length || std::memcmp(at + 4, Tag, static_cast<size_t>(length)) != 0) return false;
  std::string tag;
  Source.Load(tag);
  return true;
}

}  // namespace navo
