// How a background picture sits in a view: the values a viewport's picture and the
// model's stored picture hand to each other.
#pragma once

#include <cstdint>

#include "geometry/viewport_interface.h"
#include "platform/colors.h"
#include "platform/screen_types.h"

namespace navo {

struct TNavoBackgroundPlacement {
  TNavoViewType View = fvPerspective;
  TPoint Origin{};
  float XScale = 1.0f;
  float YScale = 1.0f;
  bool SameXYScale = false;
  bool Transparent = false;
  TColor TransparentColor = 0;
  TColor NonTransparentColor = -1;
  uint8_t Tolerance = 30;
  uint8_t Alpha = 255;
  uint8_t Quality = 100;
};

}  // namespace navo
