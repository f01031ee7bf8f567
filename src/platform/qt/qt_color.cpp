/*
 * Builds an opaque QColor, since no alpha is passed on.
 */
#include "platform/qt/qt_color.h"

namespace navo {

QColor ToQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

}  // namespace navo
