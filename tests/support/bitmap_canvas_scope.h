// Which canvas the bitmaps paint on for one test: while a scope lives every bitmap canvas
// comes from its factory, and the previous factory is put back when it ends, also when
// the test fails half-way.
#pragma once

#include <memory>
#include <utility>

#include "platform/canvas.h"

namespace navo::test {

class TBitmapCanvasFactoryScope {
 public:
  explicit TBitmapCanvasFactoryScope(TBitmapCanvasFactory Factory)
      : FPrevious(InstallBitmapCanvasFactory(std::move(Factory))) {}
  ~TBitmapCanvasFactoryScope() { InstallBitmapCanvasFactory(std::move(FPrevious)); }
  TBitmapCanvasFactoryScope(const TBitmapCanvasFactoryScope&) = delete;
  TBitmapCanvasFactoryScope& operator=(const TBitmapCanvasFactoryScope&) = delete;

 private:
  TBitmapCanvasFactory FPrevious;
};

// Every bitmap paints on a TCanvasKind made on it while this lives.
template <class TCanvasKind>
class TBitmapCanvasScope : public TBitmapCanvasFactoryScope {
 public:
  TBitmapCanvasScope()
      : TBitmapCanvasFactoryScope(
            [](TBitmap& Bitmap) -> std::unique_ptr<TCanvas> { return std::make_unique<TCanvasKind>(Bitmap); }) {}
};

}  // namespace navo::test
