// Sorting and thinning of the first Count entries of number and text lists.
#pragma once

#include <cstdint>

#include "geometry/coordinates.h"

namespace navo {

// Sorts the first Count values ascending. With RemoveDuplicates, neighbours closer
// than 1e-5 collapse to one value (a run of close values keeps its last value, or the
// last value of the list at its end) and Count drops accordingly.
void SortValues(TFloatArray& Values, int32_t& Count, bool RemoveDuplicates);

// Sorts the first Count strings ascending by UTF-16 code unit, case-sensitive, and
// removes duplicates; entries beyond Count are left as they are.
void SortStringsUnique(TNavoStringArray& Strings, int32_t& Count);

}  // namespace navo
