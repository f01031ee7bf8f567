// The place of one label on the text optimizer's grid: the first free place down and then
// up its column from the preferred row, then in the columns beside; where that place lets
// the label's leader cross a text placed before, or lets the label cover a leader, the
// clear free place nearest the preferred one, ring by ring around it; without one, the
// first free place all the same.
#pragma once

#include <cstdint>

#include "graph/text_grid.h"
#include "graph/text_optimizer.h"
#include "platform/screen_types.h"

namespace navo {

class TNavoTextPlacement {
 public:
  // Label inside DestRect, on the grids of Room; a label with a leader is wanted Margin up
  // and to the right of its point, and the dot at the point has DotRadius.
  TNavoTextPlacement(TNavoTextDawDataRecord& Label, const TRect& DestRect, TNavoTextRoom& Room, TPoint Margin,
                     int32_t DotRadius);
  TNavoTextPlacement(const TNavoTextPlacement&) = delete;
  TNavoTextPlacement& operator=(const TNavoTextPlacement&) = delete;

  // Only snapped to the grid and kept inside horizontally, taking no cells.
  void Snap() { PlaceAt(FPreferredRow, FPreferredColumn); }
  // Searches the grid and takes the cells of the place found; false when the label took a
  // free place that is not clear.
  bool Place();

 private:
  void PlaceAt(int64_t Row, int64_t Column);
  // The pixel of the top-left corner of the cell (Row, Column).
  TPoint Corner(int64_t Row, int64_t Column) const;
  // Whether the label may stand at (Row, Column): inside the destination and on free cells.
  bool Fits(int64_t Row, int64_t Column) const;
  // Calls Visit(x0, y0, x1, y1) with each segment of the leader of the label placed at
  // (Row, Column), in pixels from the grid's corner, while Visit returns true; says
  // whether it always did.
  template <class F>
  bool ForLeaderSegments(int64_t Row, int64_t Column, F Visit) const;
  // Whether the leader of the label placed at (Row, Column) and the dot at its point keep
  // off every text placed before.
  bool LeaderClear(int64_t Row, int64_t Column) const;
  // Whether at (Row, Column) the text covers no leader placed before and no point of a
  // leader, its own included, and its own leader crosses no text placed before.
  bool Clear(int64_t Row, int64_t Column) const;
  // Takes the cells of the text, of the gaps beside it and of its leader, and places it.
  void Occupy(int64_t Row, int64_t Column);
  // The first free place down Column from the start row to the bottom, then up from it;
  // kept in FRow, FColumn.
  bool SearchColumn(int64_t Column);
  // The columns beside the preferred one, nearest first: a curve rising the whole height
  // at the frame's edge can take every row of the preferred column, and the label moves
  // beside it rather than over it or out of the frame.
  bool SearchSideways();
  // The clear free place nearest the preferred one, ring by ring around it and in each ring
  // from its middles to its corners, within the tries and probes left.
  bool SearchClearPlace();
  // The places of ring K at offset D from its middles: the columns K either side at row
  // offset D, then (short of the corners, M < K) the rows K above and below at column
  // offset D.
  bool TryRing(int64_t K, int64_t M, int64_t D);
  bool TryPlace(int64_t Row, int64_t Column);

  TNavoTextDawDataRecord& FLabel;
  TNavoTextRoom& FRoom;
  int64_t FWidth, FHeight;  // the text's, in pixels
  int64_t FLeft, FTop, FDestWidth, FDestHeight;
  int64_t FPreferredRow, FPreferredColumn;
  int64_t FStartRow;  // the preferred row, inside the grid
  int64_t FNeedRows, FNeedColumns;
  int64_t FLastColumn;
  int64_t FDotTop, FDotLeft, FDotBottom, FDotRight;  // the cells of the dot at the leader's point
  int64_t FRow = 0, FColumn = 0;                      // the first free place
  int32_t FTries, FProbes;
};

}  // namespace navo
