// Station sections for the appendage hydrostatics program: the single-body file (".app",
// lines ended by LF alone, under a 63-wide banner) and the multi-body XML file (".hll",
// UTF-8, CR LF). Each section is written mirrored: its points from the top down to the
// keel with the half-breadth negated, then from the second point up again as they are.
// Numbers use "." always.
#pragma once

#include <string>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

struct TNavoArchimedesSection {
  float X = 0;                        // the station's position
  std::vector<T3DCoordinate> Points;  // bottom to top: Y half-breadth, Z height
};

struct TNavoArchimedesHull {
  std::string Name;
  float Length = 0, Density = 1, Draft = 0;
  std::vector<TNavoArchimedesSection> Sections;
};

// The whole ".app" file, every line ended by "\n".
std::string ArchimedesSingleBodyText(const TNavoArchimedesHull& Hull);
// The ".hll" file's lines, without line ends; the name is escaped for XML.
std::vector<std::string> ArchimedesMultiBodyLines(const TNavoArchimedesHull& Hull);

}  // namespace navo
