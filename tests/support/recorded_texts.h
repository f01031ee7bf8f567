// The texts a recording canvas holds, judged as a user reads them: the box each covers
// and the lines drawn through it.
#pragma once

#include <algorithm>
#include <cstdint>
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

// Whether the segment A–B passes over a pixel of Box (Left and Top inside, Right and Bottom
// outside): an end lies on the box's pixels, or the segment meets an edge of them. Judged
// in whole numbers by the turns of three points, not by clipping as the label placement
// does, so the judge shares no code with what it judges.
inline bool SegmentMeetsBox(const TPoint& A, const TPoint& B, const TRect& Box) {
  struct P {
    int64_t X, Y;
  };
  const int64_t x0 = Box.Left, x1 = static_cast<int64_t>(Box.Right) - 1;
  const int64_t y0 = Box.Top, y1 = static_cast<int64_t>(Box.Bottom) - 1;
  if (x1 < x0 || y1 < y0) return false;
  const P a{A.X, A.Y}, b{B.X, B.Y};
  const auto inside = [&](const P& p) { return p.X >= x0 && p.X <= x1 && p.Y >= y0 && p.Y <= y1; };
  if (inside(a) || inside(b)) return true;
  const auto turn = [](const P& o, const P& p, const P& q) {
    const int64_t t = (p.X - o.X) * (q.Y - o.Y) - (p.Y - o.Y) * (q.X - o.X);
    return (t > 0) - (t < 0);
  };
  const auto within = [](const P& p, const P& q, const P& r) {  // q in the bounding box of p, r
    return q.X >= std::min(p.X, r.X) && q.X <= std::max(p.X, r.X) && q.Y >= std::min(p.Y, r.Y) &&
           q.Y <= std::max(p.Y, r.Y);
  };
  const auto meet = [&](const P& p1, const P& p2, const P& p3, const P& p4) {
    const int d1 = turn(p3, p4, p1), d2 = turn(p3, p4, p2), d3 = turn(p1, p2, p3), d4 = turn(p1, p2, p4);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && within(p3, p1, p4)) || (d2 == 0 && within(p3, p2, p4)) || (d3 == 0 && within(p1, p3, p2)) ||
           (d4 == 0 && within(p1, p4, p2));
  };
  const P corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (int i = 0; i < 4; ++i)
    if (meet(a, b, corners[i], corners[(i + 1) % 4])) return true;
  return false;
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
