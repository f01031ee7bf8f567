// The grouping of a moveable object's positions in the editor's menu by the words their
// descriptions begin with: runs of positions that share leading words form a group named
// after those words.
#pragma once

#include <string>
#include <vector>

namespace navo {

struct TNavoPositionGroup {
  std::string Name;
  std::vector<int32_t> Members;  // indices into the descriptions, in order
};

// Descriptions split into words at blanks. Starting at the first remaining position P,
// word k = 1, 2, ... is tried while a run of at least two leading remaining positions
// shares P's first k words (case ignored); the longest such prefix names the group and
// its run makes the group (P alone when no run forms).
std::vector<TNavoPositionGroup> GroupPositionsByWords(const std::vector<std::string>& Descriptions);

}  // namespace navo
