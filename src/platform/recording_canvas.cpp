/*
 * Stands in for a real canvas by turning drawing calls into records. The drawing methods go
 * through Add, which stores the points with copies of the current tools, and some then fill in a
 * text, colour or size on the new record. Two pieces of state also affect later calls: the pen
 * position, where the next line starts, and the clip rectangle, which limits SetPixel. Records
 * grows until ClearRecords, which leaves pen position, clip and pixels alone.
 */
#include "platform/recording_canvas.h"

#include <algorithm>

#include "platform/bitmap.h"
#include "platform/text_encoding.h"

namespace navo {

const char* CanvasCallName(TCanvasCall Call) {
  switch (Call) {
    case TCanvasCall::MoveTo: return "MoveTo";
    case TCanvasCall::LineTo: return "LineTo";
    case TCanvasCall::Polyline: return "Polyline";
    case TCanvasCall::Polygon: return "Polygon";
    case TCanvasCall::Rectangle: return "Rectangle";
    case TCanvasCall::Ellipse: return "Ellipse";
    case TCanvasCall::Pie: return "Pie";
    case TCanvasCall::Arc: return "Arc";
    case TCanvasCall::FillRect: return "FillRect";
    case TCanvasCall::TextOut: return "TextOut";
    case TCanvasCall::SetPixel: return "SetPixel";
    case TCanvasCall::SetClipRect: return "SetClipRect";
    case TCanvasCall::ResetClipRect: return "ResetClipRect";
    case TCanvasCall::GradientFill: return "GradientFill";
    case TCanvasCall::Draw: return "Draw";
    case TCanvasCall::StretchDraw: return "StretchDraw";
  }
  return "?";
}

TRecordingCanvas::TRecordingCanvas(TBitmap& Bitmap) : FBitmap(&Bitmap), FSize{Bitmap.Width(), Bitmap.Height()} {}

// Returns copies, so the result stays valid when more calls are recorded or the records are
// cleared.
std::vector<TCanvasRecord> TRecordingCanvas::RecordsOf(TCanvasCall Call) const {
  std::vector<TCanvasRecord> out;
  std::copy_if(Records.begin(), Records.end(), std::back_inserter(out),
               [Call](const TCanvasRecord& r) { return r.Call == Call; });
  return out;
}

size_t TRecordingCanvas::CountOf(TCanvasCall Call) const {
  return static_cast<size_t>(
      std::count_if(Records.begin(), Records.end(), [Call](const TCanvasRecord& r) { return r.Call == Call; }));
}

// Appends a record and returns it so the caller can add what is special to its call. The reference
// holds only until the next Add, which may move the vector's contents.
TCanvasRecord& TRecordingCanvas::Add(TCanvasCall Call, std::vector<TPoint> Points) {
  TCanvasRecord& r = Records.emplace_back();
  r.Call = Call;
  r.Points = std::move(Points);
  // Copies, so a later change of pen, brush or font does not alter calls already recorded.
  r.Pen = Pen;
  r.Brush = Brush;
  r.Font = Font;
  return r;
}

void TRecordingCanvas::MoveTo(int32_t X, int32_t Y) {
  TCanvas::MoveTo(X, Y);
  Add(TCanvasCall::MoveTo, {{X, Y}});
}

void TRecordingCanvas::LineTo(int32_t X, int32_t Y) {
  // Recorded before FPenPos moves, since the first point must be the line's start. After MoveTo(1,
  // 2), LineTo(5, 6) records (1, 2) and (5, 6).
  Add(TCanvasCall::LineTo, {FPenPos, {X, Y}});
  FPenPos = {X, Y};
}

void TRecordingCanvas::Polyline(std::span<const TPoint> Points) {
  Add(TCanvasCall::Polyline, {Points.begin(), Points.end()});
}

void TRecordingCanvas::Polygon(std::span<const TPoint> Points) {
  Add(TCanvasCall::Polygon, {Points.begin(), Points.end()});
}

void TRecordingCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  Add(TCanvasCall::Rectangle, {{X1, Y1}, {X2, Y2}});
}

void TRecordingCanvas::Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  Add(TCanvasCall::Ellipse, {{X1, Y1}, {X2, Y2}});
}

void TRecordingCanvas::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
                           int32_t Y4) {
  Add(TCanvasCall::Pie, {{X1, Y1}, {X2, Y2}, {X3, Y3}, {X4, Y4}});
}

