// The intersection grid for production: every cut's curves and every crease-edge run of
// the hull as polylines through their ends, knuckles and crossings with the planes of the
// other cuts, each crossing placed on the hull where both planes meet it, so the lines of
// the grid share their crossing points exactly.
#pragma once

#include <string>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

class TNavoShip;

// The file's lines: a DXF ENTITIES section (Text false; every string one or more groups)
// or the text form, a description line, "X, Y, Z" lines and an empty line per curve.
std::vector<std::string> DXFGridLines(TNavoShip& Ship, bool Text);

// The point where the triangle (A, B, C) meets both planes, when it has one.
bool TrianglePointOnPlanes(const T3DPlane& P, const T3DPlane& Q, const T3DCoordinate& A, const T3DCoordinate& B,
                           const T3DCoordinate& C, T3DCoordinate& Result);

}  // namespace navo
