#include "report/html_cell_grid.h"

#include <algorithm>

namespace navo {

void THTMLCellGrid::Reset(int32_t Rows, int32_t Columns) {
  FRows = std::max(Rows, 0);
  FColumns = std::max(Columns, 0);
  FCells.assign(static_cast<size_t>(FRows) * static_cast<size_t>(FColumns), nullptr);
  FNextFree.resize(static_cast<size_t>(FRows) * static_cast<size_t>(FColumns + 1));
  const size_t stride = static_cast<size_t>(FColumns + 1);
  for (size_t r = 0; r < static_cast<size_t>(FRows); ++r)
    for (int32_t c = 0; c <= FColumns; ++c) FNextFree[r * stride + static_cast<size_t>(c)] = c;
  FFirstOpenRow = 0;
  FResume.clear();
}

int32_t THTMLCellGrid::NextFree(int32_t Row, int32_t Column) {
  int32_t* links = FNextFree.data() + static_cast<size_t>(Row) * static_cast<size_t>(FColumns + 1);
  // Path halving keeps every later look-up of this row short.
  while (links[Column] != Column) {
    links[Column] = links[links[Column]];
    Column = links[Column];
  }
  return Column;
}

int32_t THTMLCellGrid::TakenInBlock(int32_t Row, int32_t Column, int32_t RowSpan, int32_t ColSpan) const {
  for (int32_t y = Row; y < Row + RowSpan; ++y)
    for (int32_t x = Column + ColSpan - 1; x >= Column; --x)
      if (At(y, x)) return x;
  return -1;
}

void THTMLCellGrid::Take(TNavoHTML_TD& Cell, const THTMLGridRect& Block) {
  for (int32_t y = Block.Top; y < Block.Bottom; ++y) {
    const size_t row = static_cast<size_t>(y);
    for (int32_t x = Block.Left; x < Block.Right; ++x) {
      FCells[row * static_cast<size_t>(FColumns) + static_cast<size_t>(x)] = &Cell;
      FNextFree[row * static_cast<size_t>(FColumns + 1) + static_cast<size_t>(x)] = x + 1;
    }
  }
}

bool THTMLCellGrid::Place(TNavoHTML_TD& Cell) {
  Cell.FDest = {};
  const int32_t cs = Cell.FColSpan, rs = Cell.FRowSpan;
  while (FFirstOpenRow < FRows && NextFree(FFirstOpenRow, 0) == FColumns) ++FFirstOpenRow;
  std::pair<int32_t, int32_t>& resume = FResume[{cs, rs}];
  int32_t c = 0;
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
      Take(Cell, Cell.FDest);
      resume = {r, c + 1};
      return true;
    }
  }
  resume = {FRows, 0};
  return false;
}

}  // namespace navo
