/*
 * Keeps a graph's axes, series, fonts and off-screen bitmap and turns them into a picture. Redraw
 * sets the order: fit the buffer, compute frame and axis scales in Initialize, paint the
 * background and DrawFrame, draw the series clipped to the frame, and write the collected labels
 * last. The axes measure text on the same canvas that is painted on, so the layout depends on the
 * fonts that UpdateFontSizes derives from the height.
 */
#include "graph/graph.h"

#include <algorithm>

#include "foundation/owned_list.h"
#include "foundation/user_string_format.h"
#include "foundation/user_strings.h"

namespace navo {

namespace {

constexpr TColor kNavy = 0x800000;

}  // namespace

TNavoGraphOptions::TNavoGraphOptions() {
  FTitleFont.Name = "Arial";
  FTitleFont.SetSize(16);
  FTitleFont.Style = fsBold;
  FTitleFont.Color = kNavy;
}

// Runs while the graph is still being built, before its FWidth and FHeight are set, so the owner
// may only be stored here and Width() must not be called.
TNavoGraphBorder::TNavoGraphBorder(TNavoGraph& Owner) : FOwner(Owner) { Clear(); }

void TNavoGraphBorder::Clear() {
  FShow = true;
  FStyle = psSolid;
  FColor = clBlack;
  FWidth = 0;
  FMargin = 4;
  FInnerColor = clWhite;
}

int32_t TNavoGraphBorder::Width() const {
  if (FWidth != 0) return FWidth;
  // A measure of 8000 gives a 3 pixel line; small graphs keep at least 1.
  return std::max(1, RoundToPixel(static_cast<double>(FOwner.SizeMeasure()) * 0.000375));
}

TNavoGraph::TNavoGraph()
    : FOptions(std::make_unique<TNavoGraphOptions>()), FBorder(std::make_unique<TNavoGraphBorder>(*this)) {
  AddAxis(adHorizontal)->SetTitle(GetUserString(7013));
  AddAxis(adVertical)->SetTitle(GetUserString(7014));
  FFrame = {20, 5, FWidth - 5, FHeight - 20};
  UpdateFontSizes();
  Clear();
}

TNavoGraph::~TNavoGraph() {
  Clear();
  FCanvas.reset();
}

void TNavoGraph::Clear() {
  FColor = clWindow;
  FMin = {0.0f, 0.0f};
  FMax = {5.0f, 5.0f};
  FDynamicUpdate = false;
  while (!FSeries.empty()) FSeries.pop_back();
  FOptimizeText = true;
}

TNavoGraphSeries* TNavoGraph::AddNewSeries() {
  FSeries.push_back(std::make_unique<TNavoGraphSeries>(*this));
  TNavoGraphSeries* series = FSeries.back().get();
  series->Clear();
  series->SetName(FormatUserString(4209, {std::to_string(FSeries.size())}));
  return series;
}

void TNavoGraph::DeleteSeries(TNavoGraphSeries* Item) {
  OwnedErase(FSeries, Item);
}

TNavoGraphAxis* TNavoGraph::AddAxis(TNavoAxisDirection Direction) {
  auto& list = Direction == adHorizontal ? FXAxis : FYAxis;
  list.push_back(std::make_unique<TNavoGraphAxis>(*this, Direction));
  UpdateFontSizes();
  return list.back().get();
}

// The bitmap keeps its old size until Redraw calls ResizeBuffer. The fonts follow at once, which
// overwrites sizes set on them by hand.
void TNavoGraph::SetBounds(int32_t Width, int32_t Height) {
  if (Width == FWidth && Height == FHeight) return;
  FWidth = Width;
  FHeight = Height;
  UpdateFontSizes();
}

void TNavoGraph::SetSmallestTextHeight(int32_t Pixels) {
  if (Pixels == FSmallestTextHeight) return;
  FSmallestTextHeight = std::max(Pixels, 0);
  UpdateFontSizes();
}

void TNavoGraph::UpdateFontSizes() {
  const auto size = [this](TFont& Font, int32_t Points) {
    Font.SetSize(Points);
    Font.SetHeight(ReadableHeight(Font.Height()));
  };
  for (auto* list : {&FXAxis, &FYAxis}) {
    for (auto& axis : *list) {
      // At the default height of 950 this gives 950 / 70 = 13 points for tick figures, then 15 for
      // axis titles and 19 for the graph title.
      size(axis->Font(), std::max(LayoutSide(FHeight) / 70, 6));
      size(axis->TitleFont(), std::max(LayoutSide(FHeight) / 60, 7));
    }
  }
  size(FOptions->TitleFont(), std::max(LayoutSide(FHeight) / 50, 8));
}

TNavoGraphSeries* TNavoGraph::Series(int32_t Index) const {
  return Index >= 0 && Index < Count() ? FSeries[Index].get() : nullptr;
}

TNavoGraphAxis* TNavoGraph::XAxis(int32_t Index) const {
  return Index >= 0 && Index < XAxisCount() ? FXAxis[Index].get() : nullptr;
}

TNavoGraphAxis* TNavoGraph::YAxis(int32_t Index) const {
  return Index >= 0 && Index < YAxisCount() ? FYAxis[Index].get() : nullptr;
}

bool TNavoGraph::BitmapFits() const {
  // The side limits alone would still allow too large an area: 8192 by 4096 is exactly 1 << 25 and
  // fits, 8192 by 4097 does not.
  return FWidth > 0 && FHeight > 0 && FWidth <= kMaxBitmapSide && FHeight <= kMaxBitmapSide &&
         static_cast<int64_t>(FWidth) * FHeight <= kMaxBitmapPixels;
}

TCanvas& TNavoGraph::Canvas() {
  if (!FCanvas) FCanvas = CreateBitmapCanvas(FBufferImage);
  return *FCanvas;
}

void TNavoGraph::ResizeBuffer() {
  // For a size that does not fit only the bitmap shrinks to 0 by 0; the layout goes on using
  // FWidth and FHeight.
  const int32_t width = BitmapFits() ? FWidth : 0;
  const int32_t height = BitmapFits() ? FHeight : 0;
  if (FCanvas && FBufferImage.Width() == width && FBufferImage.Height() == height) return;
  // A canvas paints on the bitmap at the size it had when the canvas was made.
  FCanvas.reset();
  FBufferImage.SetSize(width, height);
  FCanvas = CreateBitmapCanvas(FBufferImage);
}

void TNavoGraph::Initialize() {
  FFrame.Top = 5;
  if (FOptions->ShowTitle()) {
    Canvas().Font = FOptions->TitleFont();
    FFrame.Top += RoundToPixel(1.1 * Canvas().TextHeight(FOptions->Title()));
  }
  FFrame.Left = 5;
  FFrame.Right = LayoutSide(FWidth) - 5;
  FFrame.Bottom = LayoutSide(FHeight) - 5;
  // Each shown axis takes its band from the frame: horizontal ones from the bottom or top,
  // vertical ones from the left or right, apMin meaning bottom and left.
  for (auto& axis : FXAxis) {
    axis->Initialize();
    if (!axis->Show()) continue;
    if (axis->Position() == apMin) {
      FFrame.Bottom -= axis->Height();
    } else {
      FFrame.Top += axis->Height();
    }
  }
  for (auto& axis : FYAxis) {
    axis->Initialize();
    if (!axis->Show()) continue;
    if (axis->Position() == apMin) {
      FFrame.Left += axis->Width();
    } else {
      FFrame.Right -= axis->Width();
    }
  }
  // The first pass worked out scales against a frame that was still shrinking, so every axis runs
  // again now that the frame is final.
  for (auto& axis : FXAxis) axis->Initialize();
  for (auto& axis : FYAxis) axis->Initialize();
  // One data unit spans as many pixels on both axes, the more compressed one deciding.
  for (auto& series : FSeries) {
    if (!series->Visible() || !series->SameXYScale()) continue;
    TNavoGraphAxis* x = series->XAxis();
    TNavoGraphAxis* y = series->YAxis();
    if (x == nullptr || y == nullptr) continue;
    // With x at 2 and y at 5 pixels per unit, y drops to 2 and its range grows 2.5 times in
    // exchange.
    if (x->Scale() < y->Scale()) {
      y->AdjustScale(x->Scale());
    } else {
      x->AdjustScale(y->Scale());
    }
  }
}

bool TNavoGraph::ClaimAxisLabel(const TNavoGraphAxis* Axis, const TRect& Area) {
  if (!FDrawingFrame) return true;  // an axis drawn on its own has nobody to share with
  for (const auto& [owner, area] : FAxisLabels) {
    // Labels of the same axis do not compete. Between axes the first claim wins, and DrawFrame
    // draws the horizontal axes before the vertical ones.
    if (owner != Axis && RectanglesOverlap(area, Area)) return false;
  }
  FAxisLabels.emplace_back(Axis, Area);
  return true;
}

void TNavoGraph::DrawFrame() {
  FAxisLabels.clear();
  FDrawingFrame = true;
  TCanvas& canvas = Canvas();
  canvas.Brush.SetStyle(bsClear);
  canvas.Pen.Style = psSolid;
  if (FBorder->Show() || FBorder->InnerColor() != FColor) {
    // With the border hidden but the inner colour different, the rectangle is still needed for its
    // fill, so its outline takes the background colour.
    canvas.Pen.Color = FBorder->Show() ? FBorder->Color() : FColor;
    canvas.Pen.Style = FBorder->Show() ? FBorder->Style() : psSolid;
    canvas.Pen.Width = FBorder->Width();
    if (FBorder->InnerColor() != FColor) {
      canvas.Brush.SetColor(FBorder->InnerColor());
      canvas.Brush.SetStyle(bsSolid);
    }
    canvas.Rectangle(FFrame.Left - 1, FFrame.Top - 1, FFrame.Right + 1, FFrame.Bottom + 1);
    canvas.Brush.SetStyle(bsClear);
  }
  for (auto& axis : FXAxis)
    if (axis->Show()) axis->Draw();
  for (auto& axis : FYAxis)
    if (axis->Show()) axis->Draw();
  FDrawingFrame = false;
  FAxisLabels.clear();
  if (FOptions->ShowTitle() && !FOptions->Title().empty()) {
    // Titles are written with the same entities as the axis titles ("&deg;", "&sup2;").
    std::string title = FOptions->Title();
    ReplaceHtmlEntities(title);
    canvas.Font = FOptions->TitleFont();
    canvas.Font.Color = clBlack;
    canvas.Brush.SetStyle(bsClear);
    const TSize size = canvas.TextExtent(title);
    canvas.TextOut((FFrame.Left + FFrame.Right) / 2 - size.cx / 2, RoundToPixel(0.1 * size.cy), title);
  }
}

void TNavoGraph::Redraw() {
  // Must come first, since it may replace the canvas that the reference below is taken from.
  ResizeBuffer();
  TCanvas& canvas = Canvas();
  // The placer lives for this redraw only, also when drawing fails.
  struct PlacerScope {
    std::unique_ptr<TNavoTextOptimizer>& Placer;
    ~PlacerScope() { Placer.reset(); }
  } scope{FTextOptimizer};
  FTextOptimizer = std::make_unique<TNavoTextOptimizer>(canvas);
  Initialize();

  canvas.Pen.Mode = pmCopy;
  canvas.Pen.Style = psSolid;
  canvas.Pen.Color = FColor;
  canvas.Brush.SetColor(FColor);
  canvas.Brush.SetStyle(bsSolid);
  canvas.FillRect({0, 0, FBufferImage.Width(), FBufferImage.Height()});
  DrawFrame();

  canvas.SetClipRect(FFrame);
  // Polygons go first so that they do not cover the other series.
  for (auto& series : FSeries)
    if (series->Visible() && series->SeriesType() == stPolygon) series->Draw();
  for (auto& series : FSeries)
    if (series->Visible() && series->SeriesType() != stPolygon) series->Draw();
  // The handler runs before Optimize and Draw, so labels it adds to TextOptimizer are placed
  // together with those already collected.
  if (OnRedraw) OnRedraw(*this);
  if (FOptimizeText) FTextOptimizer->Optimize(canvas.ClipRect());
  FTextOptimizer->Draw();
  canvas.ResetClipRect();
}

TBitmap TNavoGraph::DrawToBitmap() {
  Redraw();
  TBitmap copy;
  if (BitmapFits()) copy = FBufferImage;
  return copy;
}

}  // namespace navo
