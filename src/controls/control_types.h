// Small value types the suite's controls share: text alignment, font styles and
// colours with the system colours they may name.
#pragma once

#include <cstdint>

#include "foundation/value_types.h"  // TColor

class QColor;

namespace navo {

enum TAlignment : int32_t { taLeftJustify, taRightJustify, taCenter };

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;  // a set of TFontStyle bits

// Colours as red | green << 8 | blue << 16.
constexpr TColor RGBColor(int32_t red, int32_t green, int32_t blue) {
  return static_cast<TColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int32_t RedOf(TColor color) { return color & 0xFF; }
constexpr int32_t GreenOf(TColor color) { return (color >> 8) & 0xFF; }
constexpr int32_t BlueOf(TColor color) { return (color >> 16) & 0xFF; }

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clSilver = RGBColor(192, 192, 192);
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
QColor ToQColor(TColor color);

}  // namespace navo
