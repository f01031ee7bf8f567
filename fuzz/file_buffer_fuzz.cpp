// Feeds arbitrary bytes to the file buffer's readers, as a damaged or hostile file would.
// Input: byte 0 gives the number k of reader steps (mod 32) and, in its top bit, whether
// compressed contents are decoded first; bytes 1 .. k choose the readers; the rest is the
// buffer's contents (as loaded from a file, marker included). Decoding is optional so that
// most runs reach the readers quickly; the coder has its own fuzz target.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "foundation/compression.h"
#include "foundation/file_buffer.h"
#include "fuzz_check.h"
#include "platform/ui.h"

namespace {

using namespace navo;

void Step(TNavoFileBuffer& buffer, uint8_t op) {
  switch (op % 20) {
    case 0: { int32_t v; buffer.Load(v); break; }
    case 1: { int64_t v; buffer.Load(v); break; }
    case 2: { uint16_t v; buffer.Load(v); break; }
    case 3: { uint8_t v; buffer.Load(v); break; }
    case 4: { bool v; buffer.Load(v); break; }
    case 5: { float v; buffer.Load(v); break; }
    case 6: { double v; buffer.LoadDateTime(v); break; }
    case 7: { TColor v; buffer.LoadColor(v); break; }
    case 8: { TNavoFileVersion v = fv100; buffer.Load(v); break; }
    case 9: { T2DCoordinate v; buffer.Load(v); break; }
    case 10: { T3DCoordinate v; buffer.Load(v); break; }
    case 11: { T3DPlane v; buffer.Load(v); break; }
    case 12: { std::string v; buffer.Load(v); break; }
    case 13: { std::string v; buffer.LoadAnsiString(v); break; }
    case 14: { std::string v; buffer.LoadWideString(v); break; }
    case 15: {
      int32_t n = 0;
      TFloatArray values;
      buffer.Load(n, values);
      Check(n >= 0 && values.size() == static_cast<size_t>(n));
      break;
    }
    case 16: { TNavoTransformationMatrix m{}; buffer.Load(m); break; }
    case 17: { TJPEGImage image; buffer.Load(image); break; }
    case 18: { uint8_t raw[16]; buffer.Load(raw, op % 17); break; }
    case 19: buffer.Reset(); break;
  }
}

// Large decoded sizes only make runs slow here; the coder's own target covers them.
bool DecodedSizeIsSmall(const TNavoFileBuffer& buffer) {
  if (buffer.Count() < 4) return true;
  uint32_t size = 0;
  for (int i = 0; i < 4; ++i) size |= static_cast<uint32_t>(buffer.Data()[i]) << (8 * i);
  return size <= 65536;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ScopedHeadlessUi ui;  // records the read-error messages of this run only
  const size_t steps = std::min<size_t>(data[0] % 32, size - 1);
  const std::span<const uint8_t> ops(data + 1, steps);
  const std::span<const uint8_t> contents(data + 1 + steps, size - 1 - steps);

  TNavoFileBuffer buffer;
  buffer.LoadFromStream(contents);
  if (buffer.Compressed() && (data[0] & 0x80) != 0 && DecodedSizeIsSmall(buffer)) {
    try {
      buffer.Decompress();
    } catch (const TNavoCompressionError&) {
      Check(buffer.Compressed());  // a failed decode leaves the buffer as it was
    }
  }
  const int32_t count = buffer.Count();
  for (uint8_t op : ops) {
    Step(buffer, op);
    Check(buffer.Count() == count);
    Check(buffer.Position() >= 0 && buffer.Position() <= int64_t{count} + 2);
  }
  return 0;
}
