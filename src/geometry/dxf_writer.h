// DXF entities as the suite writes them into exchange files: each string of the list is
// one group, "code\r\nvalue", and each entity names its layer and colour. Coordinates
// have at most four decimals and "." whatever the user's locale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/value_types.h"

namespace navo {

class TNavoDXFWriter {
 public:
  explicit TNavoDXFWriter(std::vector<std::string>& Strings) : FStrings(Strings) {}

  // A 3D polyline through Vertices (polyline flag 8, vertex flag 32; no curve-fit claim).
  void Polyline3D(const std::string& Layer, int32_t ColorIndex, const std::vector<T3DCoordinate>& Vertices);
  // A flat polyline through the X and Y of Vertices; Closed joins the last vertex to the
  // first (polyline flag 1).
  void Polyline2D(const std::string& Layer, int32_t ColorIndex, const std::vector<T3DCoordinate>& Vertices,
                  bool Closed = false);
  // A polygon mesh of Rows × Cols vertices, given row by row.
  void PolygonMesh(const std::string& Layer, int32_t ColorIndex, int32_t Rows, int32_t Cols,
                   const std::vector<T3DCoordinate>& Vertices);
  // A 3D face; a triangle repeats a corner as its fourth.
  void Face3D(const std::string& Layer, int32_t ColorIndex, const T3DCoordinate (&Corners)[4]);

  // The text of a coordinate: at most four decimals, no trailing zeros, "." as the
  // decimal point, and no sign on a zero.
  static std::string Number(float Value);

 private:
  void Group(int32_t Code, const std::string& Value);
  void Group(int32_t Code, int32_t Value) { Group(Code, std::to_string(Value)); }
  // The entity's type, layer and colour.
  void Begin(const char* Type, const std::string& Layer, int32_t ColorIndex);
  // Groups 10 + Index, 20 + Index and (unless Flat) 30 + Index.
  void Point(int32_t Index, const T3DCoordinate& P, bool Flat = false);

  std::vector<std::string>& FStrings;
};

}  // namespace navo
