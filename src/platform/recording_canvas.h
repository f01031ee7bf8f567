// A canvas that keeps every drawing call with the pen, brush and font it was made with,
// so tests check what code drew without looking at pixels. Text is measured with a
// fixed metric, so layout figures are exact and the same on every machine: each UTF-16
// code unit is max(1, Height / 2) pixels wide (integer division, Height the font's
// pixel height) and a line is Height pixels high.
//
// When made on a bitmap, pixel reads and writes go to the bitmap (nothing else is
// painted); without one, the canvas has no pixels: SetPixel is recorded, Pixel answers
// black unless the pixel was set before.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace navo {

enum class TCanvasCall {
  MoveTo,
  LineTo,
  Polyline,
  Polygon,
  Rectangle,
  Ellipse,
  Pie,
  Arc,
  FillRect,
  TextOut,
  SetPixel,
  SetClipRect,
  ResetClipRect,
  GradientFill,
  Draw,
  StretchDraw
};

const char* CanvasCallName(TCanvasCall Call);

struct TCanvasRecord {
  TCanvasCall Call = TCanvasCall::MoveTo;
  // MoveTo, LineTo: the target point. Polyline, Polygon: the points. Rectangle,
  // Ellipse, FillRect, SetClipRect, GradientFill, StretchDraw: the two corners.
  // Pie, Arc: the four points of the call. TextOut, Draw, SetPixel: the position.
  // LineTo also gives the start (the pen position before the call) as the first point.
  std::vector<TPoint> Points;
  std::string Text;      // TextOut
  TColor Color = 0;      // SetPixel: the colour; GradientFill: the start colour
  TColor Color2 = 0;     // GradientFill: the end colour
  bool Vertical = true;  // GradientFill
  TSize BitmapSize;      // Draw, StretchDraw: the bitmap's size
  TPen Pen;
  TBrush Brush;
  TFont Font;
};

class TRecordingCanvas : public TCanvas {
 public:
  TRecordingCanvas() = default;
  // Pixels go to Bitmap, which must outlive the canvas; it also sets the canvas's size.
  explicit TRecordingCanvas(TBitmap& Bitmap);
  // A canvas of the given size without pixels (the default clip rectangle).
  TRecordingCanvas(int32_t Width, int32_t Height) : FSize{Width, Height} {}

  std::vector<TCanvasRecord> Records;

  // The calls of one kind, in order.
  std::vector<TCanvasRecord> RecordsOf(TCanvasCall Call) const;
  size_t CountOf(TCanvasCall Call) const;
  void ClearRecords() { Records.clear(); }

  void MoveTo(int32_t X, int32_t Y) override;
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
  TCanvasRecord& Add(TCanvasCall Call, std::vector<TPoint> Points);

  TBitmap* FBitmap = nullptr;
  TSize FSize;
  bool FClipped = false;
  TRect FClipRect;
  std::map<std::pair<int32_t, int32_t>, TColor> FPixels;  // pixels set without a bitmap
};

}  // namespace navo
