// The spline as a DXF 3D polyline.
#include <algorithm>
#include <string>

#include "geometry/curves/spline.h"
#include "geometry/geometry_error.h"
#include "geometry/formatting.h"
#include "geometry/sorting.h"
#include "geometry/color_rules.h"

namespace navo {

namespace {

// One entry of DXF text: a group code and its value.
std::string Entry(int32_t Code, const std::string& Value) { return std::to_string(Code) + "\r\n" + Value; }

std::string Coordinate(float Value) {
  std::string text;
  FormatValueCompact(4, text, Value);
  return text;
}

void AddPolyline(std::vector<std::string>& Strings, const std::string& Layername, int32_t ColorIndex,
                 const TNavoCoordinateArray& Vertices, bool Mirror) {
  Strings.push_back(Entry(0, "POLYLINE"));
  Strings.push_back(Entry(8, Layername));
  Strings.push_back(Entry(62, std::to_string(ColorIndex)));
  Strings.push_back(Entry(70, "10"));
  Strings.push_back(Entry(66, "1"));
  for (const T3DCoordinate& P : Vertices) {
    Strings.push_back(Entry(0, "VERTEX"));
    Strings.push_back(Entry(8, Layername));
    Strings.push_back(Entry(10, Coordinate(P.X)));
    Strings.push_back(Entry(20, Coordinate(Mirror ? -P.Y + 0.0f : P.Y)));
    Strings.push_back(Entry(30, Coordinate(P.Z)));
    Strings.push_back(Entry(70, "32"));
  }
  Strings.push_back(Entry(0, "SEQEND"));
}

}  // namespace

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
    throw TNavoGeometryError("A curve whose points are not all finite cannot be written to a DXF file.");
  AddPolyline(Strings, Layername, colorIndex, vertices, false);
  if (SendMirror) AddPolyline(Strings, Layername, colorIndex, vertices, true);
}

}  // namespace navo
