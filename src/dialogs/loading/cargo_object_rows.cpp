/*
 * Turns a general-cargo object into the texts and looks of one grid row, without touching a
 * widget. The grid's owner asks cell by cell, passing the column, the grid row and, where there is
 * one, the object. Nothing is kept between calls, so a cell depends only on its arguments.
 */
#include "dialogs/loading/cargo_object_rows.h"

#include "dialogs/loading/loading_columns.h"
#include "loading/cargo/general_cargo_object.h"
#include "loading/solver/report_text.h"

namespace navo {

namespace {

using CargoCol = TCargoObjectCol;

constexpr TColor kHoistingColor = 10848005;

}  // namespace

std::string CargoObjectHeaderText(TCargoObjectCol C, int32_t Row, TNavoUnitType Units) {
  if (Row == 0) return ColumnHeaderText(kCargoObjectColumns, ColumnIndex(C));
  // Row 1 holds the units. The comparison below relies on the enumeration's order: the columns
  // from VerticalCentre on are lengths, and those before it, apart from the weight, have no unit.
  if (C == CargoCol::Weight) return UnitText(WeightUnitLabel, Units);
  return C >= CargoCol::VerticalCentre ? UnitText(LengthUnitLabel, Units) : std::string();
}

std::string CargoObjectText(const TNavoGeneralCargoObject& Object, TCargoObjectCol C, int32_t Row,
                            int32_t WeightDecimals) {
  const T3DCoordinate cog = Object.RealCenterOfGravity();
  switch (C) {
    // Grid rows count from 0 and the first two are headers, so grid row 2 shows number 1.
    case CargoCol::Number: return std::to_string(Row - kCargoObjectHeaderRows + 1);
    case CargoCol::Description: return Object.Description();
    case CargoCol::Edit: return {};
    case CargoCol::Weight: return report_text::Number(Object.Weight(), WeightDecimals);
    case CargoCol::VerticalCentre: return report_text::Number(cog.Z, 3);
    case CargoCol::LongitudinalCentre: return report_text::Number(cog.X, 3);
    case CargoCol::TransverseCentre: return report_text::Number(cog.Y, 3);
    case CargoCol::AftBoundary: return report_text::Number(Object.AftBoundary(), 3);
    case CargoCol::ForwardBoundary: return report_text::Number(Object.ForwardBoundary(), 3);
    case CargoCol::Count: break;
  }
  return {};
}

bool CargoObjectEditable(TCargoObjectCol C) { return C == CargoCol::Description || C == CargoCol::Weight; }

void CargoObjectLook(const TNavoGeneralCargoObject* Object, TCargoObjectCol C, int32_t Row, const TGridPalette& Palette,
                     TNavoGridCell& Look) {
  TNavoGridCell& cell = Look;
  const bool headerRow = Row < kCargoObjectHeaderRows;
  // The number column looks like a header in object rows too, and returns before the hoisting
  // colour can apply.
  if (headerRow || C == CargoCol::Number) {
    cell.Kind = ctHeader;
    cell.Color = Palette.FixedColor;
    cell.Align = C == CargoCol::Description && headerRow ? taLeftJustify : (headerRow ? taCenter : taRightJustify);
    cell.Style = Row == 1 ? TFontStyles{fsItalic} : TFontStyles{fsBold};
    return;
  }
  cell.Align = C == CargoCol::Description ? taLeftJustify : taRightJustify;
  // A row without an object keeps only its alignment and gets no button.
  if (Object == nullptr) return;
  if (C == CargoCol::Edit) {
    cell.Kind = ctButtonEnabled;
    cell.Align = taCenter;
  }
  if (Object->CargoState() == csHoisting) cell.Color = kHoistingColor;
}

}  // namespace navo
