// Feeds arbitrary text to the GHS geometry file reader. A refused file leaves the object
// as it was; an accepted one gives its sections, frames, box and report, and writes
// lines that the reader takes again without harm.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/formats/ghs_object.h"
#include "fuzz_check.h"
#include "geometry/curves/spline.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TNavoGHSObject ghs;
  std::string message;
  TNavoNotices notices;
  if (!ghs.LoadFromText(text, message, notices)) {
    Check(!message.empty() && ghs.NumberOfShapes() == 0);
    return 0;
  }
  std::vector<std::unique_ptr<TNavoSpline>> sections;
  ghs.ExtractHullIntersections(sections);
  (void)ghs.ExtractFrameTable();
  T3DCoordinate min, max;
  ghs.Extents(min, max);
  (void)ghs.ExportData();
  std::string lines;
  for (const std::string& line : ghs.SaveToStrings(notices)) lines += line + "\n";
  TNavoGHSObject again;
  (void)again.LoadFromText(lines, message, notices);
  return 0;
}
