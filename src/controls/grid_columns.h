// What holds for a grid's column in every row, as a table indexed by the grid's column enum
// class (controls/grid_cell.h): its header, its share of the width and the alignment of its
// data cells. Qt-free; SetGridColumns (controls/grid_cell_binding.h) gives a grid its columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "controls/text_alignment.h"
#include "foundation/user_strings.h"

namespace navo {

struct TGridColumnRule {
  int32_t Header = 0;                // the user string of its header; 0: none, or one the row model words
  float Width = 0;                   // its share of the grid's width; 0: the share the grid gives it
  TAlignment Align = taLeftJustify;  // of its data cells
};

// The rule of column Col in Rules; a rule of nothing for a column outside them (Count).
template <typename Column>
constexpr TGridColumnRule ColumnRule(std::span<const TGridColumnRule> Rules, Column Col) {
  const auto index = static_cast<size_t>(Col);
  return index < Rules.size() ? Rules[index] : TGridColumnRule{};
}

// Which of the Count columns from First Col is (0 for First); -1 for a column outside
// them. Grids show a centre's three coordinates in consecutive columns.
template <typename Column>
constexpr int32_t ColumnSlot(Column Col, Column First, int32_t Count = 3) {
  const int32_t slot = static_cast<int32_t>(Col) - static_cast<int32_t>(First);
  return slot >= 0 && slot < Count ? slot : -1;
}

// The header text of column Index: its rule's user string; empty for none and for a column
// outside Rules.
inline std::string ColumnHeaderText(std::span<const TGridColumnRule> Rules, int32_t Index) {
  if (Index < 0 || Index >= static_cast<int32_t>(Rules.size())) return {};
  const int32_t header = Rules[static_cast<size_t>(Index)].Header;
  return header != 0 ? GetUserString(header) : std::string();
}

}  // namespace navo
