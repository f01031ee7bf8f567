// The spline as a DXF 3D polyline.
#include <algorithm>
#include <string>

#include "foundation/user_strings.h"
#include "geometry/color_rules.h"
#include "geometry/curves/spline.h"
#include "geometry/dxf_writer.h"
#include "geometry/geometry_error.h"
#include "geometry/sorting.h"

namespace navo {

void TNavoSpline::SaveToDXF(std::vector<std::string>& Strings, const std::string& Layername, bool SendMirror) {
  // A spline without points has no shape to write.
  if (FNoPoints == 0) return;
  const int32_t colorIndex = FindDXFColorIndex(Color());
  if (!Build()) Rebuild();

  // Every knuckle is a vertex, so corners stay sharp.
  TFloatArray params;
  for (int32_t i = 1; i < FNoPoints - 1; ++i)
    if (FKnuckles[i]) params.push_back(FParameters[i]);
  const int32_t n = Fragments();
  for (int32_t i = 0; i < n; ++i) params.push_back(static_cast<float>(static_cast<long double>(i) / (n - 1)));
  int32_t count = static_cast<int32_t>(params.size());
  SortValues(params, count, true);

  TNavoCoordinateArray vertices(count);
  for (int32_t i = 0; i < count; ++i) vertices[i] = Value(params[i]);
  // A reader of the file would take "NAN" for a number or stop at it.
  if (!std::all_of(vertices.begin(), vertices.end(), [](const T3DCoordinate& P) { return IsFinite(P); }))
    throw TNavoGeometryError(GetUserString(5960));
  TNavoDXFWriter writer(Strings);
  writer.Polyline3D(Layername, colorIndex, vertices);
  if (!SendMirror) return;
  for (T3DCoordinate& P : vertices) P.Y = -P.Y;
  writer.Polyline3D(Layername, colorIndex, vertices);
}

}  // namespace navo
