// The hull file of the Carlsson program (".hul"), in inches: N, the points per section;
// five sections of N points, each point three lines (half-breadth, height, position);
// one line; thirteen sections of the intermediate bulkheads the same way; eight station
// positions; nine lines; the designer and the project name.
//
// The values are read in feet (the inches divided by 12), positions measured forward
// from the foremost point (largest position read). The file comes from outside: N is
// bounded by the lines the file holds, a value that is no finite number (a decimal comma
// among them) and a file cut short are refused with their line; a refused file yields
// nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

struct TNavoCarlssonHull {
  int32_t PointsPerSection = 0;
  // The five main sections and the thirteen bulkheads, points in file order, X already
  // turned about (largest position read − position).
  std::vector<std::vector<T3DCoordinate>> Sections, Bulkheads;
  // The foremost position of each set, and the eight station positions measured aft
  // from it: a station stands at the front of the set used minus its value.
  float SectionsFront = 0, BulkheadsFront = 0;
  std::vector<float> Stations;
  std::string Designer, Name;
};

struct TNavoCarlssonRead {
  bool Ok = false;
  int32_t Line = 0;  // the line a refusal is about, from 1
  std::string Error;
  TNavoCarlssonHull Hull;
};

TNavoCarlssonRead ReadCarlssonFile(std::string_view Text);

}  // namespace navo
