// Closed polygons on an arrangement's drawing plane and the operations the tank sections
// need of them: cleaning and orienting, area and centroid by strips, Boolean union and
// difference, and the part below a fluid level.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/viewport_interface.h"
#include "platform/value_types.h"

namespace navo {

struct TFloatPoint {
  float X = 0.0f;
  float Y = 0.0f;
};
// A polygon, closed implicitly (the last point joins the first).
using TArrayOfFloatPoint = std::vector<TFloatPoint>;
using TArrayOfArrayOfFloatPoint = std::vector<TArrayOfFloatPoint>;

// The Boolean operations work on integer coordinates: one model unit (a metre or a
// foot) is a million steps, so points are kept to a micrometre, far finer than the
// single-precision points carry on a ship's scale, while a hull ten kilometres long
// stays well inside the integer range.
inline constexpr double kSectionClipperScale = 1.0e6;

// Area, centroid and box of a set of polygons by the strip rule: counter-clockwise
// polygons count positive, clockwise ones (holes) negative.
struct TNavoSectionMeasures {
  double SignedArea = 0.0;
  double CentroidX = 0.0;
  double CentroidY = 0.0;
  TFloatPoint Min;
  TFloatPoint Max;
};
TNavoSectionMeasures MeasureSections(const TArrayOfArrayOfFloatPoint& Polygons);
double SignedArea(const TArrayOfFloatPoint& Polygon);

// Points closer than 0.001 to their predecessor are merged while more than 3 remain;
// the polygon is then turned counter-clockwise (Negative: clockwise).
void CleanPolygon(TArrayOfFloatPoint& Polygon, bool Negative);

enum TNavoSectionOperation : uint8_t { soUnion, soDifference };
// Subject op Clips with even-odd filling of each set; false (and an empty Solution) when
// the operation fails.
bool CombineSections(const TArrayOfArrayOfFloatPoint& Subject, const TArrayOfArrayOfFloatPoint& Clips,
                     TNavoSectionOperation Operation, TArrayOfArrayOfFloatPoint& Solution);

// The part of Polygon (drawing-plane points) where the fluid plane's level value is at
// most 1e-5: taken relative to Attach, v = a x + c y + d in body plan and profile views,
// v = a x + b y + d in plan views.
TArrayOfFloatPoint ClipSectionAtLevel(const TArrayOfFloatPoint& Polygon, const T3DPlane& Plane,
                                      TNavoViewType ViewType, const T3DCoordinate& Attach);

}  // namespace navo
