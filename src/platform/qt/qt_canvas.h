// The canvas painted with QPainter: on a TBitmap (sharing its pixels, no copy) or on
// any QImage. Pen, brush and font are handed to the painter for each call.
#pragma once

#include <QImage>
#include <QPainter>

#include <memory>

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/scaled_text.h"

namespace navo {

class TQtCanvas : public TCanvas, public TScaledTextCanvas {
 public:
  // Paints straight into Bitmap's pixels; Bitmap must outlive the canvas and keep its
  // size while the canvas lives.
  explicit TQtCanvas(TBitmap& Bitmap);
  // Paints on Image, which must outlive the canvas.
  explicit TQtCanvas(QImage& Image);
  // Paints on any device (a printer), which must outlive the canvas; it has no pixels
  // to read.
  explicit TQtCanvas(QPaintDevice& Device);
  // False when the painter could not start on its device.
  bool Active() const { return FPainter.isActive(); }
  ~TQtCanvas() override;

  void LineTo(int32_t X, int32_t Y) override;
  void Polyline(std::span<const TPoint> Points) override;
  void Polygon(std::span<const TPoint> Points) override;
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  using TCanvas::Rectangle;
  void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4) override;
  void Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4) override;
  void FillRect(const TRect& R) override;
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override;
  // The painter magnifies the text laid out at the font's own height, so its glyphs
  // stand where they stand at that height, Scale times as far apart.
  void ScaledTextOut(int32_t X, int32_t Y, const std::string& Text, double Scale) override;
  TSize TextExtent(const std::string& Text) override;
  TColor Pixel(int32_t X, int32_t Y) override;
  void SetPixel(int32_t X, int32_t Y, TColor Color) override;
  TRect ClipRect() const override;
  void SetClipRect(const TRect& R) override;
  void ResetClipRect() override;
  void GradientFill(const TRect& R, TColor StartColor, TColor EndColor, bool Vertical = true) override;
  void Draw(int32_t X, int32_t Y, const TBitmap& Bitmap) override;
  void StretchDraw(const TRect& R, const TBitmap& Bitmap) override;

 private:
  QPainter& Painter();
  void ApplyPen();
  void ApplyBrush();
  void ApplyFont();

  QImage FOwnImage;  // wraps the bitmap's pixels
  QImage* FImage = nullptr;
  QPaintDevice* FDevice = nullptr;
  QPainter FPainter;
  bool FClipped = false;
  TRect FClipRect;
};

// The image of a bitmap's pixels without a copy; valid while Bitmap keeps its size.
QImage BitmapImage(TBitmap& Bitmap);
// A read-only image over a bitmap's pixels, no copy; valid while Bitmap keeps its size.
QImage ConstBitmapImage(const TBitmap& Bitmap);
// A bitmap holding a copy of Image's pixels.
TBitmap BitmapFromImage(const QImage& Image);
// Makes CreateBitmapCanvas paint with Qt; TNavoApplication calls it at start-up.
void InstallQtBitmapCanvas();

}  // namespace navo
