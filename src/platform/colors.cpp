#include "platform/colors.h"

namespace navo {

namespace {

TColor SystemColorRGB(int32_t element) {
  switch (element) {
    case 5: return clWhite;                       // window background
    case 8: return clBlack;                       // window text
    case 13: return RGBColor(0, 120, 215);        // selection
    case 14: return clWhite;                      // selected text
    case 15: return RGBColor(240, 240, 240);      // button face
    case 16: return RGBColor(160, 160, 160);      // button shadow
    case 17: return RGBColor(109, 109, 109);      // disabled text
    case 18: return clBlack;                      // button text
    case 20: return clWhite;                      // button highlight
    default: return clBlack;
  }
}

}  // namespace

TColor ColorToRGB(TColor color) {
  if (color < 0) return SystemColorRGB(color & 0xFF);
  return color & 0xFFFFFF;
}

}  // namespace navo