void TRecordingCanvas::Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
                           int32_t Y4) {
  Add(TCanvasCall::Arc, {{X1, Y1}, {X2, Y2}, {X3, Y3}, {X4, Y4}});
}

void TRecordingCanvas::FillRect(const TRect& R) { Add(TCanvasCall::FillRect, {{R.Left, R.Top}, {R.Right, R.Bottom}}); }

void TRecordingCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  // The position recorded is the one asked for, not where the pen ends up.
  Add(TCanvasCall::TextOut, {{X, Y}}).Text = Text;
  // The pen moves to the end of the text, as the platform's text output leaves it.
  FPenPos = {X + TextWidth(Text), Y};
}

// With a font height of 13, "abc" measures 3 * 6 = 18 wide and 13 high. The minimum of 1 keeps
// text from having no width at a height of 0 or 1. TextOut advances the pen by the same metric.
TSize TRecordingCanvas::TextExtent(const std::string& Text) {
  const int32_t height = Font.Height();
  const int32_t charWidth = std::max(1, height / 2);
  return {Utf16Length(Text) * charWidth, height};
}

TColor TRecordingCanvas::Pixel(int32_t X, int32_t Y) {
  if (FBitmap) return FBitmap->Pixel(X, Y);
  // Looks at pixels set earlier, whatever the clip rectangle is now.
  const auto it = FPixels.find({X, Y});
  return it == FPixels.end() ? clBlack : it->second;
}

void TRecordingCanvas::SetPixel(int32_t X, int32_t Y, TColor Color) {
  // Recorded before the clip test, so a call outside the clip shows up in Records although it
  // changes no pixel.
  Add(TCanvasCall::SetPixel, {{X, Y}}).Color = Color;
  const TRect clip = ClipRect();
  // Left and top are inside, right and bottom outside: a clip of 0, 0, 10, 10 takes X from 0 to 9.
  if (X < clip.Left || Y < clip.Top || X >= clip.Right || Y >= clip.Bottom) return;
  if (FBitmap) {
    FBitmap->SetPixel(X, Y, Color);
  } else {
    // Stored as a plain RGB value, so Pixel gives back the converted colour and not the one passed
    // in.
    FPixels[{X, Y}] = ColorToRGB(Color);
  }
}

TRect TRecordingCanvas::ClipRect() const {
  // A bitmap is asked for its size each time, so the default clip follows a bitmap that has been
  // resized.
  const TSize size = FBitmap ? TSize{FBitmap->Width(), FBitmap->Height()} : FSize;
  if (FClipped) return FClipRect;
  return {0, 0, size.cx, size.cy};
}

void TRecordingCanvas::SetClipRect(const TRect& R) {
  Add(TCanvasCall::SetClipRect, {{R.Left, R.Top}, {R.Right, R.Bottom}});
  FClipped = true;
  // Replaces the former clip instead of intersecting with it, and is not cut to the canvas's size.
  FClipRect = R;
}

void TRecordingCanvas::ResetClipRect() {
  Add(TCanvasCall::ResetClipRect, {});
  // FClipRect keeps its old value, which ClipRect ignores while FClipped is false.
  FClipped = false;
}

void TRecordingCanvas::GradientFill(const TRect& R, TColor StartColor, TColor EndColor, bool Vertical) {
  // The corners go in through Add; the colours and direction are set on the record it returns,
  // before another call can be added.
  TCanvasRecord& r = Add(TCanvasCall::GradientFill, {{R.Left, R.Top}, {R.Right, R.Bottom}});
  r.Color = StartColor;
  r.Color2 = EndColor;
  r.Vertical = Vertical;
}

void TRecordingCanvas::Draw(int32_t X, int32_t Y, const TBitmap& Bitmap) {
  // Keeps the bitmap's size but not its pixels, so the bitmap may be changed or destroyed
  // afterwards.
  Add(TCanvasCall::Draw, {{X, Y}}).BitmapSize = {Bitmap.Width(), Bitmap.Height()};
}

void TRecordingCanvas::StretchDraw(const TRect& R, const TBitmap& Bitmap) {
  // Points holds the target corners and BitmapSize the source, so a test can work out the scaling
  // from the two.
  Add(TCanvasCall::StretchDraw, {{R.Left, R.Top}, {R.Right, R.Bottom}}).BitmapSize = {Bitmap.Width(), Bitmap.Height()};
}

}  // namespace navo
