// One axis of a line graph, horizontal or vertical, drawn below/left (apMin) or
// above/right (apMax) of the plot frame, with an automatic or fixed range and step.
#pragma once

#include <cstdint>
#include <string>

#include "graph/graph_types.h"
#include "platform/canvas.h"

namespace navo {

class TNavoGraph;

class TNavoGraphAxis {
 public:
  TNavoGraphAxis(TNavoGraph& Owner, TNavoAxisDirection Direction);

  // The defaults: fonts Arial 10 and Arial 12 bold, automatic scale over 0 .. 100 in
  // steps of 25, grid, tick labels and title shown.
  void Clear();
  // Range, scale and band size from the series drawn against the axis and the frame.
  void Initialize();
  // Sets the scale, widening or narrowing the range to keep the frame filled.
  void AdjustScale(float NewScale);
  void Draw();
  // The band the axis is drawn in, stacked outward from the frame in list order.
  TRect GetRect() const;

  // Decimals of the tick labels for a step.
  static uint8_t DecimalsForStep(float Step);

  TNavoGraph& Owner() const { return FOwner; }
  TNavoAxisDirection Direction() const { return FDirection; }

  bool ShowGrid() const { return FShowGrid; }
  void SetShowGrid(bool Value) { FShowGrid = Value; }
  bool AutoScale() const { return FAutoScale; }
  void SetAutoScale(bool Value);
  bool ShowText() const { return FShowText; }
  void SetShowText(bool Value) { FShowText = Value; }
  bool Show() const { return FShow; }
  void SetShow(bool Value) { FShow = Value; }
  bool ShowTitle() const { return FShowTitle; }
  void SetShowTitle(bool Value) { FShowTitle = Value; }
  bool DrawZeroAxis() const { return FDrawZeroAxis; }
  void SetDrawZeroAxis(bool Value) { FDrawZeroAxis = Value; }
  bool DrawMinorTicks() const { return FDrawMinorTicks; }
  void SetDrawMinorTicks(bool Value) { FDrawMinorTicks = Value; }
  bool KeepInMiddle() const { return FKeepInMiddle; }
  void SetKeepInMiddle(bool Value) { FKeepInMiddle = Value; }

  float Step() const { return FStep; }
  void SetStep(float Value);
  float Min() const { return FMin; }
  // Min and Max always recompute Step and Decimals: set Step after them.
  void SetMin(float Value);
  float Max() const { return FMax; }
  void SetMax(float Value);
  float Scale() const { return FScale; }  // pixels per data unit

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  uint8_t Decimals() const { return FDecimals; }
  void SetDecimals(uint8_t Value) { FDecimals = Value; }
  TPenStyle GridStyle() const { return FGridStyle; }
  void SetGridStyle(TPenStyle Value) { FGridStyle = Value; }
  TColor GridColor() const { return FGridColor; }
  void SetGridColor(TColor Value) { FGridColor = Value; }
  const TFont& Font() const { return FFont; }
  TFont& Font() { return FFont; }
  void SetFont(const TFont& Value) { FFont = Value; }
  const TFont& TitleFont() const { return FTitleFont; }
  TFont& TitleFont() { return FTitleFont; }
  void SetTitleFont(const TFont& Value) { FTitleFont = Value; }
  TNavoAxisPosition Position() const { return FPosition; }
  void SetPosition(TNavoAxisPosition Value) { FPosition = Value; }

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  int32_t TickSize() const;
  int32_t Margin() const;

 private:
  void RecomputeStep();
  // Whether tick figures Spacing pixels apart stand clear of one another.
  bool FiguresFit(double Spacing) const;
  // Doubles an automatic step while its figures would overprint, one step at most the range.
  void WidenStepForFigures();
  // Every how many ticks a figure is written: 1, or for a fixed step too fine for its
  // figures the power of two that keeps them apart.
  double FigureStride() const;
  // The tick label of a value: fixed point, 7 significant digits, Decimals decimals.
  std::string TickText(double Value) const;
  void DrawTicks(const TRect& R, double first, double last);
  void DrawTitle(const TRect& R);

  TNavoGraph& FOwner;
  TNavoAxisDirection FDirection;
  bool FShowGrid = true;
  bool FAutoScale = true;
  bool FShowText = true;
  bool FShow = true;
  bool FShowTitle = true;
  bool FDrawZeroAxis = false;
  bool FDrawMinorTicks = true;
  bool FKeepInMiddle = false;
  float FStep = 25.0f;
  float FMin = 0.0f;
  float FMax = 100.0f;
  float FScale = 1.0f;
  std::string FTitle;
  uint8_t FDecimals = 0;
  TPenStyle FGridStyle = psDot;
  TColor FGridColor = clGray;
  TFont FFont;
  TFont FTitleFont;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  TNavoAxisPosition FPosition = apMin;
};

}  // namespace navo
