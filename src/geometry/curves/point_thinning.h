// Thinning a chain of points down to the ones that shape it, shared by the spline and
// the polyline, which differ only in how they measure a point and how they remove it.
#pragma once

#include <cstdint>
#include <functional>

namespace navo {

// Removes, one at a time, the inner point (1 .. Count-2) whose Measure is smallest while
// that measure is below Criterium; after each removal the neighbours are measured again.
// A measure of 0 ends the search for the smallest at once. Returns false when measuring
// or removing raised an error (the points removed so far stay removed).
bool RemoveLeastImportantPoints(int32_t Count, long double Criterium,
                                const std::function<long double(int32_t)>& Measure,
                                const std::function<void(int32_t)>& Remove);

}  // namespace navo
