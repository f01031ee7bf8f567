// The rows of the probabilistic damage information grid: per side the number of zones,
// damage cases, unique cases and minor damages, with their totals, and the required
// index R in the total column. Row 0 heads the columns.
#pragma once

#include <cstdint>
#include <string>

#include "controls/grid_cell.h"

namespace navo {

enum class TNavoProbInfoColumn : int32_t { Name, Port, Starboard, Total, Count };
enum class TNavoProbInfoRow : int32_t { Header, Zones, Cases, UniqueCases, MinorDamages, RequiredIndex, Count };

// The named row at a grid row index; Count outside the rows.
inline TNavoProbInfoRow ProbInfoRowAt(int32_t Row) { return ColumnAt<TNavoProbInfoRow>(Row); }

// The counts of one side.
struct TNavoProbInfoCounts {
  int32_t Zones = 0;
  int32_t Cases = 0;
  int32_t UniqueCases = 0;
  int32_t MinorDamages = 0;
};

struct TNavoProbInfoRows {
  TNavoProbInfoCounts Port;
  TNavoProbInfoCounts Starboard;
  std::string RequiredIndex;  // as shown

  // The zones are the same on both sides: they have no total. The header row and the
  // names are bold; the header centred, numbers right aligned.
  TNavoGridCell Cell(TNavoProbInfoColumn Column, TNavoProbInfoRow Row) const;
};

}  // namespace navo
