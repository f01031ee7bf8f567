// A two-dimensional diagram, curves over one or more horizontal and vertical axes,
// drawn into an off-screen bitmap for reports and dialogs. A caller sizes the graph,
// sets titles and axes, adds series and points, then takes a copy of the picture with
// DrawToBitmap. Sizes not set explicitly (pen widths, symbols, ticks, fonts) are
// fractions of Width + Height, so a graph drawn at another size keeps its proportions.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/user_strings.h"
#include "graph/fill_polygon.h"
#include "graph/graph_axis.h"
#include "graph/graph_series.h"
#include "graph/graph_types.h"
#include "graph/text_optimizer.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "report/html_entities.h"  // ReplaceHtmlEntities, applied to axis titles and series names

namespace navo {

class TNavoGraph;

class TNavoGraphOptions {
 public:
  TNavoGraphOptions();
  bool SameXYScale() const { return FSameXYScale; }  // kept for callers; series decide
  void SetSameXYScale(bool Value) { FSameXYScale = Value; }
  bool ShowTitle() const { return FShowTitle; }
  void SetShowTitle(bool Value) { FShowTitle = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  const TFont& TitleFont() const { return FTitleFont; }
  TFont& TitleFont() { return FTitleFont; }
  void SetTitleFont(const TFont& Value) { FTitleFont = Value; }

 private:
  bool FSameXYScale = false;
  bool FShowTitle = true;
  std::string FTitle = GetUserString(4210);
  TFont FTitleFont;
};

class TNavoGraphBorder {
 public:
  explicit TNavoGraphBorder(TNavoGraph& Owner);
  void Clear();
  bool Show() const { return FShow; }
  void SetShow(bool Value) { FShow = Value; }
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value) { FStyle = Value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TColor InnerColor() const { return FInnerColor; }
  void SetInnerColor(TColor Value) { FInnerColor = Value; }
  // The stored width, or for 0 one scaled to the graph.
  int32_t Width() const;
  void SetWidth(int32_t Value) { FWidth = Value; }
  int32_t Margin() const { return FMargin; }
  void SetMargin(int32_t Value) { FMargin = Value; }
  TNavoGraph& Owner() const { return FOwner; }

 private:
  TNavoGraph& FOwner;
  bool FShow = true;
  TPenStyle FStyle = psSolid;
  TColor FColor = clBlack;
  int32_t FWidth = 0;
  int32_t FMargin = 4;
  TColor FInnerColor = clWhite;
};

class TNavoGraph {
 public:
  // The largest picture a graph draws, per side and in all; a larger graph keeps its
  // layout but has an empty bitmap.
  static constexpr int32_t kMaxBitmapSide = 16384;
  static constexpr int64_t kMaxBitmapPixels = int64_t{1} << 25;

  TNavoGraph();
  ~TNavoGraph();
  TNavoGraph(const TNavoGraph&) = delete;
  TNavoGraph& operator=(const TNavoGraph&) = delete;

  // Background clWindow, no series, OptimizeText on.
  void Clear();
  // A new series on the graph's first axes, with the defaults, named "Series " + its
  // number; the graph owns it.
  TNavoGraphSeries* AddNewSeries();
  // Destroys a series of the graph (nothing for one it does not hold).
  void DeleteSeries(TNavoGraphSeries* Item);
  // A new axis with the defaults, stacked outward beyond those of its direction.
  TNavoGraphAxis* AddAxis(TNavoAxisDirection Direction);

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetWidth(int32_t Value) { SetBounds(Value, FHeight); }
  void SetHeight(int32_t Value) { SetBounds(FWidth, Value); }
  void SetBounds(int32_t Width, int32_t Height);
  // Width + Height, the measure every automatic size is a fraction of (each side taken
  // at most kMaxLayoutSide, so that pixel sums stay far inside Int32).
  int64_t SizeMeasure() const { return static_cast<int64_t>(LayoutSide(FWidth)) + LayoutSide(FHeight); }
  static constexpr int32_t kMaxLayoutSide = 1 << 26;
  static int32_t LayoutSide(int32_t Value) { return std::clamp(Value, -kMaxLayoutSide, kMaxLayoutSide); }

