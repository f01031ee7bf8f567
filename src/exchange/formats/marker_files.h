// Readers of marker curves from the two plain formats of the marker import: the marker
// text file (a title line, then X Y Z per point with an optional knuckle mark, curves
// separated by empty lines, "EOF" ending it) and the binary section file (*.mef: 4-byte
// floats, two unused, then per curve a point count, its X and the Y, Z pairs). Neither
// reader touches a model; what they could not read is said in the result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "geometry/notices.h"

namespace navo {

class TNavoSpline;

using TNavoMarkerCurves = std::vector<std::unique_ptr<TNavoSpline>>;

struct TNavoMarkerRead {
  TNavoMarkerCurves Curves;
  // Why reading stopped early (the curves before stay), or what it left out.
  TNavoNotices Notices;
  bool Opened = true;  // false: the file could not be opened
};

// The marker text file. A line that holds no readable point ends reading with user
// string 132 and its number (the title is line 1); a curve needs two points.
TNavoMarkerRead ReadMarkerTextFile(const std::string& FileName);
TNavoMarkerRead ReadMarkerText(const std::string& Text);
// The binary section file. Counts are finite whole numbers of 0 or more (a file that
// breaks this yields nothing, said so); a curve cut short by the file's end keeps the
// points there are. Points closer than 0.001 to the one before are dropped, every point
// is a knuckle.
TNavoMarkerRead ReadSectionFile(const std::string& FileName);
TNavoMarkerRead ReadSectionData(const std::vector<float>& Values);

}  // namespace navo
