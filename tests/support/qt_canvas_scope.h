// Paints bitmaps with the Qt canvas for one test and puts the previous canvas back, so
// pixel tests see what the program draws while other tests keep the recording canvas.
#pragma once

#include "platform/qt/qt_canvas.h"
#include "support/bitmap_canvas_scope.h"

namespace navo::test {

using QtCanvasScope = TBitmapCanvasScope<TQtCanvas>;

}  // namespace navo::test
