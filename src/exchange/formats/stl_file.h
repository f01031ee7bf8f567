// STL files of the hull: the subdivided surface as triangles, written as binary STL (the
// layer colour in each triangle's attribute word) or as ASCII STL, and both forms read
// back as facets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value_types.h"

namespace navo {

class TNavoSubdivisionSurface;

struct TNavoSTLTriangle {
  T3DCoordinate Normal;
  T3DCoordinate Points[3];
  uint16_t Attribute = 0;
};
using TNavoSTLTriangles = std::vector<TNavoSTLTriangle>;

// Every binary header starts with this, so that no header begins with "solid" and no
// reader takes a binary file for text.
inline constexpr std::string_view kSTLHeaderPrefix = "Binary STL of ";

// The triangles of the visible layers in layer order: each child face of each control
// face fanned from its first point, with the normal of its winding. With BothSides a
// symmetric layer's triangles are each followed by the mirror image (Y negated, points
// reversed). The surface is built first when it needs it.
TNavoSTLTriangles CollectSTLTriangles(TNavoSubdivisionSurface& Surface, bool BothSides);

// Bit 15 set, then red, green and blue each shifted right by 3 into five bits.
uint16_t STLAttributeWord(TColor Color);
// A coordinate in ASCII STL: at most 4 decimals, trailing zeros dropped, always ".".
std::string STLNumber(float Value);
// The 80 header bytes: the prefix, then Name (cut at a whole character), padded with blanks.
std::string BinarySTLHeader(const std::string& Name);

// The binary file, 84 + 50 bytes per triangle, saved atomically; false with Error naming
// the file when it cannot be written (the old file is then unchanged).
bool WriteBinarySTL(const std::filesystem::path& FileName, const std::string& Name, const TNavoSTLTriangles& Triangles,
                    std::string& Error);
// The ASCII file as one text, and saved atomically.
std::string AsciiSTLText(const TNavoSTLTriangles& Triangles);
bool WriteAsciiSTL(const std::filesystem::path& FileName, const TNavoSTLTriangles& Triangles, std::string& Error);

}  // namespace navo
