/*
 * Finds places for table cells and records what they cover. Place takes a candidate column from
 * NextFree, lets TakenInBlock test the whole block, and marks it with Take. Reset must come first,
 * since a new grid has no rows and refuses every cell. The grid keeps pointers to the placed
 * cells, so these must outlive its use.
 */
#include "report/html_cell_grid.h"

#include <algorithm>
#include <iterator>

namespace navo {

void THTMLCellGrid::Reset(int32_t Rows, int32_t Columns) {
  FRows = std::max(Rows, 0);
  FColumns = std::max(Columns, 0);
  FTaken.clear();
  FPlaced.clear();
  FFirstOpenRow = 0;
  FResume.clear();
}

int32_t THTMLCellGrid::NextFree(int32_t Row, int32_t Column) const {
  // The run before the first one starting after Column is the only one that can cover it.
  auto it = FTaken.upper_bound({Row, Column});
  if (it == FTaken.begin()) return Column;
  --it;
  // The run starting at or left of Column: its end is free, since touching runs are one.
  return it->first.first == Row && it->second > Column ? it->second : Column;
}

int32_t THTMLCellGrid::TakenInBlock(int32_t Row, int32_t Column, int32_t RowSpan, int32_t ColSpan) const {
  const int32_t end = Column + ColSpan;
  if (ColSpan <= 0) return -1;
  for (int32_t y = Row; y < Row + RowSpan; ++y) {
    // The last run of the row that starts inside the block's columns or left of them.
    auto it = FTaken.lower_bound({y, end});
    if (it == FTaken.begin()) continue;
    --it;
    if (it->first.first == y && it->second > Column) return std::min(it->second, end) - 1;
  }
  return -1;
}

void THTMLCellGrid::Take(const THTMLGridRect& Block) {
  if (Block.Left >= Block.Right) return;
  for (int32_t y = Block.Top; y < Block.Bottom; ++y) {
    int32_t right = Block.Right;
    // A run starting at the block's right edge is absorbed. With runs 0-2 and 4-6, taking 2-4
    // erases the second and stretches the first to 0-6.
    auto next = FTaken.find({y, Block.Right});
    if (next != FTaken.end()) {
      right = next->second;
      next = FTaken.erase(next);
    } else {
      next = FTaken.lower_bound({y, Block.Right});
    }
    if (next != FTaken.begin()) {
      auto before = std::prev(next);
      if (before->first.first == y && before->second == Block.Left) {
        before->second = right;
        continue;
      }
    }
    FTaken.emplace_hint(next, std::make_pair(y, Block.Left), right);
  }
}

bool THTMLCellGrid::Place(TNavoHTML_TD& Cell) {
  Cell.FDest = {};
  const int32_t cs = Cell.FColSpan, rs = Cell.FRowSpan;
  while (FFirstOpenRow < FRows && NextFree(FFirstOpenRow, 0) == FColumns) ++FFirstOpenRow;
  std::pair<int32_t, int32_t>& resume = FResume[{cs, rs}];
  int32_t c = 0;
  // The remembered column belongs to the remembered row; in a later row the scan starts at 0.
  if (resume.first >= FFirstOpenRow) c = resume.second;
  for (int32_t r = std::max(resume.first, FFirstOpenRow); r + rs <= FRows; ++r, c = 0) {
    for (c = NextFree(r, c); c + cs <= FColumns; c = NextFree(r, c)) {
      const int32_t taken = TakenInBlock(r, c, rs, cs);
      if (taken >= 0) {
        // Every block starting left of the taken place holds it.
        c = taken + 1;
        continue;
      }
      Cell.FDest = {c, r, c + cs, r + rs};
      Take(Cell.FDest);
      FPlaced.push_back(&Cell);
      resume = {r, c + 1};
      return true;
    }
  }
  // Places are not freed before Reset, so later cells of this size fail at once.
  resume = {FRows, 0};
  return false;
}

std::vector<TNavoHTML_TD*> THTMLCellGrid::CellsInReadingOrder() const {
  std::vector<TNavoHTML_TD*> cells = FPlaced;
  // No two cells share a top-left place.
  std::sort(cells.begin(), cells.end(), [](const TNavoHTML_TD* A, const TNavoHTML_TD* B) {
    return std::make_pair(A->FDest.Top, A->FDest.Left) < std::make_pair(B->FDest.Top, B->FDest.Left);
  });
  return cells;
}

}  // namespace navo
