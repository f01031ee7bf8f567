// Loads arbitrary bytes as a language file: it must load or fail with TNavoLanguageError,
// never crash, never allocate more than the bytes can account for, and leave the object
// as it was when it fails.
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/file_buffer.h"
#include "language/language_file.h"

namespace {

// Streams that decode to many megabytes spend the run in the -lh5- decoder, which has
// its own target; here the time goes to the payload reader.
constexpr uint32_t kLargestDecodedSize = 1 << 20;

bool DecodesLarge(const navo::TNavoFileBuffer& buffer) {
  if (!buffer.Compressed() || buffer.Count() < 4) return false;
  const uint8_t* size = buffer.Data().data();
  const uint32_t decoded = size[0] | (size[1] << 8) | (size[2] << 16) | (uint32_t{size[3]} << 24);
  return decoded > kLargestDecodedSize;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  navo::TNavoFileBuffer buffer;
  buffer.LoadFromStream(std::span<const uint8_t>(data, size));
  if (DecodesLarge(buffer)) return 0;
  navo::TNavoLanguageFile file;
  file.WriteValue("User", "User0001", "One", "Eins", true);
  try {
    file.LoadFromBuffer(buffer);
  } catch (const navo::TNavoLanguageError&) {
    if (file.Count() != 1 || file.GetSection(0)->Count() != 1) __builtin_trap();
  }
  return 0;
}
