#include "geometry/viewport_interface.h"

#include <algorithm>

namespace navo {

void TNavoZBuffer::SetSize(int32_t Width, int32_t Height, float Value) {
  FWidth = std::max(0, Width);
  FHeight = std::max(0, Height);
  if (FWidth == 0 || FHeight == 0) FWidth = FHeight = 0;
  FBuffer.assign(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight), Value);
}

void TNavoZBuffer::Fill(float Value) { std::fill(FBuffer.begin(), FBuffer.end(), Value); }

void TNavoViewportInterface::SetPenColor(TColor Value) {
  TCanvas& canvas = DrawingCanvas();
  if (canvas.Pen.Color != Value) canvas.Pen.Color = Value;
}

void TNavoViewportInterface::SetPenStyle(TPenStyle Value) {
  TCanvas& canvas = DrawingCanvas();
  if (canvas.Pen.Style != Value) canvas.Pen.Style = Value;
}

void TNavoViewportInterface::SetPenWidth(int32_t Value) {
  TCanvas& canvas = DrawingCanvas();
  if (canvas.Pen.Width != Value) canvas.Pen.Width = Value;
}

void TNavoViewportInterface::SetBrushColor(TColor Value) {
  TCanvas& canvas = DrawingCanvas();
  if (canvas.Brush.Color() != Value) canvas.Brush.SetColor(Value);
}

void TNavoViewportInterface::SetBrushStyle(TBrushStyle Value) {
  TCanvas& canvas = DrawingCanvas();
  if (canvas.Brush.Style() != Value) canvas.Brush.SetStyle(Value);
}

void TNavoViewportInterface::SetFontName(const std::string& Value) {
  TCanvas& canvas = DrawingCanvas();
  if (canvas.Font.Name != Value) canvas.Font.Name = Value;
}

void TNavoViewportInterface::SetFontSize(int32_t Value) {
  TCanvas& canvas = DrawingCanvas();
  if (canvas.Font.Size() != Value) canvas.Font.SetSize(Value);
}

void TNavoViewportInterface::SetFontColor(TColor Value) {
  TCanvas& canvas = DrawingCanvas();
  if (canvas.Font.Color != Value) canvas.Font.Color = Value;
}

}  // namespace navo
