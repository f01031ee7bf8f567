/*
 * Holds the parts of the canvas that need no drawing device: state rules of brush and font, the
 * colour steps of a gradient, and the choice of canvas for a bitmap.
 */
#include "platform/canvas.h"

#include <cmath>
#include <utility>

#include "platform/recording_canvas.h"

namespace navo {

void TBrush::SetColor(TColor Value) {
  FColor = Value;
  if (FStyle == bsClear) FStyle = bsSolid;
}

namespace {
// Points ↔ pixels at a resolution, rounded to the nearest, halves to even.
int32_t Scaled(int32_t value, int32_t numerator, int32_t denominator) {
  if (denominator == 0) return value;
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(value) * numerator / denominator));
}
}  // namespace

void TFont::SetHeight(int32_t Pixels) { FHeight = Pixels < 1 ? 1 : Pixels; }

int32_t TFont::Size() const { return Scaled(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int32_t Points) { SetHeight(Scaled(Points, FPixelsPerInch, 72)); }

void TFont::SetPixelsPerInch(int32_t Value) {
  if (Value < 1 || Value == FPixelsPerInch) return;
  // Taken before the new resolution is stored, since Size() depends on the old one: height 11 at
  // 96 is 8 points (8.25 rounded), which at 600 becomes height 67.
  const int32_t points = Size();
  FPixelsPerInch = Value;
  SetSize(points);
}

void TCanvas::MoveTo(int32_t X, int32_t Y) { FPenPos = {X, Y}; }

TColor GradientColor(TColor Start, TColor End, int32_t i, int32_t n) {
  const TColor a = ColorToRGB(Start);
  const TColor b = ColorToRGB(End);
  if (n <= 0) return a;
  auto mix = [&](int32_t from, int32_t to) {
    // The product is formed in 64 bits and the division truncates: 0 to 255 with n = 4 gives 0,
    // 63, 127, 191.
    return from + static_cast<int32_t>(static_cast<int64_t>(to - from) * i / n);
  };
  return RGBColor(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)), mix(BlueOf(a), BlueOf(b)));
}

namespace {
TBitmapCanvasFactory& Factory() {
  // Built on first use, so it exists even if a static initialiser elsewhere installs a factory.
  static TBitmapCanvasFactory factory;
  return factory;
}
}  // namespace

std::unique_ptr<TCanvas> CreateBitmapCanvas(TBitmap& Bitmap) {
  if (Factory()) return Factory()(Bitmap);
  return std::make_unique<TRecordingCanvas>(Bitmap);
}

TBitmapCanvasFactory InstallBitmapCanvasFactory(TBitmapCanvasFactory Factory) {
  // Qualified because the parameter hides the function of the same name.
  return std::exchange(navo::Factory(), std::move(Factory));
}

}  // namespace navo
