// The enumerations and the point record of the line graph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/value_types.h"

namespace navo {

enum TNavoSeriesType : uint8_t { stPoint, stLine, stSpline, stPolygon };
enum TNavoPointType : uint8_t { ptSquare, ptCircle, ptTriangle, ptDownTriangle, ptCross, ptDiagCross, ptDiamond };
enum TNavoPointAlign : uint8_t {
  paAuto,
  paTopLeft,
  paTopCenter,
  paTopRight,
  paCenterLeft,
  paCenter,
  paCenterRight,
  paBottomLeft,
  paBottomCenter,
  paBottomRight
};
enum TNavoAxisDirection : uint8_t { adVertical, adHorizontal };
enum TNavoAxisPosition : uint8_t { apMin, apMax };

struct TNavoSeriesPoint {
  float X = 0.0f;
  float Y = 0.0f;
  std::string PointLabel;  // empty: no label
  TNavoPointAlign Align = paAuto;
};
using TNavoSeriesPoints = std::vector<TNavoSeriesPoint>;

// Min and Max widened component-wise to take in P.
void UpdateMinMax(const T2DCoordinate& P, T2DCoordinate& Min, T2DCoordinate& Max);

// Rounds a pixel position to the nearest integer (halves to even), first clamped to a
// range the canvas can draw, so that huge or infinite values cannot overflow; NaN gives 0.
int32_t RoundToPixel(double Value);

// A pixel size S scaled by Fraction, rounded as RoundToPixel does.
inline int32_t Scaled(int64_t S, double Fraction) { return RoundToPixel(static_cast<double>(S) * Fraction); }

}  // namespace navo
