#include "exchange/formats/iges_lines.h"

#include <algorithm>

#include "exchange/formats/iges_list.h"
#include "geometry/curves/nurbs_curve.h"
#include "geometry/curves/spline.h"

namespace navo {

int32_t AddIGESCurvePieces(const TNavoSpline& Curve, int32_t Color, TNavoIGESList& List) {
  const int32_t n = Curve.NumberOfPoints();
  if (n < 2) return 0;
  int32_t written = 0;
  int32_t start = 0;
  for (int32_t i = 1; i < n; ++i) {
    if (!Curve.Knuckle(i) && i != n - 1) continue;
    TNavoNURBCurve piece;
    for (int32_t k = start; k <= i; ++k) piece.Add(Curve.Points(k));
    piece.SetDegree(std::min(3, i - start));
    piece.SetDefaultKnotvector();
    piece.Rebuild();
    List.Add_Entity_126(piece, Color);
    ++written;
    start = i;
  }
  return written;
}

}  // namespace navo
