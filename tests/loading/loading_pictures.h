// Pictures of drawings saved as PNG in the build folder, to be looked at.
#pragma once

#include <QImage>
#include <QString>
#include <string>

#include "platform/bitmap.h"
#include "platform/qt/qt_canvas.h"

namespace navo::loadtest {

inline bool SavePicture(const TBitmap& Picture, const std::string& Name) {
  return ConstBitmapImage(Picture).save(QString::fromStdString(std::string(NAVO_BINARY_DIR) + "/" + Name));
}

}  // namespace navo::loadtest
