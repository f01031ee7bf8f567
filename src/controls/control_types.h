// Small value types the suite's controls share: text alignment, font styles and colours.
#pragma once

#include <cstdint>

#include "controls/text_alignment.h"
#include "platform/canvas.h"  // TFontStyle, TFontStyles
#include "platform/colors.h"
#include "platform/qt/qt_color.h"  // ToQColor

namespace navo {

// TAlignment comes with controls/text_alignment.h, TFontStyle and TFontStyles with the
// canvas, colours and system colours with platform/colors.h, ToQColor with
// platform/qt/qt_color.h.

}  // namespace navo
