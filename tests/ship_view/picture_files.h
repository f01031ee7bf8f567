// Pictures the tests render for looking at: pixels of one colour counted, and the
// picture written as a PNG to the build folder.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

#include "platform/bitmap.h"
#include "platform/qt/qt_canvas.h"

namespace navo::test {

inline int32_t PixelsOfColor(const TBitmap& Picture, TColor Color) {
  int32_t count = 0;
  for (int32_t y = 0; y < Picture.Height(); ++y)
    for (int32_t x = 0; x < Picture.Width(); ++x) count += Picture.Pixel(x, y) == Color;
  return count;
}

// Writes Picture as <build folder>/<Name>.png; false when it could not.
inline bool SavePicture(const TBitmap& Picture, const std::string& Name) {
  const std::string path = std::string(NAVO_BINARY_DIR) + "/" + Name + ".png";
  return ConstBitmapImage(Picture).save(QString::fromStdString(path), "PNG");
}

}  // namespace navo::test
