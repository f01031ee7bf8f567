// Reads the wave-elevation file the thin-ship wave-resistance program writes: a
// rectangular patch (rows at a distance y across x positions) or a sectorial one (rows
// at an angle across radii) of the wave field around the hull.
//
// The layout: line 1 "RECTANGULAR PATCH" or "SECTORIAL PATCH"; line 3 the speed; line 5
// two fields, then the count of positions (radii); line 7 two fields, then the count of
// rows (angles); line 13 (rectangular) or 21 (sectorial) a leading field and the positions;
// then one row per line: y (or the angle in degrees), then one elevation per position.
// Fields are separated by commas; the last may lack its comma. A rectangular patch uses
// its first half of rows (whole-number division), a sectorial one all rows but the last;
// the last row used lies on the centre line whatever the file says.
//
// The file comes from outside: counts are bounded by the numbers the file holds, every
// value must be a finite number with "." as its decimal point, and a file that cannot
// serve is refused as a whole with its name and line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value_types.h"

namespace navo {

struct TNavoMichletWaves {
  std::string Speed;  // the speed text as written, blanks trimmed
  // Rows of points in the file's frame (metres, z the elevation), leading flat rows but
  // the last of them dropped: the wave field keeps one flat edge.
  std::vector<std::vector<T3DCoordinate>> Rows;
};

struct TNavoMichletWavesRead {
  bool Ok = false;
  int32_t Line = 0;   // the line a refusal is about, from 1; 0 for the file as a whole
  std::string Error;  // why, without the file name
  TNavoMichletWaves Waves;
};

// Rows within this of zero everywhere are flat: the calm edge of the patch.
constexpr double kMichletFlatElevation = 0.001;

// Reads the file's text.
TNavoMichletWavesRead ReadMichletWaves(std::string_view Text);
// Reads the named file; Message names the file and the line when it is refused, or says
// "Unable to open file!" with the name.
bool ReadMichletWavesFile(const std::string& FileName, TNavoMichletWaves& Waves, std::string& Message);

}  // namespace navo
