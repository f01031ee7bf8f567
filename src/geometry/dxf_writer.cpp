/*
 * Appends entities, group by group, to a list that belongs to the caller and must outlive the
 * writer. Begin opens an entity; the polyline kinds then add one VERTEX per point and close with
 * SEQEND, while a face holds its corners itself. The order of the calls is the order in the file.
 */
#include "geometry/dxf_writer.h"

#include "geometry/formatting.h"

namespace navo {

std::string TNavoDXFWriter::Number(float Value) {
  std::string text;
  // Adding zero turns a negative zero (a mirrored zero) into zero.
  FormatValueCompact(4, text, static_cast<long double>(Value) + 0.0L);
  return text;
}

void TNavoDXFWriter::Group(int32_t Code, const std::string& Value) {
  // The entry has a line break between code and value but none after the value, so whoever joins
  // the entries must add it.
  FStrings.push_back(std::to_string(Code) + "\r\n" + Value);
}

void TNavoDXFWriter::Begin(const char* Type, const std::string& Layer, int32_t ColorIndex) {
  Group(0, Type);
  Group(8, Layer);
  Group(62, ColorIndex);
}

void TNavoDXFWriter::Point(int32_t Index, const T3DCoordinate& P, bool Flat) {
  // Index 2, the third corner of a face, gives the codes 12, 22 and 32.
  Group(10 + Index, Number(P.X));
  Group(20 + Index, Number(P.Y));
  if (!Flat) Group(30 + Index, Number(P.Z));
}

void TNavoDXFWriter::Polyline3D(const std::string& Layer, int32_t ColorIndex,
                                const std::vector<T3DCoordinate>& Vertices) {
  Begin("POLYLINE", Layer, ColorIndex);
  Group(70, 8);
  // Announces that VERTEX entities follow, up to SEQEND.
  Group(66, 1);
  for (const T3DCoordinate& P : Vertices) {
    Group(0, "VERTEX");
    Group(8, Layer);
    Point(0, P);
    Group(70, 32);
  }
  Group(0, "SEQEND");
}

void TNavoDXFWriter::Polyline2D(const std::string& Layer, int32_t ColorIndex,
                                const std::vector<T3DCoordinate>& Vertices, bool Closed) {
  Begin("POLYLINE", Layer, ColorIndex);
  // Without this group the flags count as 0, an open polyline.
  if (Closed) Group(70, 1);
  Group(66, 1);
  for (const T3DCoordinate& P : Vertices) {
    Group(0, "VERTEX");
    Group(8, Layer);
    Point(0, P, true);
  }
  Group(0, "SEQEND");
}

void TNavoDXFWriter::PolygonMesh(const std::string& Layer, int32_t ColorIndex, int32_t Rows, int32_t Cols,
                                 const std::vector<T3DCoordinate>& Vertices) {
  Begin("POLYLINE", Layer, ColorIndex);
  Group(66, 1);
  Group(70, 16);
  // The counts are written as given and not compared with Vertices: 2 rows of 3 columns need six
  // vertices.
  Group(71, Rows);
  Group(72, Cols);
  for (const T3DCoordinate& P : Vertices) {
    Group(0, "VERTEX");
    Group(8, Layer);
    Point(0, P);
    Group(70, 64);
  }
  // ReadDXFLines, too, emits a polyline when it meets this mark.
  Group(0, "SEQEND");
}

void TNavoDXFWriter::Face3D(const std::string& Layer, int32_t ColorIndex, const T3DCoordinate (&Corners)[4]) {
  Begin("3DFACE", Layer, ColorIndex);
  for (int32_t i = 0; i < 4; ++i) Point(i, Corners[i]);
}

}  // namespace navo
