// The texts a viewport writes, read back as a user would judge them: while a
// TRecordedDrawing lives every viewport draws into a recording canvas, and
// CutOrOverprinted lists what its next paint writes that cannot be read.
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

}  // namespace navo::test
