// One cell of a grid as its owner describes it: text, kind, look and whether the user may
// type into it. Qt-free, so that a grid's cell rules live in a small row model that tests
// read without a window; controls/grid_cell_binding.h hands such a model to the grid.
//
// A grid names its columns with an enum class whose last enumerator is Count:
//   enum class TNavoOverflowColumn : int32_t { Number, X, Y, Count };
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "controls/text_alignment.h"
#include "platform/canvas.h"  // TFontStyles
#include "platform/colors.h"

namespace navo {

// The kind of a grid cell.
enum TNavoCellType : uint8_t {
  ctRegular,
  ctButtonEnabled,
  ctButtonDisabled,
  ctCheckBox,
  ctCheckBoxGrayed,
  ctEmpty,
  ctDropDown,
  ctDropDownGrayed,
  ctHeader,
};

struct TNavoGridCell {
  std::string Text;
  TNavoCellType Kind = ctRegular;
  TAlignment Align = taLeftJustify;
  TColor Color = -1;                 // -1: the grid's own; a header cell then takes the grid's fixed colour
  std::optional<TFontStyles> Style;  // none: the grid's (bold in its fixed rows and columns)
  bool Checked = false;              // a check box's tick
  std::string Caption;               // a button's; empty: the grid's
  bool Editable = false;             // the user may type into it
  std::optional<TColor> FontColor;   // none: the grid's own text colour
};

// The grid's own colours, for rules that colour a cell as the grid colours its others
// (the defaults are a new grid's).
struct TGridPalette {
  TColor Color = clWindow;
  TColor FixedColor = RGBColor(150, 150, 150);
  TColor HighlightColor = RGBColor(0, 64, 128);
  TColor ReadOnlyColor = RGBColor(221, 221, 221);
};

// A head of a grid's header row: centred bold text on the grid's fixed colour.
inline TNavoGridCell HeaderRowCell(std::string Text) {
  TNavoGridCell cell;
  cell.Text = std::move(Text);
  cell.Kind = ctHeader;
  cell.Align = taCenter;
  cell.Style = fsBold;
  return cell;
}

// The place of Column among its grid's columns.
template <typename Column>
constexpr int32_t ColumnIndex(Column C) {
  return static_cast<int32_t>(C);
}

// How many columns a grid whose columns Column names has.
template <typename Column>
constexpr int32_t ColumnCount() {
  return ColumnIndex(Column::Count);
}

// The column at index Col of the grid; Column::Count for an index outside its columns.
template <typename Column>
constexpr Column ColumnAt(int32_t Col) {
  return Col >= 0 && Col < ColumnCount<Column>() ? static_cast<Column>(Col) : Column::Count;
}

}  // namespace navo
