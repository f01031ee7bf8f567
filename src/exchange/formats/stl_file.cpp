/*
 * Turns the visible layers of a subdivision surface into triangles and writes them as binary or
 * text STL. CollectSTLTriangles yields a plain list that no longer depends on the surface, and
 * both writers take that list. Each writer builds the whole file in memory and hands it over in a
 * single Write followed by Commit. The layer colour travels with the triangles as an attribute
 * word, which only the binary form stores.
 */
#include "exchange/formats/stl_file.h"

#include <cstring>

#include "foundation/atomic_file.h"
#include "geometry/coordinates.h"
#include "geometry/formatting.h"
#include "geometry/subdivision/subdivision_control_face.h"
#include "geometry/subdivision/subdivision_layer.h"
#include "geometry/subdivision/subdivision_surface.h"

namespace navo {

namespace {

T3DCoordinate MirroredY(const T3DCoordinate& P) { return {P.X, -P.Y, P.Z}; }

void AppendFloat(std::string& Bytes, float Value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &Value, sizeof bits);
  // Shifting puts the lowest byte first whatever the byte order of the machine: 1.0 has the bits
  // 3F800000 and is written as 00 00 80 3F.
  for (int32_t i = 0; i < 4; ++i) Bytes += static_cast<char>((bits >> (8 * i)) & 0xFFu);
}

void AppendPoint(std::string& Bytes, const T3DCoordinate& P) {
  AppendFloat(Bytes, P.X);
  AppendFloat(Bytes, P.Y);
  AppendFloat(Bytes, P.Z);
}

}  // namespace

TNavoSTLTriangles CollectSTLTriangles(TNavoSubdivisionSurface& Surface, bool BothSides) {
  // The triangles come from the children of the control faces, so the surface has to be built
  // before they are read.
  if (!Surface.Build()) Surface.Rebuild();
  TNavoSTLTriangles triangles;
  for (int32_t l = 0; l < Surface.NumberOfLayers(); ++l) {
    const TNavoSubdivisionLayer* layer = Surface.GetLayer(l);
    if (!layer->Visible()) continue;
    const bool mirror = BothSides && layer->Symmetric();
    const uint16_t attribute = STLAttributeWord(layer->Color());
    for (const TNavoSubdivisionControlFace* face : layer->Faces()) {
      for (const auto& child : face->Children()) {
        const int32_t n = child->NumberOfpoints();
        if (n < 3) continue;
        const T3DCoordinate p0 = child->GetPoint(0)->Coordinate();
        // A fan around point 0: a child with 4 points gives the triangles 0-1-2 and 0-2-3, and n
        // points give n - 2.
        for (int32_t k = 2; k < n; ++k) {
          const T3DCoordinate p1 = child->GetPoint(k - 1)->Coordinate();
          const T3DCoordinate p2 = child->GetPoint(k)->Coordinate();
          const T3DCoordinate normal = TriangleNormal(p0, p1, p2);
          triangles.push_back({normal, {p0, p1, p2}, attribute});
          // Mirroring reverses the sense of rotation, so p1 and p2 change places to keep the
          // corner order in step with the mirrored normal.
          if (mirror)
            triangles.push_back({MirroredY(normal), {MirroredY(p0), MirroredY(p2), MirroredY(p1)}, attribute});
        }
      }
    }
  }
  return triangles;
}

// The lowest byte of Color is taken as red, and each channel keeps its upper 5 bits. Red 255,
// green 128 and blue 0 become 31, 16 and 0, which with the top bit set gives FE00.
uint16_t STLAttributeWord(TColor Color) {
  const auto c = static_cast<uint32_t>(Color);
  const uint32_t red = (c & 0xFFu) >> 3, green = ((c >> 8) & 0xFFu) >> 3, blue = ((c >> 16) & 0xFFu) >> 3;
  return static_cast<uint16_t>(0x8000u | (red << 10) | (green << 5) | blue);
}

std::string STLNumber(float Value) {
  std::string text;
  // Adding 0 turns a negative zero, as mirroring a point with Y = 0 produces, into a plain 0.
  FormatValueCompact(4, text, static_cast<long double>(Value) + 0.0L);
  return text;
}

std::string BinarySTLHeader(const std::string& Name) {
  std::string header(kSTLHeaderPrefix);
  size_t room = 80 - header.size();
  if (Name.size() > room) {
    // Never half a UTF-8 character: continuation bytes go with the character they end.
    while (room > 0 && (static_cast<unsigned char>(Name[room]) & 0xC0u) == 0x80u) --room;
    header += Name.substr(0, room);
  } else {
    header += Name;
  }
  header.resize(80, ' ');
  return header;
}

bool WriteBinarySTL(const std::filesystem::path& FileName, const std::string& Name, const TNavoSTLTriangles& Triangles,
                    std::string& Error) {
  std::string bytes = BinarySTLHeader(Name);
  // 80 bytes of header and 4 of count, then per triangle 12 floats of 4 bytes and the 2-byte
  // attribute, 50 in all.
  bytes.reserve(84 + 50 * Triangles.size());
  const auto count = static_cast<uint32_t>(Triangles.size());
  for (int32_t i = 0; i < 4; ++i) bytes += static_cast<char>((count >> (8 * i)) & 0xFFu);
  for (const TNavoSTLTriangle& t : Triangles) {
    AppendPoint(bytes, t.Normal);
    for (const T3DCoordinate& p : t.Points) AppendPoint(bytes, p);
    bytes += static_cast<char>(t.Attribute & 0xFFu);
    bytes += static_cast<char>(t.Attribute >> 8);
  }
  TAtomicFileWriter out(FileName);
  // Commit is tried only after a successful Write; a failure of either ends up in Error, which is
  // left untouched on success.
  if (out.Write(std::string_view(bytes)) && out.Commit()) return true;
  Error = out.ErrorMessage();
  return false;
}

std::string AsciiSTLText(const TNavoSTLTriangles& Triangles) {
  std::string text = "solid\r\n";
  const auto triple = [](const T3DCoordinate& P) {
    return STLNumber(P.X) + " " + STLNumber(P.Y) + " " + STLNumber(P.Z) + "\r\n";
  };
  for (const TNavoSTLTriangle& t : Triangles) {
    text += "  facet normal " + triple(t.Normal);
    text += "    outer loop\r\n";
    for (const T3DCoordinate& p : t.Points) text += "      vertex " + triple(p);
    text += "    endloop\r\n  endfacet\r\n";
  }
  text += "endsolid\r\n";
  return text;
}

bool WriteAsciiSTL(const std::filesystem::path& FileName, const TNavoSTLTriangles& Triangles, std::string& Error) {
  TAtomicFileWriter out(FileName);
  if (out.Write(std::string_view(AsciiSTLText(Triangles))) && out.Commit()) return true;
  Error = out.ErrorMessage();
  return false;
}

}  // namespace navo
