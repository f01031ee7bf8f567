/*
 * Writes a small DXF text from two lists, the layers and the finished entity entries, and saves it
 * in one atomic write. Layer returns a cleaned name and registers it on first use, so that Text
 * can list it in the LAYER table ahead of the entities.
 */
#include "geometry/dxf_drawing.h"

#include <cctype>

#include "foundation/atomic_file.h"
#include "geometry/color_rules.h"

namespace navo {

std::string TNavoDXFDrawing::LayerName(const std::string& Text) {
  std::string name;
  for (const char c : Text) {
    // The upper-case form serves only the test; the letter is kept as written, so "Deck 2.1"
    // becomes "Deck21".
    const int upper = std::toupper(static_cast<unsigned char>(c));
    if ((upper >= '0' && upper <= '9') || (upper >= 'A' && upper <= 'Z')) name += c;
  }
  return name;
}

// The first colour given for a name stays; later calls with another colour change nothing.
std::string TNavoDXFDrawing::Layer(const std::string& Text, TColor Color) {
  const std::string name = LayerName(Text);
  for (const TLayer& layer : FLayers)
    if (layer.Name == name) return name;
  FLayers.push_back({name, FindDXFColorIndex(Color)});
  return name;
}

std::string TNavoDXFDrawing::Text() const {
  std::string text = "0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n2\r\nLAYER\r\n70\r\n" +
                     std::to_string(FLayers.size()) + "\r\n";
  for (const TLayer& layer : FLayers)
    text += "0\r\nLAYER\r\n2\r\n" + layer.Name + "\r\n70\r\n0\r\n62\r\n" + std::to_string(layer.ColorIndex) +
            "\r\n6\r\nCONTINUOUS\r\n";
  text += "0\r\nENDTAB\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n";
  for (const std::string& entry : FEntities) text += entry + "\r\n";
  return text + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

bool TNavoDXFDrawing::SaveToFile(const std::filesystem::path& Path, std::string* ErrorMessage) const {
  // The local string must live until the write returns, since the span only points into it.
  const std::string text = Text();
  return WriteFileAtomically(
      Path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), ErrorMessage);
}

}  // namespace navo
