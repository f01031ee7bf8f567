// The hull file of the seakeeping program: the sections below the design draft as
// fixed-width numbers ("." always, right-aligned), the spacings between the stations and
// per station its points bottom to top, four to a line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {
class TNavoSpline;
}

namespace navo {

struct TNavoSeawaySection {
  float X = 0;                        // the station's position
  std::vector<T3DCoordinate> Points;  // bottom to top: Y half-breadth, Z height
};

struct TNavoSeawayHull {
  std::string Name;
  float Draft = 0, Length = 0;
  std::vector<TNavoSeawaySection> Sections;  // aft to forward, at least one
};

// The most points a section of the file may hold.
inline constexpr int32_t kSeawayMaxPoints = 23;

// The part of Curve at or below Draft, thinned with a criterion that doubles from 25
// until it has at most kSeawayMaxPoints points (TooMany tells when it still has more),
// and, with an even count below that, given one more point in the middle of its widest
// parameter gap, so that the count is odd.
std::unique_ptr<TNavoSpline> SeawayReducedSection(TNavoSpline& Curve, float Draft, bool& TooMany);

// The file's lines, without line ends.
std::vector<std::string> SeawayHullLines(const TNavoSeawayHull& Hull);
// Value with Decimals decimals right-aligned in Width characters.
std::string SeawayNumber(float Value, int32_t Width, int32_t Decimals);

}  // namespace navo
