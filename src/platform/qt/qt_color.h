// The Qt colour of a suite colour (system colours resolved first).
#pragma once

#include <QColor>

#include "platform/colors.h"

namespace navo {

QColor ToQColor(TColor color);

}  // namespace navo
