/*
 * Cuts a list of position descriptions into consecutive groups by shared leading words, comparing
 * in lower case but naming each group in the spelling of its first member.
 */
#include "dialogs/loading/position_groups.h"

#include <algorithm>
#include <cstdint>

#include "geometry/formatting.h"

namespace navo {

std::vector<TNavoPositionGroup> GroupPositionsByWords(const std::vector<std::string>& Descriptions) {
  std::vector<std::vector<std::string>> words;
  for (const std::string& d : Descriptions) {
    TNavoStringArray parts;
    int32_t count = 0;
    SplitText(' ', d, parts, count);
    std::vector<std::string> lower;
    for (int32_t i = 0; i < count; ++i) lower.push_back(LowerCase(parts[static_cast<size_t>(i)]));
    words.push_back(std::move(lower));
  }
  std::vector<TNavoPositionGroup> groups;
  size_t first = 0;
  while (first < Descriptions.size()) {
    const std::vector<std::string>& p = words[first];
    // For "Hold 1 aft", "Hold 1 fore", "Hold 2" the first word gives a run of 3, the second a run
    // of 2 and the third a run of 1, which stops the search: the group is "Hold 1" with members 0
    // and 1. "Hold 2" is then left alone with prefix 0 and is named by its first word, "Hold".
    size_t prefix = 0, size = 1;
    for (size_t k = 1; k <= p.size(); ++k) {
      size_t run = 0;
      while (first + run < words.size() && words[first + run].size() >= k && words[first + run][k - 1] == p[k - 1] &&
             std::equal(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(k - 1), words[first + run].begin()))
        ++run;
      if (run < 2) break;
      prefix = k;
      size = run;
    }
    TNavoPositionGroup group;
    TNavoStringArray parts;
    int32_t count = 0;
    SplitText(' ', Descriptions[first], parts, count);
    for (size_t i = 0; i < std::max<size_t>(prefix, 1) && i < static_cast<size_t>(count); ++i)
      group.Name += (i > 0 ? " " : "") + parts[i];
    for (size_t i = 0; i < size; ++i) group.Members.push_back(static_cast<int32_t>(first + i));
    groups.push_back(std::move(group));
    first += size;
  }
  return groups;
}

}  // namespace navo
