// Reads a chine file, the plain text list of chine curves a hard-chine hull is built
// from: the unit identifier on line 1 (0 metric, 1 imperial), then one point "X Y Z" per
// line (tabs count as blanks, "," as the decimal point when no "." comes first), the
// points of one chine ended by an empty line, the list by a line "EOF" or the end of
// the file. A chine of fewer than 2 points is dropped.
//
// The file comes from outside: a line that holds no point, a coordinate that is no
// finite single-precision number, a first line that is no integer, too many chines or
// points, and a file without a chine of 2 points are refused as a whole, so that the
// caller never builds from half a file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/curves/spline.h"

namespace navo {

struct TNavoChineFileContents {
  int32_t Unit = 0;  // as written: 0 metric, 1 imperial; any other value is no unit
  std::vector<std::unique_ptr<TNavoSpline>> Chines;
};

class TNavoChineFile {
 public:
  // Beyond these a file is taken for something else and refused.
  static constexpr int32_t kMaxChines = 1000;
  static constexpr int32_t kMaxPointsPerChine = 100'000;

  // False with Message when the file cannot be read ("Unable to open file!" and its name) or is
  // refused ("Error on line N in file F", the line counted from 1, and why).
  static bool Read(const std::string& FileName, TNavoChineFileContents& Contents, std::string& Message);
};

}  // namespace navo
