// Feeds arbitrary text to the kernel's number readers, as a damaged exchange file or a
// strange clipboard would: reading numbers off a line, splitting fields, pasting a
// table. Whatever they accept must format back to text they read again.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "geometry/formatting.h"
#include "geometry/number_text.h"
#include "platform/ui.h"

namespace {

using namespace navo;

void CheckRoundTrip(long double value) {
  if (!std::isfinite(value)) return;
  std::string text;
  FormatValue(-1, text, value);
  Check(TextToFloat(text).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  if (const auto value = TextToFloat(input)) CheckRoundTrip(*value);
  float single = 0;
  if (ValidFloat(input, single)) Check(std::isfinite(single));
  int32_t integer = 0;
  ValidInteger(input, integer);

  std::string line = input;
  for (int32_t lineNr = 0; !line.empty(); ++lineNr) {
    const size_t before = line.size();
    try {
      CheckRoundTrip(ReadFloatFromLine(lineNr, line));
    } catch (const TNavoGeometryError&) {
    }
    Check(line.size() < before);  // every read consumes text, so the loop ends
  }

  TNavoStringArray parts;
  int32_t count = 0;
  for (char separator : {' ', ',', '\t', '\r'}) {
    SplitText(separator, input, parts, count);
    Check(count >= 0 && count <= static_cast<int32_t>(parts.size()));
  }

  ScopedHeadlessUi ui;
  ui->SetClipboardText(input);
  TFloatGrid grid;
  int32_t cols = 0, rows = 0;
  if (PasteGridFromClipboard(grid, cols, rows)) {
    for (int32_t r = 0; r < rows; ++r) Check(static_cast<int32_t>(grid[r].size()) == cols);
  }
  return 0;
}
