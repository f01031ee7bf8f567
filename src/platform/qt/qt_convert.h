// Plain conversions from the suite's text and rectangles to Qt's.
#pragma once

#include <QRect>
#include <QString>

#include <string>

#include "platform/screen_types.h"

namespace navo {

inline QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Right and Bottom lie just outside the rectangle, as with QRect's width and height.
inline QRect ToQRect(TRect r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

}  // namespace navo
