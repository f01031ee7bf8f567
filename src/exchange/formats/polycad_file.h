// The geometry file of the PolyCad program (".geo"): sections headed "[TBSplineSurface]",
// "[TShipLines]" or "[TYachtLines]" (the last two with the main particulars first), each
// with its column and row counts ("name=value") and then one control point "X Y Z ..."
// per line, column by column; and a "[TContours]" section of stations, buttocks and
// waterlines. Empty lines do not count.
//
// The file comes from outside: the counts are bounded by the lines the file holds, and
// the first value that is no number (a decimal comma among them), a point line of fewer
// than four words and a file cut short refuse the whole file with its line and one
// message, so that nothing is built from half a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

struct TNavoPolyCadSurface {
  int32_t Columns = 0, Rows = 0;
  // Columns lists of Rows points, in file order.
  std::vector<std::vector<T3DCoordinate>> Points;
};

struct TNavoPolyCadContour {
  int32_t Type = 0;  // 1 station, 2 buttock, 3 waterline
  float Distance = 0;
};

struct TNavoPolyCadFile {
  bool HasParticulars = false;
  float Length = 0, Beam = 0, Draft = 0;
  std::vector<TNavoPolyCadSurface> Surfaces;  // of at least 2 × 2 points
  std::vector<TNavoPolyCadContour> Contours;
};

struct TNavoPolyCadRead {
  bool Ok = false;
  bool NoSurfaces = false;  // the file holds no surface section at all
  int32_t Line = 0;         // the line a refusal is about, from 1, counting every line
  std::string Error;
  TNavoPolyCadFile File;
};

TNavoPolyCadRead ReadPolyCadFile(std::string_view Text);

}  // namespace navo
