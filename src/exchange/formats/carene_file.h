// The hull file of the Carene hydrostatics program: the project name in the first 18
// characters of line 1, then curves, each started by a line beginning with "LINE", the
// line after it a header, then one point "X Y Z" per line until an empty line or the end
// of the file. Other lines between curves are passed over.
//
// The file comes from outside: a point line that holds no three finite numbers is
// refused with its line, curves of fewer than 2 points are dropped, and a file without a
// curve is refused; a refused file yields nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

struct TNavoCareneRead {
  bool Ok = false;
  int32_t Line = 0;  // the line a refusal is about, from 1
  std::string Error;
  std::string Name;
  std::vector<std::vector<T3DCoordinate>> Curves;
};

TNavoCareneRead ReadCareneFile(std::string_view Text);

}  // namespace navo
