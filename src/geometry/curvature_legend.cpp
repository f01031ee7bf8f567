/*
 * Sizes the colour scale to the view, draws its frame on the canvas, then works down the bands,
 * filling each one and labelling the odd-numbered ones.
 */
#include "geometry/curvature_legend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/color_rules.h"
#include "geometry/formatting.h"
#include "platform/colors.h"

namespace navo {

void DrawCurvatureLegend(TCanvas& Canvas, int32_t ClientHeight, TColor FrameColor, float MinCurvature,
                         float MaxCurvature, TColor FontColor) {
  const auto round = [](double Value) { return static_cast<int32_t>(std::nearbyint(Value)); };
  int32_t h = std::max(round(ClientHeight * 0.5), 100);
  h = std::min({h, round(ClientHeight * 0.9), 250});
  // The frame is built from 21 · c, not h, so the bands fill it exactly: a view of 400 pixels
  // gives h = 200, c = 10 and a scale 210 pixels high.
  const int32_t c = round(h / 21.0);
  Canvas.Pen.Color = FrameColor;
  Canvas.Pen.Style = psSolid;
  Canvas.Pen.Width = 1;
  Canvas.Brush.SetStyle(bsClear);
  Canvas.Rectangle(5, 5, 25, 21 * c + 5);
  Canvas.Font.Name = "Arial";
  Canvas.Font.SetSize(8);
  Canvas.Font.Color = FontColor;
  for (int32_t e = 1; e <= 21; ++e) {
    uint8_t r, g, b;
    SpectrumColor(e / 21.0, r, g, b);
    Canvas.Brush.SetColor(RGBColor(r, g, b));
    Canvas.FillRect({5, 5 + (e - 1) * c, 25, 5 + e * c});
    if (e % 2 == 0) continue;
    const double t = (e - 1) / 20.0;
    // Each half is linear on its own, which keeps 0 on the middle band whatever the two limits
    // are: band 5 has t = 0.2 and shows 0.6 · MaxCurvature.
    const double value = t >= 0.5 ? MinCurvature * (t - 0.5) * 2.0 : MaxCurvature * (0.5 - t) * 2.0;
    std::string text;
    FormatValue(3, text, value);
    Canvas.Brush.SetStyle(bsClear);
    Canvas.TextOut(30, 5 + (e - 1) * c + c / 2 - Canvas.TextHeight(text) / 2, text);
  }
}

}  // namespace navo
