/*
 * Records the drawing calls of one report page and plays them back on another canvas at any scale.
 * Drawing adds to Records; pictures and measured text widths go to side lists, each entry tied to
 * its record by index. Replay walks the records in order and uses those lists to draw the pictures
 * and to keep texts within the width the layout gave them.
 */
#include "report/report_page.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/scaled_text.h"

namespace navo {

TReportPage::TReportPage(int32_t Width, int32_t Height, TCanvas* Measure)
    : TRecordingCanvas(Width, Height), FWidth(Width), FHeight(Height), FMeasure(Measure) {}

TSize TReportPage::TextExtent(const std::string& Text) {
  if (!FMeasure) return TRecordingCanvas::TextExtent(Text);
  // The measuring canvas must have the page's current font, or the widths would belong to another
  // one. It keeps that font afterwards.
  FMeasure->Font = Font;
  return FMeasure->TextExtent(Text);
}

void TReportPage::StretchDraw(const TRect& R, const TBitmap& Bitmap) {
  TRecordingCanvas::StretchDraw(R, Bitmap);
  // The base call comes first, so the last record is this one. The bitmap is copied, so the caller
  // may change or free its own.
  FPictures.emplace_back(Records.size() - 1, std::make_shared<const TBitmap>(Bitmap));
}

void TReportPage::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  const int32_t width = TextExtent(Text).cx;
  TRecordingCanvas::TextOut(X, Y, Text);
  FTextWidths.emplace_back(Records.size() - 1, width);
}

namespace {

// Rounds to the nearest whole number instead of cutting off the fraction.
int32_t Scaled(int32_t value, double scale) { return static_cast<int32_t>(std::lrint(value * scale)); }

TPoint ScaledPoint(const TPoint& p, double scale) { return {Scaled(p.X, scale), Scaled(p.Y, scale)}; }

}  // namespace

void TReportPage::Replay(TCanvas& Target, double Scale) const {
  // A clip left on the target would keep the white fill from covering the whole page.
  Target.ResetClipRect();
  Target.Brush.SetColor(clWhite);
  Target.Brush.SetStyle(bsSolid);
  Target.FillRect({0, 0, Scaled(FWidth, Scale), Scaled(FHeight, Scale)});
  // Both side lists are in record order, so these positions only move forward and no search starts
  // over.
  size_t picture = 0, text = 0;
  std::optional<int32_t> clipRight;  // of the cell being written, when one clips
  for (size_t i = 0; i < Records.size(); ++i) {
    const TCanvasRecord& r = Records[i];
    Target.Pen = r.Pen;
    // At least 1, so thin lines survive a small scale: width 1 at 0.25 would round to 0.
    Target.Pen.Width = std::max(1, Scaled(r.Pen.Width, Scale));
    Target.Brush = r.Brush;
    Target.Font = r.Font;
    Target.Font.SetHeight(std::max(1, Scaled(r.Font.Height(), Scale)));
    std::vector<TPoint> points;
    points.reserve(r.Points.size());
    for (const TPoint& p : r.Points) points.push_back(ScaledPoint(p, Scale));
    // Needs two points, so it is called only for records that hold two corners.
    auto rect = [&] { return TRect{points[0].X, points[0].Y, points[1].X, points[1].Y}; };
    switch (r.Call) {
      case TCanvasCall::MoveTo: Target.MoveTo(points[0].X, points[0].Y); break;
      case TCanvasCall::LineTo:
        // The record holds both ends, so the line does not depend on where the target's pen was
        // left.
        Target.MoveTo(points[0].X, points[0].Y);
        Target.LineTo(points[1].X, points[1].Y);
        break;
      case TCanvasCall::Polyline: Target.Polyline(points); break;
      case TCanvasCall::Polygon: Target.Polygon(points); break;
      case TCanvasCall::Rectangle: Target.Rectangle(rect()); break;
      case TCanvasCall::FillRect: Target.FillRect(rect()); break;
      case TCanvasCall::TextOut: {
        if (auto* scaled = dynamic_cast<TScaledTextCanvas*>(&Target)) {
          // This canvas gets the font unscaled together with Scale, so the height scaled above
          // must be undone first.
          Target.Font = r.Font;
          scaled->ScaledTextOut(points[0].X, points[0].Y, r.Text, Scale);
          break;
        }
        while (text < FTextWidths.size() && FTextWidths[text].first < i) ++text;
        // The width measured at layout, scaled: 100 at 0.5 leaves room for 50. Without a recorded
        // width the text's own width counts, so only a clip can shrink it.
        int32_t room = text < FTextWidths.size() && FTextWidths[text].first == i
                           ? static_cast<int32_t>(FTextWidths[text].second * Scale)
                           : Target.TextWidth(r.Text);
        if (clipRight) room = std::min(room, *clipRight - points[0].X);
        // Smaller by a quarter at most: a word far too long for its cell stays cut.
        const int32_t lowest = std::max(1, Target.Font.Height() * 3 / 4);
        while (Target.Font.Height() > lowest && Target.TextWidth(r.Text) > room)
          Target.Font.SetHeight(Target.Font.Height() - 1);
        Target.TextOut(points[0].X, points[0].Y, r.Text);
        break;
      }
      case TCanvasCall::SetClipRect:
        Target.SetClipRect(rect());
        // Already scaled, like the text positions it is compared with.
        clipRight = points[1].X;
        break;
      case TCanvasCall::ResetClipRect:
        Target.ResetClipRect();
        clipRight.reset();
        break;
      case TCanvasCall::StretchDraw:
        while (picture < FPictures.size() && FPictures[picture].first < i) ++picture;
        if (picture < FPictures.size() && FPictures[picture].first == i)
          Target.StretchDraw(rect(), *FPictures[picture].second);
        break;
      default: break;  // the layout draws nothing else
    }
  }
  Target.ResetClipRect();
}

std::vector<std::string> TReportPage::Texts() const {
  // Texts come in drawing order, whole even where a clip cuts them on the page.
  std::vector<std::string> texts;
  for (const TCanvasRecord& r : Records)
    if (r.Call == TCanvasCall::TextOut) texts.push_back(r.Text);
  return texts;
}

}  // namespace navo
