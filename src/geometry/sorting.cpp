#include "geometry/sorting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "foundation/text_encoding.h"

namespace navo {

namespace {

template <typename T, typename Less>
void QuickSort(std::vector<T>& items, int32_t low, int32_t high, Less less) {
  QuickSortRange(
      low, high, [&items](int32_t i) -> const T& { return items[i]; }, less,
      [&items](int32_t i, int32_t j) { std::swap(items[i], items[j]); });
}

// Count limited to what the array holds, so a stale count cannot reach past it.
int32_t UsableCount(int32_t count, size_t size) {
  return std::clamp<int64_t>(count, 0, static_cast<int64_t>(size));
}

template <typename T>
void RemoveAt(std::vector<T>& items, int32_t index, int32_t count) {
  for (int32_t k = index; k + 1 < count; ++k) items[k] = items[k + 1];
}

}  // namespace

void SortValues(TFloatArray& Values, int32_t& Count, bool RemoveDuplicates) {
  Count = UsableCount(Count, Values.size());
  if (Count < 2) return;
  QuickSort(Values, 0, Count - 1, [](float a, float b) { return a < b; });
  if (!RemoveDuplicates) return;
  int32_t i = 1;
  while (i < Count) {
    if (!(std::fabs(static_cast<long double>(Values[i - 1]) - Values[i]) < 1e-5L)) {
      ++i;
      continue;
    }
    // The earlier of the pair goes, except at the end of the list, where the last goes.
    if (i < Count - 1) RemoveAt(Values, i - 1, Count);
    --Count;
  }
}

std::vector<double> SortedDistinct(std::vector<double> Values) {
  std::sort(Values.begin(), Values.end());
  std::vector<double> distinct;
  for (double v : Values)
    if (distinct.empty() || v - distinct.back() >= 1e-5) distinct.push_back(v);
  return distinct;
}

void SortStringsUnique(TNavoStringArray& Strings, int32_t& Count) {
  Count = UsableCount(Count, Strings.size());
  if (Count < 2) return;
  // Sort by UTF-16 code units, the order the suite has always compared texts in.
  std::vector<std::pair<std::u16string, std::string>> keyed;
  keyed.reserve(Count);
  for (int32_t k = 0; k < Count; ++k) keyed.emplace_back(Utf8ToUtf16(Strings[k]), std::move(Strings[k]));
  QuickSort(keyed, 0, Count - 1, [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int32_t k = 0; k < Count; ++k) Strings[k] = std::move(keyed[k].second);
  int32_t i = 1;
  while (i < Count) {
    if (Strings[i - 1] != Strings[i]) {
      ++i;
      continue;
    }
    RemoveAt(Strings, i, Count);
    --Count;
  }
}

}  // namespace navo
