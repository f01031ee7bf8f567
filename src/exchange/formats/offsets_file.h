// The table of offsets: a plain text file of waterline heights and, per station, the
// half-breadth at each waterline, with optional deck, keel (contour), aft and forward
// contour ends and flat of bottom. Ten leading lines give the counts, the five flags
// (1 yes) and length, beam and draft, each followed by a " // " comment; then the
// waterline heights, the aft ends (with its flag), one row per station, the forward ends
// (with its flag). Numbers are separated by blanks and line ends and use "." always.
//
// The writer writes every flag but the flat of bottom; the reader takes any file of the
// layout. The file comes from outside: counts are bounded by the numbers the file holds,
// a value that is no finite number (a decimal comma among them) is refused with its line,
// and a refused file yields nothing. A row holding a number too few or too many, a station
// or a waterline given twice, a half-breadth below 0 or beyond the table's own extent
// (its length, beam, stations and waterlines), a table whose half-breadths are all 0 and
// a single waterline are refused naming their line. Waterlines out of order are read
// from the lowest up, and the read says so in its notes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace navo {

struct TNavoOffsetsStation {
  float X = 0;
  std::vector<float> HalfBreadths;  // one per waterline
  float DeckZ = 0, DeckHalfBreadth = 0;
  float KeelZ = 0;
  float FlatZ = 0, FlatHalfBreadth = 0;
};

struct TNavoOffsetsTable {
  bool Deck = true, Contour = true, AftContour = true, ForwardContour = true, FlatOfBottom = false;
  float Length = 0, Beam = 0, Draft = 0;
  std::vector<float> Heights;      // of the waterlines
  std::vector<float> AftEnds;      // X per waterline, with the aft-contour flag
  std::vector<float> ForwardEnds;  // X per waterline, with the forward-contour flag
  std::vector<TNavoOffsetsStation> Stations;
};

struct TNavoOffsetsRead {
  bool Ok = false;
  int32_t Line = 0;  // the line a refusal is about, from 1
  std::string Error;
  TNavoOffsetsTable Table;
  std::vector<std::string> Notes;  // what was read otherwise than written, and how
};

// The file's lines (without line ends).
std::vector<std::string> OffsetsTableLines(const TNavoOffsetsTable& Table);
TNavoOffsetsRead ReadOffsetsTable(std::string_view Text);
// Reads the named file; Message names the file and the line when it is refused, or says
// "Unable to open file!" with the name. Note, empty when there is nothing to say, names the
// file and says what was read otherwise than written.
bool ReadOffsetsTableFile(const std::string& FileName, TNavoOffsetsTable& Table, std::string& Message,
                          std::string& Note);

}  // namespace navo
