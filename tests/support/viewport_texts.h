// The texts a viewport writes, read back as a user would judge them: while a
// TRecordedDrawing lives every viewport draws into a recording canvas (a TRecordedViewport
// turns one shown viewport to it), and CutOrOverprinted lists what its next paint writes
// that cannot be read; CornersOutsideView, whether its drawing fits its frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/colors.h"
#include "platform/recording_canvas.h"
#include "render/viewport.h"
#include "support/bitmap_canvas_scope.h"
#include "support/recorded_texts.h"

namespace navo::test {

// The viewports draw into recording canvases while this lives: their texts and fonts can
// be read back.
class TRecordedDrawing : public TBitmapCanvasScope<TRecordingCanvas> {
 public:
  // "text: height" for each text Viewport drew lower than Pixels.
  static std::vector<std::string> TextsBelow(TNavoViewport& Viewport, int Pixels) {
    std::vector<std::string> low;
    for (const TCanvasRecord& r : Canvas(Viewport).RecordsOf(TCanvasCall::TextOut))
      if (r.Font.Height() < Pixels) low.push_back(r.Text + ": " + std::to_string(r.Font.Height()));
    return low;
  }
  static size_t Texts(TNavoViewport& Viewport) { return Canvas(Viewport).CountOf(TCanvasCall::TextOut); }
  static TRecordingCanvas& Canvas(TNavoViewport& Viewport) {
    return dynamic_cast<TRecordingCanvas&>(Viewport.DrawingCanvas());
  }
};

// Viewport painting on a recording canvas while this lives, at its present size, so that
// CutOrOverprinted and TextsBelow judge it in a window that is shown; afterwards it paints
// on a canvas of the kind it had, so a picture of the window still shows it.
class TRecordedViewport {
 public:
  explicit TRecordedViewport(TNavoViewport& Viewport) : FViewport(Viewport) {
    const TRecordedDrawing recorded;
    NewCanvas();
  }
  ~TRecordedViewport() { NewCanvas(); }
  TRecordedViewport(const TRecordedViewport&) = delete;
  TRecordedViewport& operator=(const TRecordedViewport&) = delete;

 private:
  // The viewport makes its canvas anew when its picture changes size: a pixel wider, and back.
  void NewCanvas() {
    const int32_t width = FViewport.Width(), height = FViewport.Height();
    FViewport.RenderToBitmap(width + 1, height);
    FViewport.RenderToBitmap(width, height);
  }
  TNavoViewport& FViewport;
};

// "corner (x, y)" for each corner of the box Viewport shows (its extents) that it draws
// outside its view: the drawing is cut at its frame.
inline std::vector<std::string> CornersOutsideView(TNavoViewport& Viewport) {
  const T3DCoordinate lo = Viewport.Min3D(), hi = Viewport.Max3D();
  std::vector<std::string> outside;
  for (int corner = 0; corner < 8; ++corner) {
    const TPoint p = Viewport.Project({corner & 1 ? hi.X : lo.X, corner & 2 ? hi.Y : lo.Y, corner & 4 ? hi.Z : lo.Z});
    if (p.X < 0 || p.Y < 0 || p.X >= Viewport.Width() || p.Y >= Viewport.Height())
      outside.push_back("corner (" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")");
  }
  return outside;
}

// What the viewport's next paint writes that a user could not read: "cut: text" for a
// text not whole inside the view, "over: a / b" for two texts whose boxes meet, "cut:
// legend" for a legend frame (light grey) not whole inside.
inline std::vector<std::string> CutOrOverprinted(TNavoViewport& Viewport) {
  TRecordingCanvas& canvas = TRecordedDrawing::Canvas(Viewport);
  canvas.ClearRecords();
  Viewport.Paint();
  const TRect view{0, 0, Viewport.Width(), Viewport.Height()};
  const auto inside = [&](const TRect& r) {
    return r.Left >= view.Left && r.Top >= view.Top && r.Right <= view.Right && r.Bottom <= view.Bottom;
  };
  std::vector<std::string> faults;
  std::vector<std::pair<std::string, TRect>> texts;
  for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::TextOut)) {
    const TRect box = RecordedTextBox(r);
    if (!inside(box)) faults.push_back("cut: " + r.Text);
    for (const auto& [text, other] : texts)
      if (box.Left < other.Right && other.Left < box.Right && box.Top < other.Bottom && other.Top < box.Bottom)
        faults.push_back("over: " + text + " / " + r.Text);
    texts.emplace_back(r.Text, box);
  }
  for (const TCanvasRecord& r : canvas.RecordsOf(TCanvasCall::Rectangle))
    if (r.Brush.Color() == RGBColor(235, 235, 235) &&
        !inside({r.Points[0].X, r.Points[0].Y, r.Points[1].X, r.Points[1].Y}))
      faults.push_back("cut: legend");
  return faults;
}

// Everything of a shown viewport's drawing a user could not read, judged under a
// TRecordedViewport: what CutOrOverprinted finds in its next paint, "text / line from
// (x, y)" for a line run through a text, "text: height" for a text lower than Pixels (the
// window's own type), and "no text" where it writes none.
inline std::vector<std::string> UnreadableDrawing(TNavoViewport& Viewport, int Pixels) {
  std::vector<std::string> faults = CutOrOverprinted(Viewport);
  for (std::vector<std::string> more :
       {LinesThroughTexts(TRecordedDrawing::Canvas(Viewport)), TRecordedDrawing::TextsBelow(Viewport, Pixels)})
    faults.insert(faults.end(), more.begin(), more.end());
  if (TRecordedDrawing::Texts(Viewport) == 0) faults.push_back("no text");
  return faults;
}

}  // namespace navo::test
