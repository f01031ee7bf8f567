// The Patran neutral file of the diffraction program: the panels of the CFD meshes and
// their mirror images in the centre plane. Nodes are numbered from 1, the mirror of node k
// being k + P; elements from 0, the mirrors following. Coordinates are written in the
// scientific form of 9 significant digits, 16 wide, "." always.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

struct TNavoPatranMesh {
  std::vector<T3DCoordinate> Points;         // in creation order, all meshes one after another
  std::vector<std::vector<int32_t>> Faces;   // indices into Points
};

// The file's lines, without line ends. X is taken from MainframeX, Z from the highest
// point.
std::vector<std::string> PatranLines(const TNavoPatranMesh& Mesh, float MainframeX);
// Value as "d.ddddddddE±x" (no leading zeros in the exponent), padded to 16 characters.
std::string PatranNumber(double Value);

}  // namespace navo
