// Writes a test viewport's shaded image as a binary PPM in the build folder, so that a
// drawing can be looked at.
#pragma once

#include <fstream>
#include <string>

#include "support/test_viewport.h"

namespace navo::loadtest {

// A shaded perspective view at 35° and 20° elevation of the box Min..Max.
inline void SetShadedView(TNavoTestViewport& Viewport, float Scale, TPoint Origin, const T3DCoordinate& Min,
                          const T3DCoordinate& Max) {
  Viewport.Mode = vmShade;
  Viewport.View = fvPerspective;
  Viewport.Angle = 35;
  Viewport.Elevation = 20;
  Viewport.Scale = Scale;
  Viewport.Origin = Origin;
  Viewport.ModelMin = Min;
  Viewport.ModelMax = Max;
  Viewport.ClearImage();
}

inline void WriteShadedPicture(TNavoTestViewport& Viewport, const std::string& Name) {
  const TBitmap& image = Viewport.Image();
  std::ofstream ppm(std::string(NAVO_BINARY_DIR) + "/" + Name, std::ios::binary);
  ppm << "P6\n" << image.Width() << " " << image.Height() << "\n255\n";
  for (int32_t y = 0; y < image.Height(); ++y)
    for (int32_t x = 0; x < image.Width(); ++x) {
      const TColor c = image.Pixel(x, y);
      const char rgb[3] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                           static_cast<char>((c >> 16) & 0xFF)};
      ppm.write(rgb, 3);
    }
}

}  // namespace navo::loadtest
