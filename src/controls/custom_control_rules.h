// The geometry and decisions of the suite's group box, radio group, colour swatch,
// check list box and tree view, apart from their widgets so they can be checked
// without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/value_types.h"  // TColor

namespace navo {

// A font as the forms name it.
struct TNavoFontSpec {
  std::string Name = "MS Sans Serif";
  int32_t Size = 8;  // points
  bool Bold = false;
  TColor Color = 0;  // black
};

// "Small Fonts" is never drawn above 7 points: the caption font itself is capped.
void CapCaptionFont(TNavoFontSpec& font);

// One horizontal line of a group box's header: from (X1, Y) to (X2, Y).
struct THeaderLine {
  int32_t X1 = 0;
  int32_t X2 = 0;
  int32_t Y = 0;
  TColor Color = 0;
};
// The slanted, shaded header behind a caption of width w and height h: h + 5 lines,
// each one pixel shorter than the one above, darkening from background towards 60 %.
std::vector<THeaderLine> GroupHeaderLines(int32_t w, int32_t h, TColor background);

struct TRectI {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;   // exclusive
  int32_t Bottom = 0;  // exclusive
  bool operator==(const TRectI&) const = default;
};

// The colour swatch's "..." button: the client rectangle shrunk by 2 pixels, 14 pixels wide
// at its right end.
TRectI ColorButtonArea(const TRectI& client);
// Whether a press at (x, y) opens the colour dialog: the left button, inside the button
// area with its edges, on an enabled swatch.
bool OpensColorDialog(const TRectI& client, int32_t x, int32_t y, bool leftButton, bool enabled);

// Where a check list item dragged from dragIndex and dropped on the item at target
// (-1 for empty space) ends up: the index at which it is inserted after it has been
// taken out, or -1 to append it.
int32_t CheckListInsertIndex(int32_t dragIndex, int32_t target);
// The final index of the dropped item in a list of count items.
int32_t CheckListFinalIndex(int32_t dragIndex, int32_t target, int32_t count);

// A tree view row, as its lines and expand button are drawn.
struct TTreeRowGeometry {
  int32_t TextLeft = 0;     // left edge of the node's text
  int32_t Indent = 19;      // indentation per level
  int32_t ImagesWidth = 0;  // width taken by the node's images left of the text
  int32_t Top = 0;
  int32_t Bottom = 0;       // exclusive
  bool NextVisibleSameLevel = false;
  bool HasNextSibling = false;
  // For each ancestor, nearest first: it has a parent and a next sibling.
  std::vector<bool> AncestorContinues;
};
struct TLineSegment {
  int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool operator==(const TLineSegment&) const = default;
};
// The connecting lines of a node below the top level.
std::vector<TLineSegment> TreeRowLines(const TTreeRowGeometry& row);
// The x of the node's line and expand button.
int32_t TreeLineX(const TTreeRowGeometry& row);

}  // namespace navo
