// The grid the text optimizer places labels on: one bit per 2 × 2 pixel cell of the
// destination, set when something covers it, and the cell arithmetic both the optimizer
// and the placement of one label count with.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/screen_types.h"

namespace navo {

inline int32_t ClampToInt32(int64_t Value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(Value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// One bit per 2 × 2 pixel cell, set when a label covers it; rows of 64-bit words so a
// label's cells in one row are tested a word at a time.
class TNavoTextGrid {
 public:
  TNavoTextGrid(int64_t Rows, int64_t Columns)
      : FRows(Rows), FColumns(Columns), FWords((Columns + 63) / 64), FBits(static_cast<size_t>(Rows * FWords), 0) {}

  // Integer division by 2 truncating toward zero, as the placement rules count.
  static int64_t Div2(int64_t Value) { return Value / 2; }
  // The cell of a pixel offset, also left of or above the grid.
  static int64_t CellOf(int64_t Value) { return Value >= 0 ? Value / 2 : -((1 - Value) / 2); }

  int64_t Rows() const { return FRows; }
  int64_t Columns() const { return FColumns; }

  // Whether the cells of rows [r, r + nr) and columns [c, c + nc) are all inside and free.
  bool Fits(int64_t r, int64_t c, int64_t nr, int64_t nc) const {
    if (r < 0 || c < 0 || r + nr > FRows || c + nc > FColumns) return false;
    for (int64_t row = r; row < r + nr; ++row)
      if (!RangeFree(row, c, c + nc)) return false;
    return true;
  }
  // Whether the cells of rows [r0, r1] and columns [c0, c1] that lie inside the grid are
  // free.
  bool Free(int64_t r0, int64_t c0, int64_t r1, int64_t c1) const {
    r0 = std::max<int64_t>(r0, 0);
    c0 = std::max<int64_t>(c0, 0);
    r1 = std::min(r1, FRows - 1);
    c1 = std::min(c1, FColumns - 1);
    for (int64_t row = r0; row <= r1 && c0 <= c1; ++row)
      if (!RangeFree(row, c0, c1 + 1)) return false;
    return true;
  }
  // Takes one cell; nothing outside the grid.
  void Take(int64_t r, int64_t c) {
    if (r >= 0 && c >= 0 && r < FRows && c < FColumns) TakeRange(r, c, c + 1);
  }
  // Takes the cells of rows [r0, r1] and columns [c0, c1] that lie inside the grid.
  void Take(int64_t r0, int64_t c0, int64_t r1, int64_t c1) {
    r0 = std::max<int64_t>(r0, 0);
    c0 = std::max<int64_t>(c0, 0);
    r1 = std::min(r1, FRows - 1);
    c1 = std::min(c1, FColumns - 1);
    for (int64_t row = r0; row <= r1 && c0 <= c1; ++row) TakeRange(row, c0, c1 + 1);
  }
  // Whether every cell the segment (x0, y0)–(x1, y1), in pixels from the grid's corner,
  // passes over is free.
  bool SegmentFree(double x0, double y0, double x1, double y1) const {
    return ForSegment(x0, y0, x1, y1,
                      [this](int64_t row, int64_t first, int64_t last) { return RangeFree(row, first, last); });
  }
  void TakeSegment(double x0, double y0, double x1, double y1) {
    ForSegment(x0, y0, x1, y1, [this](int64_t row, int64_t first, int64_t last) {
      TakeRange(row, first, last);
      return true;
    });
  }

 private:
  // Calls Visit(row, first, last) with the columns [first, last) of each row of the grid
  // that the segment passes over: every cell holding a point of it, and the cell beside
  // where it runs along a border. Stops when Visit returns false, and says so.
  template <class F>
  bool ForSegment(double x0, double y0, double x1, double y1, F Visit) const {
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
    }
    // A hair wider than the segment, so rounding never loses a cell at its ends.
    constexpr double kSlack = 1e-6;
    const auto cell = [](double pixels) { return static_cast<int64_t>(std::floor(pixels / 2.0)); };
    const int64_t firstRow = std::max<int64_t>(cell(y0), 0), lastRow = std::min(cell(y1), FRows - 1);
    for (int64_t row = firstRow; row <= lastRow; ++row) {
      double xa = x0, xb = x1;
      if (y1 > y0) {
        const double ya = std::max(y0, 2.0 * static_cast<double>(row));
        const double yb = std::min(y1, 2.0 * static_cast<double>(row) + 2.0);
        xa = x0 + (ya - y0) * (x1 - x0) / (y1 - y0);
        xb = x0 + (yb - y0) * (x1 - x0) / (y1 - y0);
      }
      if (xa > xb) std::swap(xa, xb);
      const int64_t first = std::max<int64_t>(cell(xa - kSlack), 0);
      const int64_t last = std::min(cell(xb + kSlack), FColumns - 1);
      if (first <= last && !Visit(row, first, last + 1)) return false;
    }
    return true;
  }
  // Applies f(word, mask) to the words holding bits [first, last) of row.
  template <class Word, class F>
  static bool ForRange(Word* words, int64_t first, int64_t last, F f) {
    while (first < last) {
      const int64_t w = first / 64;
      const int64_t bit = first % 64;
      const int64_t n = std::min<int64_t>(64 - bit, last - first);
      const uint64_t mask = (n == 64 ? ~uint64_t{0} : ((uint64_t{1} << n) - 1)) << bit;
      if (!f(words[w], mask)) return false;
      first += n;
    }
    return true;
  }
  bool RangeFree(int64_t row, int64_t first, int64_t last) const {
    return ForRange(FBits.data() + row * FWords, first, last,
                    [](const uint64_t& word, uint64_t mask) { return (word & mask) == 0; });
  }
  void TakeRange(int64_t row, int64_t first, int64_t last) {
    ForRange(FBits.data() + row * FWords, first, last, [](uint64_t& word, uint64_t mask) {
      word |= mask;
      return true;
    });
  }

  int64_t FRows;
  int64_t FColumns;
  int64_t FWords;
  std::vector<uint64_t> FBits;
};

// What one Optimize call knows of the drawing so far: the cells labels may not take (placed
// labels, the gaps beside them, obstacles), the cells leaders may not cross (placed labels'
// texts and the boxes given as obstacles) and the cells texts may not cover (placed
// leaders and their dots).
struct TNavoTextRoom {
  TNavoTextRoom(int64_t Rows, int64_t Columns) : Taken(Rows, Columns), Texts(Rows, Columns), Leaders(Rows, Columns) {}
  TNavoTextGrid Taken;
  TNavoTextGrid Texts;
  TNavoTextGrid Leaders;
  std::vector<TSize> Full;  // sizes of labels that found no free place
};

}  // namespace navo
