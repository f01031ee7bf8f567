// Paints bitmaps with the Qt canvas for one test and puts the previous canvas back, so
// pixel tests see what the program draws while other tests keep the recording canvas.
#pragma once

#include <memory>
#include <utility>

#include "platform/canvas.h"
#include "platform/qt/qt_canvas.h"

namespace navo::test {

class QtCanvasScope {
 public:
  QtCanvasScope()
      : FPrevious(InstallBitmapCanvasFactory(
            [](TBitmap& Bitmap) -> std::unique_ptr<TCanvas> { return std::make_unique<TQtCanvas>(Bitmap); })) {}
  ~QtCanvasScope() { InstallBitmapCanvasFactory(std::move(FPrevious)); }
  QtCanvasScope(const QtCanvasScope&) = delete;
  QtCanvasScope& operator=(const QtCanvasScope&) = delete;

 private:
  TBitmapCanvasFactory FPrevious;
};

}  // namespace navo::test
