// Plain lists of points: one point "X Y Z" per line. The writer gives every point of a
// surface in fixed columns (6 decimals, 12 wide, "." always); the reader takes every line
// whose first three blank-separated words are numbers and passes over any other line, so
// that headers and comments of other programs do no harm.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

// The file's lines, without line ends.
std::vector<std::string> PointListLines(const std::vector<T3DCoordinate>& Points);
// The points of the lines that hold them, in file order; none for any other text.
std::vector<T3DCoordinate> ReadPointList(std::string_view Text);

}  // namespace navo
