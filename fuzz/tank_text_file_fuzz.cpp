// Feeds arbitrary text to the text import's parser, as a damaged or hostile tank text
// file would. A refused text names a line of the file; an accepted one holds only valid
// bounds, box types and tank indices of its own tanks.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "tanks/tank_text_file.h"

using namespace navo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TNavoTankTextFile file;
  int32_t line = 0;
  std::string message;
  if (!ParseTankTextFile(text, file, line, message)) {
    Check(line >= 1 && !message.empty());
    return 0;
  }
  for (const TNavoTextTank& tank : file.Tanks)
    for (const TNavoTextCompartment& c : tank.Compartments) {
      Check(c.Type == ctBoxSimple || c.Type == ctBoxAdvanced);
      for (std::string bound : c.Bounds) {
        const std::string normal = bound;
        Check(ValidBoundaryValue(bound) && bound == normal);
      }
    }
  for (const TNavoTextLoadCase& loadCase : file.LoadCases)
    for (const TNavoTextLoadItem& item : loadCase.Items) {
      Check(item.ItemType != ltWeightList && item.ItemType != ltLightShip);
      for (int32_t index : item.Tanks) Check(index >= 0 && static_cast<size_t>(index) < file.Tanks.size());
    }
  return 0;
}
