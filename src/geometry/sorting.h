// Sorting and thinning of the first Count entries of number and text lists.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/coordinates.h"

namespace navo {

// Quicksort of the entries low .. high (inclusive), middle entry as pivot. Equal keys
// end up in the order this scheme leaves them, and results depend on that order, so
// every sort of the kernel goes through here. keyAt(i) gives entry i's key (the pivot's
// is copied), less compares two keys, swap(i, j) exchanges two entries. Keys that are
// not numbers compare false both ways and only stop the scans early, so the indices
// stay in range.
template <typename KeyAt, typename Less, typename Swap>
void QuickSortRange(int32_t low, int32_t high, KeyAt keyAt, Less less, Swap swap) {
  while (low < high) {
    int32_t i = low, j = high;
    const auto pivot = keyAt((low + high) / 2);
    do {
      while (less(keyAt(i), pivot)) ++i;
      while (less(pivot, keyAt(j))) --j;
      if (i <= j) {
        swap(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    // Recurse into the smaller part, loop on the larger, to bound the stack.
    if (j - low < high - i) {
      QuickSortRange(low, j, keyAt, less, swap);
      low = i;
    } else {
      QuickSortRange(i, high, keyAt, less, swap);
      high = j;
    }
  }
}

// Sorts the first Count values ascending. With RemoveDuplicates, neighbours closer
// than 1e-5 collapse to one value (a run of close values keeps its last value, or the
// last value of the list at its end) and Count drops accordingly.
void SortValues(TFloatArray& Values, int32_t& Count, bool RemoveDuplicates);

// Values sorted ascending, each kept only when it lies 1e-5 or more above the last value
// kept (a run of close values keeps its first). Unlike SortValues this works in double.
std::vector<double> SortedDistinct(std::vector<double> Values);

// Sorts the first Count strings ascending by UTF-16 code unit, case-sensitive, and
// removes duplicates; entries beyond Count are left as they are.
void SortStringsUnique(TNavoStringArray& Strings, int32_t& Count);

}  // namespace navo
