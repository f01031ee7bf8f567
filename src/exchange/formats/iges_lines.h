// Hull lines (sections of the surface) as IGES B-spline curves: each curve is cut at its
// knuckles, and each piece's points become the control points of a clamped curve of
// degree 3 (less for fewer points). A control polygon through the section points, so
// the written curve runs inside their polygon, close to the section but not through it.
#pragma once

#include <cstdint>

namespace navo {

class TNavoIGESList;
class TNavoSpline;

// Writes Curve's pieces (none for fewer than 2 points) with IGES colour Color; the
// number of curves written.
int32_t AddIGESCurvePieces(const TNavoSpline& Curve, int32_t Color, TNavoIGESList& List);

}  // namespace navo
