// Colours as the suite passes them around: red in the lowest byte, then green and blue
// (0x00BBGGRR). Negative values name system colours, resolved to RGB before a colour is
// taken apart.
#pragma once

#include <cstdint>

#include "platform/value_types.h"  // TColor

namespace navo {

constexpr TColor RGBColor(int32_t red, int32_t green, int32_t blue) {
  return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int32_t RedOf(TColor color) { return color & 0xFF; }
constexpr int32_t GreenOf(TColor color) { return (color >> 8) & 0xFF; }
constexpr int32_t BlueOf(TColor color) { return (color >> 16) & 0xFF; }

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clGray = RGBColor(128, 128, 128);
constexpr TColor clSilver = RGBColor(192, 192, 192);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clLime = RGBColor(0, 255, 0);
constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clNone = 0x1FFFFFFF;

// System colours: the high byte marks them, the low byte names the system element.
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;

// The RGB value of a colour; system colours resolve to the standard desktop scheme, so
// drawings come out the same on every machine.
TColor ColorToRGB(TColor color);

}  // namespace navo
