// One laid-out report page kept as the drawing calls that made it, so the preview can
// show it at any zoom and the printer can take it at its own resolution without a new
// layout. Text is measured by another canvas (the printer's or a screen font's), so
// the recorded layout matches the device it will be replayed on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/recording_canvas.h"

namespace navo {

class TReportPage : public TRecordingCanvas {
 public:
  // Measure answers every TextExtent; it must outlive the page's layout (not the page).
  TReportPage(int32_t Width, int32_t Height, TCanvas* Measure);

  int32_t Width() const { return FWidth; }
  // Makes the page at least Width wide, for content that runs past the paper's edge; the
  // printer shrinks such a page onto its paper.
  void Widen(int32_t Width) { FWidth = std::max(FWidth, Width); }
  int32_t Height() const { return FHeight; }
  // Text as Measure sizes it in the page's current font.
  TSize TextExtent(const std::string& Text) override;
  // Keeps the picture itself as well, so the page can be drawn again.
  void StretchDraw(const TRect& R, const TBitmap& Bitmap) override;
  // Keeps the width the layout measured the text at as well.
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override;
  // Draws the page onto Target, every coordinate, pen width and font height multiplied
  // by Scale; a whole-page white background first. Text is magnified as a whole where
  // Target can (TScaledTextCanvas): every word keeps the width the layout measured, Scale
  // times, and every text its laid-out size, so one table row is one type size at any
  // zoom. On another canvas a text whose font at Scale comes out wider than the room the
  // layout gave it, or than its cell (fonts do not scale evenly at small sizes), is
  // written a pixel lower at a time until it fits, so that a cell does not cut it.
  void Replay(TCanvas& Target, double Scale) const;
  // The page's words in the order they were written, one text call a line.
  std::vector<std::string> Texts() const;
  // Once the layout is over the measuring canvas may go.
  void DetachMeasure() { FMeasure = nullptr; }

 private:
  int32_t FWidth;
  int32_t FHeight;
  TCanvas* FMeasure;
  std::vector<std::pair<size_t, std::shared_ptr<const TBitmap>>> FPictures;  // record index, picture
  std::vector<std::pair<size_t, int32_t>> FTextWidths;                         // record index, measured width
};

}  // namespace navo
