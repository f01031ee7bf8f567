// A report's pictures judged on paper: while a TPictureTexts lives every bitmap is
// painted by Qt as the program paints it, and the texts written on each are kept with the
// bitmap's size; laid out on the report's A4 page, each picture is stretched to a
// rectangle, and a text h pixels high in a picture w pixels wide stretched to W printer
// dots prints h · W / w dots, h · W / w · 72 / 300 points, high.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/qt_canvas.h"
#include "report/html_layout.h"
#include "support/bitmap_canvas_scope.h"
#include "support/report_layout_judge.h"

namespace navo::test {

struct TPictureText {
  std::string Text;
  int32_t Height = 0;  // pixels
  TRect Box;           // where it was written, turned texts too
};

// The texts one bitmap canvas wrote, and the bitmap's size.
struct TPictureTexts {
  TSize Size;
  std::vector<TPictureText> Texts;
};

class TKeptPictureTexts : public TBitmapCanvasFactoryScope {
 public:
  TKeptPictureTexts()
      : TBitmapCanvasFactoryScope([this](TBitmap& Bitmap) -> std::unique_ptr<TCanvas> {
          return std::make_unique<TKeepingCanvas>(Bitmap, Pictures);
        }) {}
  std::vector<TPictureTexts> Pictures;  // every canvas that wrote a text, as it was let go

 private:
  class TKeepingCanvas : public TQtCanvas {
   public:
    TKeepingCanvas(TBitmap& Bitmap, std::vector<TPictureTexts>& Kept) : TQtCanvas(Bitmap), FKept(Kept) {
      FMine.Size = {Bitmap.Width(), Bitmap.Height()};
    }
    ~TKeepingCanvas() override {
      if (!FMine.Texts.empty()) FKept.push_back(std::move(FMine));
    }
    void TextOut(int32_t X, int32_t Y, const std::string& Text) override {
      if (Text.find_first_not_of(' ') != std::string::npos) {
        const TSize size = TextExtent(Text);
        // A text turned up a quarter (900 tenths of a degree) runs upwards from (X, Y).
        const TRect box = Font.Orientation == 900 ? TRect{X, Y - size.cx, X + size.cy, Y}
                                                  : TRect{X, Y, X + size.cx, Y + size.cy};
        FMine.Texts.push_back({Text, Font.Height(), box});
      }
      TQtCanvas::TextOut(X, Y, Text);
    }

   private:
    std::vector<TPictureTexts>& FKept;
    TPictureTexts FMine;
  };
};

// The smallest type the report's own text asks for: the least "font-size: N pt" of its
// lines, and Default where none does.
inline int32_t SmallestReportType(const THTMLStringArray& Lines, int32_t Default) {
  int32_t smallest = Default;
  const std::regex size("font-size: *([0-9]+) *pt");
  for (const std::string& line : Lines)
    for (auto m = std::sregex_iterator(line.begin(), line.end(), size); m != std::sregex_iterator(); ++m)
      smallest = std::min(smallest, std::stoi((*m)[1].str()));
  return smallest;
}

// One picture as the layout placed it: the bitmap's size and the printer dots it was
// stretched to.
struct TPlacedPicture {
  TSize Bitmap;
  int32_t Width = 0, Height = 0;
  double PointsPerPixel() const { return static_cast<double>(Width) / Bitmap.cx * 72.0 / THTMLPageSetup{}.HorResolution; }
};

inline std::vector<TPlacedPicture> PlacedPictures(const TLaidOutReport& Report) {
  std::vector<TPlacedPicture> placed;
  for (const auto& page : Report.Pages)
    for (const TCanvasRecord& r : page->RecordsOf(TCanvasCall::StretchDraw))
      placed.push_back({r.BitmapSize, r.Points[1].X - r.Points[0].X, r.Points[1].Y - r.Points[0].Y});
  return placed;
}

// "text: 2.1 pt in the 600 x 400 picture" for each text of a placed picture that prints
// below Points; a picture whose texts were not kept, or a kept one never placed, is said.
inline std::vector<std::string> TextsPrintedBelow(const std::vector<TPictureTexts>& Kept,
                                                  const std::vector<TPlacedPicture>& Placed, double Points) {
  std::vector<std::string> low;
  for (const TPictureTexts& picture : Kept) {
    const auto at = std::find_if(Placed.begin(), Placed.end(), [&](const TPlacedPicture& p) {
      return p.Bitmap.cx == picture.Size.cx && p.Bitmap.cy == picture.Size.cy;
    });
    const std::string name = std::to_string(picture.Size.cx) + " x " + std::to_string(picture.Size.cy) + " picture";
    if (at == Placed.end()) {
      low.push_back("the " + name + " is not on the pages");
      continue;
    }
    for (const TPictureText& t : picture.Texts) {
      const double points = t.Height * at->PointsPerPixel();
      if (points >= Points - 1e-9) continue;
      std::ostringstream line;
      line.precision(2);
      line << std::fixed << t.Text << ": " << points << " pt in the " << name;
      low.push_back(line.str());
    }
  }
  return low;
}

// "text at (l, t)-(r, b) in the 600 x 400 picture" for each text that reaches out of its
// picture: cut at the picture's edge on paper.
inline std::vector<std::string> TextsOutsideTheirPicture(const std::vector<TPictureTexts>& Kept) {
  std::vector<std::string> out;
  for (const TPictureTexts& picture : Kept)
    for (const TPictureText& t : picture.Texts) {
      const TRect& b = t.Box;
      if (b.Left >= 0 && b.Top >= 0 && b.Right <= picture.Size.cx && b.Bottom <= picture.Size.cy) continue;
      out.push_back(t.Text + " at (" + std::to_string(b.Left) + ", " + std::to_string(b.Top) + ")-(" +
                    std::to_string(b.Right) + ", " + std::to_string(b.Bottom) + ") in the " +
                    std::to_string(picture.Size.cx) + " x " + std::to_string(picture.Size.cy) + " picture");
    }
  return out;
}

}  // namespace navo::test
