#include "graph/text_placement.h"

#include <algorithm>

namespace navo {

namespace {

// Cells kept free beside a placed label, left and right: two labels in one row never
// touch, so that they do not read as one ("Hold 1Displ.=2050.00").
constexpr int64_t kGapCells = 3;
// A label whose first free place lets its leader cross a text, or lets it cover a leader,
// looks around its preferred place for a clear one: among this many free places at most,
// and this many places in all; without one it takes the first free place. The search
// stays short with many labels.
constexpr int32_t kClearPlaceTries = 1024;
constexpr int32_t kClearPlaceProbes = 16384;

}  // namespace

TNavoTextPlacement::TNavoTextPlacement(TNavoTextDawDataRecord& Label, const TRect& DestRect, TNavoTextRoom& Room,
                                       TPoint Margin, int32_t DotRadius)
    : FLabel(Label),
      FRoom(Room),
      FWidth(std::max(Label.TextWidth, 0)),
      FHeight(std::max(Label.TextHeight, 0)),
      FLeft(DestRect.Left),
      FTop(DestRect.Top),
      FDestWidth(static_cast<int64_t>(DestRect.Right) - DestRect.Left),
      FDestHeight(static_cast<int64_t>(DestRect.Bottom) - DestRect.Top),
      FNeedRows((FHeight + 1) / 2),
      FNeedColumns((FWidth + 1) / 2),
      FTries(kClearPlaceTries),
      FProbes(kClearPlaceProbes) {
  int64_t x0 = Label.AttachPoint.X;
  int64_t y0 = Label.AttachPoint.Y;
  if (Label.DrawLeader) {
    x0 += Margin.X;
    y0 -= Margin.Y;
  }
  int64_t x = x0;
  if (FDestWidth < FWidth) {
    x = FLeft;
  } else if (x0 + FWidth > DestRect.Right) {
    x = DestRect.Right - FWidth;
  }
  // Left of the destination the start cell would lie outside the grid and the label
  // would count as placed without taking cells: it goes to the left edge instead.
  x = std::max(x, FLeft);
  FPreferredColumn = TNavoTextGrid::Div2(x - FLeft);
  FPreferredRow = TNavoTextGrid::Div2(y0 - FTop);
  FColumn = FPreferredColumn;
  const TNavoTextGrid& taken = Room.Taken;
  // A preferred row outside the grid starts the search at the grid's nearest edge.
  FStartRow = std::clamp<int64_t>(FPreferredRow, 0, std::max<int64_t>(taken.Rows() - 1, 0));
  FLastColumn = FWidth > FDestWidth
                    ? FPreferredColumn
                    : std::min(taken.Columns() - FNeedColumns, TNavoTextGrid::Div2(FDestWidth - FWidth));
  const TPoint point = Label.LeaderPt;
  FDotTop = TNavoTextGrid::CellOf(int64_t{point.Y} - DotRadius - FTop);
  FDotBottom = TNavoTextGrid::CellOf(int64_t{point.Y} + DotRadius - FTop);
  FDotLeft = TNavoTextGrid::CellOf(int64_t{point.X} - DotRadius - FLeft);
  FDotRight = TNavoTextGrid::CellOf(int64_t{point.X} + DotRadius - FLeft);
}

bool TNavoTextPlacement::Place() {
  if (FPreferredColumn >= FRoom.Taken.Columns()) {  // the start cell lies outside the grid
    Snap();
    return true;
  }
  // Cells are only ever taken and the search tries every place: a label no smaller than
  // one that found no place finds none.
  const bool inside = FWidth <= FDestWidth && FHeight <= FDestHeight;
  const auto noRoom = [this](const TSize& Size) { return FWidth >= Size.cx && FHeight >= Size.cy; };
  if (inside && std::any_of(FRoom.Full.begin(), FRoom.Full.end(), noRoom)) return true;
  if (!SearchColumn(FPreferredColumn) && !SearchSideways()) {
    if (inside) FRoom.Full.push_back({static_cast<int32_t>(FWidth), static_cast<int32_t>(FHeight)});
    return true;
  }
  if (Clear(FRow, FColumn)) {
    Occupy(FRow, FColumn);
    return true;
  }
  if (SearchClearPlace()) return true;
  Occupy(FRow, FColumn);
  return false;
}

void TNavoTextPlacement::PlaceAt(int64_t Row, int64_t Column) {
  FLabel.Translation = {ClampToInt32(FLeft + 2 * Column - FLabel.AttachPoint.X),
                        ClampToInt32(FTop + 2 * Row - FLabel.AttachPoint.Y)};
  FLabel.Placed = true;
}

TPoint TNavoTextPlacement::Corner(int64_t Row, int64_t Column) const {
  return {ClampToInt32(FLeft + 2 * Column), ClampToInt32(FTop + 2 * Row)};
}

bool TNavoTextPlacement::Fits(int64_t Row, int64_t Column) const {
  // The grid's last row and column reach past the destination; a label that fits into
  // the destination must stay inside it.
  if (Row < 0 || Row >= FRoom.Taken.Rows() || (FHeight <= FDestHeight && 2 * Row + FHeight > FDestHeight)) return false;
  return FRoom.Taken.Fits(Row, Column, FNeedRows, FNeedColumns);
}

template <class F>
bool TNavoTextPlacement::ForLeaderSegments(int64_t Row, int64_t Column, F Visit) const {
  const TNavoTextOptimizer::TLeaderLine line = TNavoTextOptimizer::LeaderLine(
      Corner(Row, Column), {static_cast<int32_t>(FWidth), static_cast<int32_t>(FHeight)}, FLabel.LeaderPt);
  for (int32_t i = 1; i < line.Count; ++i)
    if (!Visit(static_cast<double>(line.Points[i - 1].X) - FLeft, static_cast<double>(line.Points[i - 1].Y) - FTop,
               static_cast<double>(line.Points[i].X) - FLeft, static_cast<double>(line.Points[i].Y) - FTop))
      return false;
  return true;
}

bool TNavoTextPlacement::LeaderClear(int64_t Row, int64_t Column) const {
  const TNavoTextGrid& texts = FRoom.Texts;
  return ForLeaderSegments(Row, Column,
                           [&texts](double X0, double Y0, double X1, double Y1) {
                             return texts.SegmentFree(X0, Y0, X1, Y1);
                           }) &&
         texts.Free(FDotTop, FDotLeft, FDotBottom, FDotRight);
}

bool TNavoTextPlacement::Clear(int64_t Row, int64_t Column) const {
  if (!FRoom.Leaders.Free(Row, Column, Row + FNeedRows - 1, Column + FNeedColumns - 1)) return false;
  return !FLabel.DrawLeader || LeaderClear(Row, Column);
}

void TNavoTextPlacement::Occupy(int64_t Row, int64_t Column) {
  if (FNeedRows > 0 && FNeedColumns > 0) {
    const int64_t lastRow = Row + FNeedRows - 1;
    FRoom.Taken.Take(Row, Column, lastRow, Column + FNeedColumns - 1);
    FRoom.Taken.Take(Row, Column - kGapCells, lastRow, Column - 1);
    FRoom.Taken.Take(Row, Column + FNeedColumns, lastRow, Column + FNeedColumns + kGapCells - 1);
    FRoom.Texts.Take(Row, Column, lastRow, Column + FNeedColumns - 1);
  }
  if (FLabel.DrawLeader) {
    TNavoTextGrid& leaders = FRoom.Leaders;
    ForLeaderSegments(Row, Column, [&leaders](double X0, double Y0, double X1, double Y1) {
      leaders.TakeSegment(X0, Y0, X1, Y1);
      return true;
    });
  }
  PlaceAt(Row, Column);
}

bool TNavoTextPlacement::SearchColumn(int64_t Column) {
  const int64_t rows = FRoom.Taken.Rows();
  for (int64_t i = 0; i <= rows; ++i) {
    int64_t row = FStartRow + i;
    if (row >= rows) row = FStartRow - i;
    if (Fits(row, Column)) {
      FRow = row;
      FColumn = Column;
      return true;
    }
  }
  return false;
}

bool TNavoTextPlacement::SearchSideways() {
  if (FWidth > FDestWidth) return false;
  for (int64_t shift = 1; FPreferredColumn - shift >= 0 || FPreferredColumn + shift <= FLastColumn; ++shift)
    for (const int64_t column : {FPreferredColumn - shift, FPreferredColumn + shift})
      if (column >= 0 && column <= FLastColumn && SearchColumn(column)) return true;
  return false;
}

bool TNavoTextPlacement::SearchClearPlace() {
  if (TryPlace(FStartRow, FPreferredColumn)) return true;
  const int64_t rows = FRoom.Taken.Rows();
  for (int64_t k = 1; FProbes > 0 && FTries > 0 && (k <= FLastColumn || k < rows); ++k)
    for (int64_t m = 0; m <= k; ++m)
      if (TryRing(k, m, m) || (m != 0 && TryRing(k, m, -m))) return true;
  return false;
}

bool TNavoTextPlacement::TryRing(int64_t K, int64_t M, int64_t D) {
  return TryPlace(FStartRow + D, FPreferredColumn + K) || TryPlace(FStartRow + D, FPreferredColumn - K) ||
         (M < K && (TryPlace(FStartRow + K, FPreferredColumn + D) || TryPlace(FStartRow - K, FPreferredColumn + D)));
}

bool TNavoTextPlacement::TryPlace(int64_t Row, int64_t Column) {
  if (Column < 0 || Column > FLastColumn || Row < 0 || Row >= FRoom.Taken.Rows() || --FProbes < 0) return false;
  if (!Fits(Row, Column) || FTries-- <= 0 || !Clear(Row, Column)) return false;
  Occupy(Row, Column);
  return true;
}

}  // namespace navo
