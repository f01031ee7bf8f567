// The places of a table's grid and the cell that holds each. Cells go in reading order
// into the first empty block of their size, scanning rows from the top and columns from
// the left. Two indexes keep that search short however the table's gaps lie: each row
// links every taken place to the next free one, so runs of taken places and full rows
// are jumped over, and each block size resumes where the last cell of that size went,
// since places only ever fill and nothing before it can have opened up since.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "report/html_elements.h"

namespace navo {

class THTMLCellGrid {
 public:
  // An empty grid of Rows x Columns places (both at least 0).
  void Reset(int32_t Rows, int32_t Columns);

  // Stores the cell in the first empty block of its column and row span and sets its
  // grid rectangle; false (the rectangle cleared) when no such block is left.
  bool Place(TNavoHTML_TD& Cell);

  TNavoHTML_TD* At(int32_t Row, int32_t Column) const {
    return FCells[static_cast<size_t>(Row) * static_cast<size_t>(FColumns) + static_cast<size_t>(Column)];
  }
  int32_t Rows() const { return FRows; }
  int32_t Columns() const { return FColumns; }

 private:
  // The first free column at or right of Column in Row; Columns when there is none.
  int32_t NextFree(int32_t Row, int32_t Column);
  // The rightmost taken column of the first row of the block that has one; -1 when the
  // whole block is free.
  int32_t TakenInBlock(int32_t Row, int32_t Column, int32_t RowSpan, int32_t ColSpan) const;
  void Take(TNavoHTML_TD& Cell, const THTMLGridRect& Block);

  int32_t FRows = 0;
  int32_t FColumns = 0;
  std::vector<TNavoHTML_TD*> FCells;  // row by row
  // Per row Columns + 1 entries: a free place links to itself, a taken one towards the
  // next free place to its right; the last entry closes the row.
  std::vector<int32_t> FNextFree;
  int32_t FFirstOpenRow = 0;
  // Per (column span, row span): the row and column where the search for that size goes on.
  std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> FResume;
};

}  // namespace navo