  // Frame, axis ranges and scales.
  void Initialize();
  // Draws everything into the buffer bitmap.
  void Redraw();
  // A new bitmap of Width × Height with the graph drawn on it.
  TBitmap DrawToBitmap();
  // Axis fonts from the height: tick labels max(Height div 70, 6) points, titles
  // max(Height div 60, 7), the graph title max(Height div 50, 8); none lower than
  // SmallestTextHeight.
  void UpdateFontSizes();
  // The smallest height in pixels of every text the graph writes (tick figures, titles,
  // point labels, series names). A graph shown in a window passes the window's font, so
  // that a small picture reads like the window around it; 0, the default, keeps the
  // sizes that follow from the graph's size.
  int32_t SmallestTextHeight() const { return FSmallestTextHeight; }
  void SetSmallestTextHeight(int32_t Pixels);
  // Height, or SmallestTextHeight when that is more.
  int32_t ReadableHeight(int32_t Height) const { return std::max(Height, FSmallestTextHeight); }
  // Frame, axes and title.
  void DrawFrame();
  // Called by an axis before it writes a tick label over Area: false when the label would
  // overprint one that another axis wrote in this DrawFrame (at a corner of the frame
  // two axes label the same point), else Area is kept and true returned.
  bool ClaimAxisLabel(const TNavoGraphAxis* Axis, const TRect& Area);

  // The canvas of the buffer bitmap. It is made anew when Redraw resizes the buffer, so
  // keep no reference to it across a Redraw.
  TCanvas& Canvas();
  TBitmap& BufferImage() { return FBufferImage; }
  const TRect& Frame() const { return FFrame; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  bool DynamicUpdate() const { return FDynamicUpdate; }
  void SetDynamicUpdate(bool Value) { FDynamicUpdate = Value; }
  bool OptimizeText() const { return FOptimizeText; }
  void SetOptimizeText(bool Value) { FOptimizeText = Value; }
  T2DCoordinate Min() const { return FMin; }
  void SetMin(const T2DCoordinate& Value) { FMin = Value; }
  T2DCoordinate Max() const { return FMax; }
  void SetMax(const T2DCoordinate& Value) { FMax = Value; }
  TNavoGraphOptions& Options() { return *FOptions; }
  TNavoGraphBorder& Border() { return *FBorder; }
  // The label placer; present only while Redraw runs.
  TNavoTextOptimizer* TextOptimizer() { return FTextOptimizer.get(); }

  int32_t Count() const { return static_cast<int32_t>(FSeries.size()); }
  int32_t XAxisCount() const { return static_cast<int32_t>(FXAxis.size()); }
  int32_t YAxisCount() const { return static_cast<int32_t>(FYAxis.size()); }
  // Null for an index outside the list.
  TNavoGraphSeries* Series(int32_t Index) const;
  TNavoGraphAxis* XAxis(int32_t Index) const;
  TNavoGraphAxis* YAxis(int32_t Index) const;
  // The axes of one direction, in list order.
  const std::vector<std::unique_ptr<TNavoGraphAxis>>& Axes(TNavoAxisDirection Direction) const {
    return Direction == adHorizontal ? FXAxis : FYAxis;
  }

  std::function<void(TNavoGraph& Sender)> OnRedraw;

 private:
  bool BitmapFits() const;
  void ResizeBuffer();

  T2DCoordinate FMin;
  T2DCoordinate FMax{5.0f, 5.0f};
  std::vector<std::unique_ptr<TNavoGraphAxis>> FXAxis;
  std::vector<std::unique_ptr<TNavoGraphAxis>> FYAxis;
  std::unique_ptr<TNavoGraphOptions> FOptions;
  std::unique_ptr<TNavoGraphBorder> FBorder;
  TRect FFrame;
  std::vector<std::pair<const TNavoGraphAxis*, TRect>> FAxisLabels;  // of the DrawFrame under way
  bool FDrawingFrame = false;
  int32_t FWidth = 1300;
  int32_t FHeight = 950;
  int32_t FSmallestTextHeight = 0;
  TColor FColor = clWindow;
  TBitmap FBufferImage;
  std::unique_ptr<TCanvas> FCanvas;  // paints on FBufferImage at its present size
  std::vector<std::unique_ptr<TNavoGraphSeries>> FSeries;
  bool FDynamicUpdate = false;
  std::unique_ptr<TNavoTextOptimizer> FTextOptimizer;
  bool FOptimizeText = true;
};

}  // namespace navo
