// Reading a grid's row model column by column, as its window does: the text of each
// column of a row, and the columns for which a rule holds (typed, ticked, ...).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/grid_cell.h"

namespace navo::test {

// Text(column) for each column of the grid whose enum class Column names them.
template <typename Column, typename TextOf>
std::vector<std::string> ColumnTexts(TextOf Text) {
  std::vector<std::string> texts;
  for (int32_t c = 0; c < ColumnCount<Column>(); ++c) texts.push_back(Text(ColumnAt<Column>(c)));
  return texts;
}

// The columns, in order, for which Holds(column) is true.
template <typename Column, typename Rule>
std::vector<Column> ColumnsWhere(Rule Holds) {
  std::vector<Column> columns;
  for (int32_t c = 0; c < ColumnCount<Column>(); ++c)
    if (Holds(ColumnAt<Column>(c))) columns.push_back(ColumnAt<Column>(c));
  return columns;
}

}  // namespace navo::test
