/*
 * Works out positions, colours and yes-or-no answers from plain numbers, keeping no state between
 * calls. The button's hit test builds on its rectangle, the final list index on the insert index,
 * and the tree lines on TreeLineX, so a change to the inner rule carries over to the outer one.
 */
#include "controls/custom_control_rules.h"

#include <cmath>

#include "controls/control_types.h"

namespace navo {

void CapCaptionFont(TNavoFontSpec& font) {
  if (font.Name == "Small Fonts" && font.Size > 7) font.Size = 7;
}

std::vector<THeaderLine> GroupHeaderLines(int32_t w, int32_t h, TColor background) {
  const int32_t H = h + 4;
  // Moves channel c towards 60 % of itself in proportion to i: with c 200, H 20 and i 10 the
  // target is 120 and the result 160. At i = H the target is reached.
  auto shade = [H](int32_t c, int32_t i) {
    const long double target = std::nearbyint(0.6L * c);
    const long double value = c + std::nearbyint(static_cast<long double>(i) / H * (target - c));
    return static_cast<int32_t>(value) & 0xFF;
  };
  std::vector<THeaderLine> lines;
  for (int32_t i = 0; i <= H; ++i) {
    THeaderLine line;
    line.X1 = 2;
    line.X2 = w + h + 12 - i;
    line.Y = i + 2;
    line.Color = RGBColor(shade(RedOf(background), i), shade(GreenOf(background), i), shade(BlueOf(background), i));
    lines.push_back(line);
  }
  return lines;
}

TRectI ColorButtonArea(const TRectI& client) {
  TRectI area{client.Left + 2, client.Top + 2, client.Right - 2, client.Bottom - 2};
  // Measured from the right end: a client from 0 to 100 gives Right 98 and Left 84, whatever its
  // left edge is.
  area.Left = area.Right - 14;
  return area;
}

bool OpensColorDialog(const TRectI& client, int32_t x, int32_t y, bool leftButton, bool enabled) {
  if (!leftButton || !enabled) return false;
  const TRectI area = ColorButtonArea(client);
  return x >= area.Left && x <= area.Right && y >= area.Top && y <= area.Bottom;
}

int32_t CheckListInsertIndex(int32_t dragIndex, int32_t target) {
  if (target < 0) return -1;
  // Taking the item out shifts later ones up by one. Dragging 2 onto 5 inserts at 4, just before
  // the target. Dragging 2 onto 3 keeps 3, which puts it after its neighbour; subtracting there
  // would leave the item where it was.
  return target > dragIndex + 1 ? target - 1 : target;
}

int32_t CheckListFinalIndex(int32_t dragIndex, int32_t target, int32_t count) {
  const int32_t insert = CheckListInsertIndex(dragIndex, target);
  return insert < 0 ? count - 1 : insert;
}

int32_t TreeLineX(const TTreeRowGeometry& row) { return row.TextLeft + 6 - row.Indent - row.ImagesWidth; }

std::vector<TLineSegment> TreeRowLines(const TTreeRowGeometry& row) {
  const int32_t middle = (row.Top + row.Bottom) / 2;
  int32_t x = TreeLineX(row);
  std::vector<TLineSegment> lines;
  lines.push_back({x, row.Top, x, middle});
  lines.push_back({x, middle, row.TextLeft - row.ImagesWidth, middle});
  if (row.NextVisibleSameLevel || row.HasNextSibling) lines.push_back({x, middle, x, row.Bottom});
  // Each ancestor's line lies one Indent further left, so x moves even when nothing is drawn: from
  // 45 to 26 to 7 with Indent 19.
  for (bool continues : row.AncestorContinues) {
    x -= row.Indent;
    if (continues) lines.push_back({x, row.Top, x, row.Bottom});
  }
  return lines;
}

}  // namespace navo
