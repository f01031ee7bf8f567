// The texts a recording canvas holds, judged as a user reads them: the box each covers
// and the lines drawn through it.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/recording_canvas.h"

namespace navo::test {

// The box a recorded text covers, measured in the font it was written in.
inline TRect RecordedTextBox(const TCanvasRecord& Text) {
  TRecordingCanvas measure(1, 1);
  measure.Font = Text.Font;
  const TSize size = measure.TextExtent(Text.Text);
  return {Text.Points[0].X, Text.Points[0].Y, Text.Points[0].X + size.cx, Text.Points[0].Y + size.cy};
}

// Whether the segment A–B passes over a pixel of Box: the part of it left after clipping
// to the box's pixels is not empty.
inline bool SegmentMeetsBox(const TPoint& A, const TPoint& B, const TRect& Box) {
  double t0 = 0, t1 = 1;
  const double dx = static_cast<double>(B.X) - A.X, dy = static_cast<double>(B.Y) - A.Y;
  const auto keep = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    return t0 <= t1;
  };
  return keep(-dx, static_cast<double>(A.X) - Box.Left) && keep(dx, static_cast<double>(Box.Right) - 1 - A.X) &&
         keep(-dy, static_cast<double>(A.Y) - Box.Top) && keep(dy, static_cast<double>(Box.Bottom) - 1 - A.Y);
}

// "text / line from (x, y)" for each recorded text that a recorded line runs through: a
// LineTo, a Polyline or a Polygon's outline drawn with a pen, of those Counts takes (all
// without it). A text written on a ground of its own covers the lines drawn before it;
// only those drawn after it run through it.
inline std::vector<std::string> LinesThroughTexts(const TRecordingCanvas& Canvas,
                                                  const std::function<bool(const TCanvasRecord&)>& Counts = {}) {
  std::vector<std::string> faults;
  const std::vector<TCanvasRecord>& records = Canvas.Records;
  for (size_t t = 0; t < records.size(); ++t) {
    const TCanvasRecord& text = records[t];
    if (text.Call != TCanvasCall::TextOut) continue;
    const TRect box = RecordedTextBox(text);
    const size_t first = text.Brush.Style() != bsClear ? t + 1 : 0;
    for (size_t l = first; l < records.size(); ++l) {
      const TCanvasRecord& line = records[l];
      const bool lines =
          line.Call == TCanvasCall::LineTo || line.Call == TCanvasCall::Polyline || line.Call == TCanvasCall::Polygon;
      if (!lines || line.Pen.Style == psClear || (Counts && !Counts(line))) continue;
      std::vector<TPoint> points = line.Points;
      if (line.Call == TCanvasCall::Polygon && !points.empty()) points.push_back(points.front());
      bool through = false;
      for (size_t i = 1; i < points.size() && !through; ++i) through = SegmentMeetsBox(points[i - 1], points[i], box);
      if (through)
        faults.push_back(text.Text + " / line from (" + std::to_string(points[0].X) + ", " +
                         std::to_string(points[0].Y) + ")");
    }
  }
  return faults;
}

}  // namespace navo::test
