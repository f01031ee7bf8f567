/*
 * Thins a chain through two callbacks, keeping a list of measures in step with the caller's
 * points.
 */
#include "geometry/curves/point_thinning.h"

#include <exception>
#include <vector>

namespace navo {

bool RemoveLeastImportantPoints(int32_t Count, long double Criterium,
                                const std::function<long double(int32_t)>& Measure,
                                const std::function<void(int32_t)>& Remove) {
  try {
    std::vector<long double> measures(Count);
    for (int32_t i = 0; i < Count; ++i) measures[i] = Measure(i);
    while (Count >= 3) {
      int32_t smallest = 1;
      for (int32_t i = 2; i <= Count - 2 && measures[smallest] > 0.0L; ++i)
        if (measures[i] < measures[smallest]) smallest = i;
      // The negation also stops the thinning when the measure is NaN.
      if (!(measures[smallest] < Criterium)) break;
      Remove(smallest);
      --Count;
      measures.erase(measures.begin() + smallest);
      // Remove has already shortened the caller's chain, so Measure takes the new indices;
      // smallest is now the former right neighbour.
      for (int32_t i = smallest - 1; i <= smallest + 1; ++i)
        if (i >= 0 && i < Count) measures[i] = Measure(i);
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace navo
