// The places of a table's grid and the cells placed in it. Cells go in reading order
// into the first empty block of their size, scanning rows from the top and columns from
// the left. The grid keeps, per row, the runs of taken places rather than a slot per
// place, so a table of wide cells costs memory by its cells, not by its columns times its
// rows; a look-up jumps a whole run of taken places at once, and each block size resumes
// where the last cell of that size went, since places only ever fill and nothing before
// it can have opened up since.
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

  // The placed cells by their top-left places: row by row, left to right.
  std::vector<TNavoHTML_TD*> CellsInReadingOrder() const;
  int32_t Rows() const { return FRows; }
  int32_t Columns() const { return FColumns; }

 private:
  // The first free column at or right of Column in Row; Columns when there is none.
  int32_t NextFree(int32_t Row, int32_t Column) const;
  // The rightmost taken column of the first row of the block that has one; -1 when the
  // whole block is free.
  int32_t TakenInBlock(int32_t Row, int32_t Column, int32_t RowSpan, int32_t ColSpan) const;
  void Take(const THTMLGridRect& Block);

  int32_t FRows = 0;
  int32_t FColumns = 0;
  // (row, first column) of every run of taken places to the column after it; runs that
  // touch are joined, so the end of a run is always free (or the row's end).
  std::map<std::pair<int32_t, int32_t>, int32_t> FTaken;
  std::vector<TNavoHTML_TD*> FPlaced;
  int32_t FFirstOpenRow = 0;
  // Per (column span, row span): the row and column where the search for that size goes on.
  std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> FResume;
};

}  // namespace navo
